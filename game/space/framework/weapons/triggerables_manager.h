#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/weapons/triggerable.h"

namespace game::zeltra {

// A numbered input that fires its triggerables one at a time, in turn, instead of all together: while it
// is held, one more every frame in which more than `triggerInterval` has passed since the last.
struct Trigger {
  int triggerIndex = 0;
  bool triggerSequentially = false;  // kept for scenes; the turn-taking does not read it
  float triggerInterval = 0.25f;     // seconds
  int lastTriggeredIndex = -1;
  float lastTriggeredTime = 0.0f;
  bool isTriggering = false;
};

// A registered triggerable with its trigger value in each group (index = group index).
struct MountedTriggerable {
  engine::Handle<Triggerable> triggerable;
  std::vector<int> triggerValuesByGroup;
};

// Fires a vehicle's weapons by input number. Every triggerable of a mounted module is registered with a
// trigger value per group; an input reaches the triggerables whose value in the selected group is the
// input's number. The controls say "start", "stop" or "once" by number and know nothing of the weapons.
// With no group selected every command is ignored; while triggering is disabled so are starts and
// single shots. Indexes out of range are ignored (a read of one gives -1, or no values).
class TriggerablesManager : public engine::ComponentOf<TriggerablesManager, ModuleManager> {
 public:
  std::vector<Trigger> triggers;
  std::vector<engine::Handle<Triggerable>> startingTriggerables;
  std::vector<MountedTriggerable> mountedTriggerables;  // in registration order
  std::vector<int> triggeredIndexes;                    // the inputs held, each once
  bool triggeringEnabled = true;
  int numGroups = 0;
  int selectedTriggerGroupIndex = -1;

  bool TriggeringEnabled() const { return triggeringEnabled; }
  // Disabling stops everything.
  void SetTriggeringEnabled(bool enabled);
  int NumGroups() const { return numGroups; }
  int SelectedTriggerGroupIndex() const { return selectedTriggerGroupIndex; }

  void onCreate() override;
  void OnModuleMounted(Module& module) override;
  // The registration goes; a triggerable that is firing goes on firing.
  void OnModuleUnmounted(Module& module) override;
  void DeactivateModuleManager() override;
  virtual void CreateMountedTriggerable(Triggerable& triggerable);
  virtual void TriggerOnce(int triggerIndex);
  void onFrame() override;

  // With a Trigger record for the index, its triggerables take turns (onFrame) instead of starting here.
  void StartTriggeringAtIndex(int triggerIndex);
  void StopTriggeringAtIndex(int triggerIndex);
  void StopTriggeringAll();
  bool IsTriggering(int triggerIndex) const;

  void AddTriggerGroup();
  void RemoveTriggerGroup(int removeIndex);
  // Clamped to -1 .. NumGroups() - 1.
  void SetSelectedTriggerGroup(int index);
  void SetTriggerValue(int groupIndex, int mountedTriggerableIndex, int newTriggerValue);
  int GetTriggerValue(int groupIndex, int mountedTriggerableIndex) const;
  // One value per registered triggerable, in registration order.
  std::vector<int> GetTriggerValues(int groupIndex) const;
  MountedTriggerable* GetMountedTriggerable(const Triggerable& triggerable);

 private:
  // The registered triggerables whose value in the selected group is `triggerIndex`, in order.
  std::vector<engine::Handle<Triggerable>> matching(int triggerIndex) const;
  bool validValue(int groupIndex, int mountedTriggerableIndex) const;
};

}  // namespace game::zeltra
