/*
 * Waits in a routine, then hands one rumble to the rumble manager.
 */
#include "game/space/framework/effects/add_rumble.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void AddRumble::onEnable() {
  if (runOnEnable) Run();
}

void AddRumble::Run(float runDelay) {
  if (!object().activeInHierarchy()) return;
  startRoutine(addAfter(runDelay));
}

engine::Routine AddRumble::addAfter(float wait) {
  co_await engine::waitSeconds(wait);
  // The manager is looked up after the wait; if there is none by then, the rumble is dropped.
  if (RumbleManager* manager = RumbleManager::Instance())
    manager->AddRumble(distanceBased, object().position(), maxLevel, duration, rumbleCurve);
}

}  // namespace game::zeltra
