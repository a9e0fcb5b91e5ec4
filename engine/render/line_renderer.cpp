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

void TrailRenderer::onLateFrame() {
  const double now = time().time;
  std::erase_if(points_, [&](const TrailPoint& p) { return now - p.born >= lifetime; });
  if (!emitting) return;
  const Vec3 here = object().position();
  if (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance) {
    points_.push_back({here, now});
  }
}

}  // namespace engine
