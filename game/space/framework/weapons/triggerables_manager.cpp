#include "game/space/framework/weapons/triggerables_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {
namespace {

constexpr int kNoGroup = -1;
constexpr int kNoValue = -1;

}  // namespace

void TriggerablesManager::onCreate() {
  AddTriggerGroup();
  ModuleManager::onCreate();
  const std::vector<engine::Handle<Triggerable>> starting = startingTriggerables;
  for (const auto& t : starting) {
    if (Triggerable* triggerable = t.get()) CreateMountedTriggerable(*triggerable);
  }
}

void TriggerablesManager::CreateMountedTriggerable(Triggerable& triggerable) {
  mountedTriggerables.push_back(
      {engine::Handle<Triggerable>(&triggerable),
       std::vector<int>(static_cast<std::size_t>(std::max(numGroups, 0)), triggerable.defaultTriggerIndex)});
}

void TriggerablesManager::OnModuleMounted(Module& module) {
  Triggerable* triggerable = module.object().getComponent<Triggerable>();
  if (triggerable == nullptr || triggerable->managedLocally || GetMountedTriggerable(*triggerable) != nullptr)
    return;
  CreateMountedTriggerable(*triggerable);
}

void TriggerablesManager::OnModuleUnmounted(Module& module) {
  const Triggerable* triggerable = module.object().getComponent<Triggerable>();
  if (triggerable == nullptr) return;
  auto first = std::find_if(mountedTriggerables.begin(), mountedTriggerables.end(),
                            [&](const MountedTriggerable& m) { return m.triggerable.get() == triggerable; });
  if (first != mountedTriggerables.end()) mountedTriggerables.erase(first);
}

void TriggerablesManager::DeactivateModuleManager() {
  ModuleManager::DeactivateModuleManager();
  StopTriggeringAll();
}

void TriggerablesManager::SetTriggeringEnabled(bool enabled) {
  triggeringEnabled = enabled;
  if (!enabled) StopTriggeringAll();
}

std::vector<engine::Handle<Triggerable>> TriggerablesManager::matching(int triggerIndex) const {
  std::vector<engine::Handle<Triggerable>> found;
  const auto group = static_cast<std::size_t>(selectedTriggerGroupIndex);
  for (const MountedTriggerable& m : mountedTriggerables) {
    if (group < m.triggerValuesByGroup.size() && m.triggerValuesByGroup[group] == triggerIndex) {
      found.push_back(m.triggerable);
    }
  }
  return found;
}

void TriggerablesManager::StartTriggeringAtIndex(int triggerIndex) {
  if (!triggeringEnabled || selectedTriggerGroupIndex == kNoGroup) return;
  bool taking = false;
  for (Trigger& t : triggers) {
    if (t.triggerIndex != triggerIndex) continue;
    t.isTriggering = true;
    taking = true;
  }
  if (!taking) {
    for (const auto& t : matching(triggerIndex)) {
      if (Triggerable* triggerable = t.get()) triggerable->StartTriggering();
    }
  }
  if (!IsTriggering(triggerIndex)) triggeredIndexes.push_back(triggerIndex);
}

void TriggerablesManager::StopTriggeringAtIndex(int triggerIndex) {
  if (selectedTriggerGroupIndex == kNoGroup) return;
  for (const auto& t : matching(triggerIndex)) {
    if (Triggerable* triggerable = t.get()) triggerable->StopTriggering();
  }
  for (Trigger& t : triggers) {
    if (t.triggerIndex == triggerIndex) t.isTriggering = false;
  }
  std::erase(triggeredIndexes, triggerIndex);
}

void TriggerablesManager::StopTriggeringAll() {
  if (selectedTriggerGroupIndex == kNoGroup) return;
  const std::vector<MountedTriggerable> registered = mountedTriggerables;
  for (const MountedTriggerable& m : registered) {
    if (Triggerable* triggerable = m.triggerable.get()) triggerable->StopTriggering();
  }
  for (Trigger& t : triggers) t.isTriggering = false;
  triggeredIndexes.clear();
}

void TriggerablesManager::TriggerOnce(int triggerIndex) {
  if (!triggeringEnabled || selectedTriggerGroupIndex == kNoGroup) return;
  for (const auto& t : matching(triggerIndex)) {
    if (Triggerable* triggerable = t.get()) triggerable->TriggerOnce();
  }
}

