/*
 * Tilts a target object in a random direction, one frame at a time. Shake aims the target off its
 * parent's forward and marks the frame as shaken; onLateFrame consumes the mark, or straightens
 * the target if there was no shake. RumbleShaker calls Shake with each level the rumble manager
 * raises.
 */
#include "game/space/framework/effects/shaker.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/effects/rumble_manager.h"

namespace game::zeltra {

namespace {

constexpr engine::Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float drawAxis(engine::Random& random, bool shakes) {
  return shakes ? random.range(-1.0f, 1.0f) : 0.0f;
}

}  // namespace

void Shaker::onCreate() {
  const engine::SceneObject* target = shakenTransform.get();
  if (target == nullptr || target->parent() == nullptr) log().error(kNoParentError);
}

void Shaker::Shake(float level) {
  engine::SceneObject* target = shakenTransform.get();
  if (target == nullptr) return;
  if (time().timeScale < kPausedTimeScale) {
    target->setLocalRotation(kIdentity);
    return;
  }
  engine::Random& dice = engine().random();
  // Normalising the draw leaves level and maxShake to set the strength; with all three axes off it
  // is zero and nothing tilts.
  const engine::Vec3 r =
      normalizedOrZero({drawAxis(dice, shakeXAxis), drawAxis(dice, shakeYAxis), drawAxis(dice, shakeZAxis)});
  // A shaker without a parent (reported at its creation) shakes about the world's axes.
  const engine::SceneObject* parent = target->parent();
  const engine::Vec3 forward = normalizedOrZero(parent != nullptr ? parent->forward() : engine::kForward);
  const engine::Vec3 up = parent != nullptr ? parent->up() : engine::kUp;
  // Starting from the parent's forward keeps shakes from adding up. With maxShake 0.1 and level
  // 0.5 the offset is 0.05 long, a tilt of under 3 degrees.
  const engine::Vec3 direction = normalizedOrZero(forward + r * (maxShake * level));
  target->setRotation(engine::lookRotation(direction, up));
  shaken = true;
}

void Shaker::onLateFrame() {
  if (!shaken) {
    if (engine::SceneObject* target = shakenTransform.get()) target->setLocalRotation(kIdentity);
  } else {
    shaken = false;
  }
}

void RumbleShaker::onCreate() {
  // Set before the base onCreate, which checks the target and its parent.
  if (!shakenTransform) shakenTransform = object().handle();
  Shaker::onCreate();
  if (RumbleManager* manager = RumbleManager::Instance())
    manager->onRumble.subscribe(*this, [this](float level) { Shake(level); });
}

}  // namespace game::zeltra
