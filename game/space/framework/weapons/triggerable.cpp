#include "game/space/framework/weapons/triggerable.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {
namespace {

constexpr float kFullLevel = 1.0f;

}  // namespace

void Triggerable::StartTriggering() {
  if (!object().activeInHierarchy() || routineRunning) return;
  triggering = true;
  triggerChangeStartTime = time().now();
  triggeringRoutine = startRoutine(TriggeringRoutine());
  onStartTriggering.raise();
}

void Triggerable::StopTriggering() {
  triggering = false;
  triggerChangeStartTime = time().now();
  onStopTriggering.raise();
}

void Triggerable::onDisable() {
  triggering = false;
  routineRunning = false;
  stopRoutine(triggeringRoutine);
}

void Triggerable::Action(float /*actionLevel*/) {
  onAction.raise();
}

void Triggerable::TriggerOnce() {
  StartTriggering();
  StopTriggering();
}

void Triggerable::SetTriggerLevel(float level) {
  onSetTriggerLevel.raise(level);
}

engine::Routine Triggerable::TriggeringRoutine() {
  routineRunning = true;
  switch (triggerMode) {
    case TriggerMode::Single:
      Action(kFullLevel);
      break;
    case TriggerMode::Automatic:
      while (true) {
        Action(kFullLevel);
        co_await engine::waitSeconds(actionInterval);
        if (!triggering) break;
      }
      break;
    case TriggerMode::Burst:
      while (triggering) {
        for (int i = 0; i < burstSize; ++i) {
          Action(kFullLevel);
          co_await engine::waitSeconds(actionInterval);
        }
        if (!repeatBurst || !triggering) break;
        co_await engine::waitSeconds(burstInterval);
      }
      break;
    case TriggerMode::OnOff:
      break;
  }
  routineRunning = false;
}

}  // namespace game::zeltra
