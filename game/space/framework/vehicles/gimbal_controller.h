#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/world/level_instance.h"

namespace game::zeltra {

// A pivot pair that aims a turret or a free-looking camera: the horizontal pivot turns about its own up
// (yaw), the vertical pivot under it about its own right (pitch, positive looks down), each within its
// limits in degrees. While the player's ship is cloaked every gimbal is disabled and holds still. It
// repeats the level's creation and start steps (through the level's seam).
class GimbalController : public engine::ComponentOf<GimbalController> {
 public:
  static constexpr float kNoAngle = 180.0f;  // what a disabled gimbal reports as left to turn

  LevelInstance own;

  engine::Handle<engine::SceneObject> horizontalPivot;
  engine::Handle<engine::SceneObject> verticalPivot;
  bool noConstraintsHorizontal = false;  // the horizontal pivot turns all the way round
  float minHorizontalAngle = -90.0f;
  float maxHorizontalAngle = 90.0f;
  float minVerticalAngle = -60.0f;
  float maxVerticalAngle = 60.0f;
  float horizontalTrackingSpeed = 90.0f;  // degrees per second when tracking without snapping
  float verticalTrackingSpeed = 90.0f;
  bool disabled = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  // Turns towards `target` within the limits (at once when snapping, else at the tracking speeds for one
  // frame) and reports the angle still between the vertical pivot's forward and the target.
  virtual void TrackPosition(engine::Vec3 target, float& angleToTarget, bool snapToTarget);
  // Adds degrees to the pivots' yaw and pitch, each clamped to its limits.
  virtual void Rotate(float horizontalRotation, float verticalRotation);
  // Back to the centre, at once when snapping, else one frame's worth of turn at the tracking speeds.
  virtual void ResetGimbal(bool snapToCenter);

  // The pivots' angles in -180..180.
  float HorizontalAngle() const;
  float VerticalAngle() const;

 private:
  void turnTo(float yaw, float pitch, bool snap);
  float clampedYaw(float yaw) const;
  float clampedPitch(float pitch) const;
};

// A gimbal that keeps a start step of its own, so of the level's steps it repeats only the creation
// step; it holds still under the cloak as every gimbal does.
class TargetingGimbal : public engine::ComponentOf<TargetingGimbal, GimbalController> {
 public:
  void onStart() override {}
};

}  // namespace game::zeltra
