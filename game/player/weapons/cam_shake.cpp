/*
 * Moves the holder to a new random offset each frame, with one running routine that rereads
 * duration_ and magnitude_, so a later call steers it through those fields.
 */
#include "game/player/weapons/cam_shake.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

engine::Routine CamShake::Shake(float duration, float magnitude) {
  if (shaking_) {
    // Counted from elapsed_: 0.3 s asked for after 0.1 s makes the loop end at 0.4 s.
    duration_ = elapsed_ + duration;
    magnitude_ = magnitude;
    co_return;
  }
  shaking_ = true;
  rest_ = object().localPosition();
  duration_ = duration;
  magnitude_ = magnitude;
  elapsed_ = 0.0f;
  while (elapsed_ < duration_) {
    const float a = engine().random().range(-1.0f, 1.0f);
    const float b = engine().random().range(-1.0f, 1.0f);
    object().setLocalPosition({a * magnitude_, b * magnitude_, rest_.z});
    elapsed_ += time().deltaTime;
    co_await engine::nextFrame();
  }
  object().setLocalPosition(rest_);
  shaking_ = false;
}

}  // namespace game
