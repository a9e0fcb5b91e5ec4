#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// A polyline through points given in world space or in the object's local space; width and colour run
// from the start values to the end values along it.
class LineRenderer : public ComponentOf<LineRenderer> {
 public:
  const std::vector<Vec3>& points() const { return points_; }
  void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Grows or shrinks the list; new points are at the origin.
  void setPointCount(int count) { points_.resize(static_cast<std::size_t>(std::max(0, count))); }
  // Out-of-range indices are ignored.
  void setPoint(int index, Vec3 point);
  // The points in world space, whichever space they are kept in.
  std::vector<Vec3> worldPoints() const;

  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColour{1.0f};
  Vec4 endColour{1.0f};

 private:
  std::vector<Vec3> points_;
};

// A ribbon left behind a moving object: records its world position each late frame step (when it has
// moved at least minVertexDistance) and drops points older than `lifetime` seconds.
class TrailRenderer : public ComponentOf<TrailRenderer> {
 public:
  struct TrailPoint {
    Vec3 position;
    double born;
  };
  const std::vector<TrailPoint>& points() const { return points_; }
  // The points' world positions, oldest first.
  std::vector<Vec3> positions() const;
  // Moves the trail's points to `positions`, in order, each keeping its age; points beyond the list are
  // dropped and extra positions are new points born now.
  void setPositions(const std::vector<Vec3>& positions);
  void clear() { points_.clear(); }

  float lifetime = 1.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  float startWidth = 0.1f;
  float endWidth = 0.0f;
  Vec4 startColour{1.0f};
  Vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};

  void onLateFrame() override;

 private:
  std::vector<TrailPoint> points_;
};

}  // namespace engine
