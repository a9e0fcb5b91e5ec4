#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game {

// Shakes the camera holder it sits on. One shake at a time per holder: a shake asked for while one runs
// extends it (and takes the new size) instead of running beside it, and the holder always goes back to
// the rest position taken when the shaking began, so overlapping shots cannot leave the camera offset.
class CamShake : public engine::ComponentOf<CamShake> {
 public:
  engine::Routine Shake(float duration, float magnitude);
  bool shaking() const { return shaking_; }

 private:
  bool shaking_ = false;
  engine::Vec3 rest_{0.0f};
  float duration_ = 0.0f;
  float magnitude_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace game
