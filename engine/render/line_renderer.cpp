/*
 * Keeps the points of lines and trails: a line's points are set by the caller, while a trail ages
 * and extends its own every late frame.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void LineRenderer::setPoint(int index, Vec3 point) {
  if (index >= 0 && index < pointCount()) points_[static_cast<std::size_t>(index)] = point;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
  if (useWorldSpace) return points_;
  std::vector<Vec3> world;
  world.reserve(points_.size());
  for (const Vec3& p : points_) world.push_back(object().transformPoint(p));
  return world;
}

std::vector<Vec3> TrailRenderer::positions() const {
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (const TrailPoint& p : points_) out.push_back(p.position);
  return out;
}

void TrailRenderer::setPositions(const std::vector<Vec3>& positions) {
  const double now = time().time;
  // With 3 points and 5 positions, the first 3 keep their birth times and 2 are born now.
  const std::size_t kept = std::min(positions.size(), points_.size());
  points_.resize(kept);
  for (std::size_t i = 0; i < kept; ++i) points_[i].position = positions[i];
  for (std::size_t i = kept; i < positions.size(); ++i) points_.push_back({positions[i], now});
}

void TrailRenderer::onLateFrame() {
  const double now = time().time;
  // Runs before the emitting check, so a trail that stopped emitting still fades away.
  std::erase_if(points_, [&](const TrailPoint& p) { return now - p.born >= lifetime; });
  if (!emitting) return;
  const Vec3 here = object().position();
  // Measured from the last recorded point, so slow movement adds up across frames; the empty test
  // guards back().
  if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) {
    points_.push_back({here, now});
  }
}

}  // namespace engine
