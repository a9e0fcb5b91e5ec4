#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shared/event.h"

namespace game::zeltra {

// Turns "start", "stop" and "trigger once" into a timed series of actions, by mode:
// - Single: one action per start;
// - Automatic: an action at once, then one every `actionInterval` while triggering;
// - Burst: `burstSize` actions `actionInterval` apart, always all of them, and with `repeatBurst` another
//   burst `burstInterval` after the last while still triggering;
// - OnOff: no actions, only the start and stop notifications.
// A start is taken only when the previous series has finished its last wait; until then a start is
// ignored, notification included.
class Triggerable : public engine::ComponentOf<Triggerable> {
 public:
  enum class TriggerMode { Single = 0, Burst = 1, Automatic = 2, OnOff = 3 };

  bool managedLocally = false;  // the vehicle's triggerables manager leaves it alone
  int defaultTriggerIndex = 0;  // its trigger value in every group when it is registered
  TriggerMode triggerMode = TriggerMode::Automatic;
  bool triggering = false;
  float triggerChangeStartTime = 0.0f;  // game time of the last start or stop
  float actionInterval = 0.15f;         // seconds
  engine::RoutineId triggeringRoutine = 0;
  bool routineRunning = false;
  int burstSize = 3;
  bool repeatBurst = false;
  float burstInterval = 0.5f;  // seconds
  Event<> onStartTriggering;
  Event<> onStopTriggering;
  Event<float> onSetTriggerLevel;
  Event<> onAction;

  bool ManagedLocally() const { return managedLocally; }
  int DefaultTriggerIndex() const { return defaultTriggerIndex; }
  void SetDefaultTriggerIndex(int index) { defaultTriggerIndex = index; }
  TriggerMode TriggerModeSetting() const { return triggerMode; }
  void SetTriggerModeSetting(TriggerMode mode) { triggerMode = mode; }
  float ActionInterval() const { return actionInterval; }
  void SetActionInterval(float interval) { actionInterval = interval; }

  // Ignored on an inactive object or while the last series still runs; the first action comes before
  // onStartTriggering.
  virtual void StartTriggering();
  // Always notifies, triggering or not; a running series ends at its next wait.
  virtual void StopTriggering();
  void onDisable() override;
  virtual void Action(float actionLevel);
  // A start and a stop: one action (Single, Automatic), a whole burst (Burst), none (OnOff).
  virtual void TriggerOnce();
  virtual void SetTriggerLevel(float level);

 protected:
  virtual engine::Routine TriggeringRoutine();
};

}  // namespace game::zeltra