bool TriggerablesManager::IsTriggering(int triggerIndex) const {
  return std::find(triggeredIndexes.begin(), triggeredIndexes.end(), triggerIndex) != triggeredIndexes.end();
}

void TriggerablesManager::onFrame() {
  if (selectedTriggerGroupIndex == kNoGroup) return;
  const float now = time().now();
  const auto group = static_cast<std::size_t>(selectedTriggerGroupIndex);
  for (Trigger& t : triggers) {
    if (!t.isTriggering || !(now - t.lastTriggeredTime > t.triggerInterval)) continue;
    const int count = static_cast<int>(mountedTriggerables.size());
    for (int step = 1; step <= count; ++step) {
      // After the last one comes the first; lastTriggeredIndex starts at -1, so the first turn is 0's.
      const int index = ((t.lastTriggeredIndex + step) % count + count) % count;
      const MountedTriggerable& m = mountedTriggerables[static_cast<std::size_t>(index)];
      if (group >= m.triggerValuesByGroup.size() || m.triggerValuesByGroup[group] != t.triggerIndex) continue;
      const engine::Handle<Triggerable> chosen = m.triggerable;
      t.lastTriggeredIndex = index;
      t.lastTriggeredTime = now;
      if (Triggerable* triggerable = chosen.get()) triggerable->TriggerOnce();
      break;
    }
  }
}

void TriggerablesManager::AddTriggerGroup() {
  for (MountedTriggerable& m : mountedTriggerables) {
    const Triggerable* t = m.triggerable.get();
    m.triggerValuesByGroup.push_back(t != nullptr ? t->defaultTriggerIndex : kNoValue);
  }
  ++numGroups;
  if (selectedTriggerGroupIndex == kNoGroup) selectedTriggerGroupIndex = 0;
}

void TriggerablesManager::RemoveTriggerGroup(int removeIndex) {
  if (removeIndex < 0 || removeIndex >= numGroups) return;
  for (MountedTriggerable& m : mountedTriggerables) {
    if (removeIndex < static_cast<int>(m.triggerValuesByGroup.size())) {
      m.triggerValuesByGroup.erase(m.triggerValuesByGroup.begin() + removeIndex);
    }
  }
  --numGroups;
  selectedTriggerGroupIndex = std::min(selectedTriggerGroupIndex, numGroups - 1);
}

void TriggerablesManager::SetSelectedTriggerGroup(int index) {
  selectedTriggerGroupIndex = std::clamp(index, kNoGroup, numGroups - 1);
}

bool TriggerablesManager::validValue(int groupIndex, int mountedTriggerableIndex) const {
  if (mountedTriggerableIndex < 0 ||
      mountedTriggerableIndex >= static_cast<int>(mountedTriggerables.size())) {
    return false;
  }
  const auto& values =
      mountedTriggerables[static_cast<std::size_t>(mountedTriggerableIndex)].triggerValuesByGroup;
  return groupIndex >= 0 && groupIndex < static_cast<int>(values.size());
}

void TriggerablesManager::SetTriggerValue(int groupIndex, int mountedTriggerableIndex, int newTriggerValue) {
  if (!validValue(groupIndex, mountedTriggerableIndex)) return;
  mountedTriggerables[static_cast<std::size_t>(mountedTriggerableIndex)]
      .triggerValuesByGroup[static_cast<std::size_t>(groupIndex)] = newTriggerValue;
}

int TriggerablesManager::GetTriggerValue(int groupIndex, int mountedTriggerableIndex) const {
  if (!validValue(groupIndex, mountedTriggerableIndex)) return kNoValue;
  return mountedTriggerables[static_cast<std::size_t>(mountedTriggerableIndex)]
      .triggerValuesByGroup[static_cast<std::size_t>(groupIndex)];
}

std::vector<int> TriggerablesManager::GetTriggerValues(int groupIndex) const {
  std::vector<int> values;
  if (groupIndex < 0 || groupIndex >= numGroups) return values;
  for (const MountedTriggerable& m : mountedTriggerables) {
    const auto group = static_cast<std::size_t>(groupIndex);
    values.push_back(group < m.triggerValuesByGroup.size() ? m.triggerValuesByGroup[group] : kNoValue);
  }
  return values;
}

MountedTriggerable* TriggerablesManager::GetMountedTriggerable(const Triggerable& triggerable) {
  for (MountedTriggerable& m : mountedTriggerables) {
    if (m.triggerable.get() == &triggerable) return &m;
  }
  return nullptr;
}

}  // namespace game::zeltra
