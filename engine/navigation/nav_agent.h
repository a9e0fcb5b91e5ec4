#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Walks its object over the scene's walkable surface towards a destination, in the per-frame step: it
// speeds up at `acceleration`, brakes to stop `stoppingDistance` short of the end, and turns to face
// where it goes at `angularSpeed`. Agents do not avoid each other.
class NavAgent final : public ComponentOf<NavAgent> {
 public:
  float speed = 3.5f;           // units per second
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // units per second squared
  float stoppingDistance = 0.0f;
  float baseOffset = 0.0f;  // the object's height above the surface it walks on
  bool updateRotation = true;
  bool autoBraking = true;

  // Plans a path from where the agent stands. An unreachable destination, or one off the surface however
  // far, sends it to the nearest point it can reach. False when no path can be planned (no surface under
  // the agent, or none at all): the agent keeps walking the path it had, and says why once, when the
  // first of a run of such failures comes. Asking again for the destination it is already walking to
  // keeps the path it has (a soldier asks every frame), unless the path no longer holds: something else
  // moved the agent, or the surface was built again.
  bool setDestination(Vec3 destination);
  // The last one asked for, planned or not.
  Vec3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  // Along the path; unlimited without one.
  float remainingDistance() const;
  // Has a path and stands within the stopping distance of its end.
  bool reached() const;
  bool isStopped() const { return stopped_; }
  // A stopped agent keeps its path and stands still until set going again.
  void setStopped(bool stopped) { stopped_ = stopped; }
  void resetPath();
  // Puts the agent at the surface point nearest `position`, with no path. False when there is none.
  bool warp(Vec3 position);
  Vec3 velocity() const { return velocity_; }
  // The corners still ahead, the next one first.
  std::vector<Vec3> pathAhead() const;

  void onFrame() override;

 private:
  Vec3 feet() const;

  bool pathHolds(Vec3 destination, std::uint64_t surfaceRevision) const;

  std::vector<Vec3> corners_;
  std::size_t next_ = 0;
  Vec3 destination_{0.0f};
  Vec3 plannedFor_{0.0f};  // the destination the path was planned for
  bool failing_ = false;   // the last plan failed, and said so
  // Where the agent put its feet last, by planning or walking, and the surface it planned on.
  Vec3 lastFeet_{0.0f};
  std::uint64_t plannedOn_ = 0;
  Vec3 velocity_{0.0f};
  float currentSpeed_ = 0.0f;
  bool stopped_ = false;
};

}  // namespace engine
