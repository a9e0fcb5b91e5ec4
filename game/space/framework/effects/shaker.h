#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game::zeltra {

// Tilts an object off its parent's forward by a shake level, for the frame in which it is shaken; it is
// back at rest in the first frame without a shake.
class Shaker : public engine::ComponentOf<Shaker> {
 public:
  static constexpr const char* kNoParentError =
      "Shaker component must be added to a child transform that has a parent.";
  // Below this the game counts as paused and nothing shakes.
  static constexpr float kPausedTimeScale = 0.0001f;

  engine::Handle<engine::SceneObject> shakenTransform;  // turned in its parent's frame
  bool shakeXAxis = true;
  bool shakeYAxis = true;
  bool shakeZAxis = true;
  float maxShake = 0.01f;  // how far off forward a level of 1 may push, as a fraction of the forward
  bool shaken = false;     // shaken in the current frame

  void onCreate() override;
  void onLateFrame() override;
  void Shake(float level);
};

// A shaker on its own object that listens to the scene's rumble manager, if one exists when it is
// created.
class RumbleShaker : public engine::ComponentOf<RumbleShaker, Shaker> {
 public:
  void onCreate() override;
};

}  // namespace game::zeltra
