/*
 * Aims a vehicle's guns ahead of a moving target and keeps its missile lockers on the selected
 * one. Mounting a module gathers the gun and missile weapons from its object tree into two lists,
 * and unmounting takes them out again. A target reaches the lockers by two paths: the selector's
 * change event, and a push after each mount for launchers that arrive between changes. The lists
 * hold handles, so each walk checks that a weapon still resolves.
 */
#include "game/space/framework/weapons/gun_weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/space/framework/weapons/lead_target.h"

namespace game::zeltra {
namespace {

template <class T>
void addOnce(std::vector<engine::Handle<T>>& list, T* item) {
  // Compares the objects the handles resolve to, so a weapon reported twice keeps one entry and
  // counts once in the average lead.
  const bool listed =
      std::any_of(list.begin(), list.end(), [item](const engine::Handle<T>& h) { return h.get() == item; });
  if (!listed) list.emplace_back(item);
}

template <class T>
void removeAll(std::vector<engine::Handle<T>>& list, const engine::SceneObject& under) {
  std::erase_if(list, [&under](const engine::Handle<T>& h) {
    const T* item = h.get();
    // The null test comes first because a dead handle has no object to ask; such entries are swept
    // out along with the module's own.
    return item == nullptr || item->object().isDescendantOf(under);
  });
}

}  // namespace

engine::Vec3 GunWeapon::GetLeadTargetPosition(engine::Vec3 targetPosition,
                                              engine::Vec3 targetVelocity) const {
  const engine::Vec3 from = object().position();
  const float speed = Speed();
  // Range is measured to where the target is now, not to the meeting point.
  if (glm::length(targetPosition - from) > Range() || std::isinf(speed)) return targetPosition;
  return leadTargetPosition(from, speed, targetPosition, targetVelocity);
}

void MissileWeapon::onCreate() {
  Weapon::onCreate();
  // The scene's locker, or the one on the launcher's own object.
  targetLocker = targetLocker ? ownComponent(targetLocker, object())
                              : engine::Handle<TargetLocker>(object().getComponent<TargetLocker>());
}

void Weapons::onCreate() {
  ModuleManager::onCreate();
  if (TargetSelector* selector = weaponsTargetSelector.get()) {
    selector->onSelectedTargetChanged.subscribe(*this, [this](Trackable* target) { aimLockers(target); });
  }
}

void Weapons::aimLockers(Trackable* target) const {
  for (const auto& m : missileWeapons) {
    const MissileWeapon* launcher = m.get();
    if (TargetLocker* locker = launcher != nullptr ? launcher->targetLocker.get() : nullptr)
      locker->SetTarget(target);
  }
}

void Weapons::OnModuleMounted(Module& module) {
  for (GunWeapon* gun : module.object().getComponentsInChildren<GunWeapon>()) addOnce(gunWeapons, gun);
  for (MissileWeapon* launcher : module.object().getComponentsInChildren<MissileWeapon>()) {
    addOnce(missileWeapons, launcher);
  }
  // Re-aims the whole list, not just the new launchers.
  if (const TargetSelector* selector = weaponsTargetSelector.get()) aimLockers(selector->SelectedTarget());
}

void Weapons::OnModuleUnmounted(Module& module) {
  removeAll(gunWeapons, module.object());
  removeAll(missileWeapons, module.object());
}

engine::Vec3 Weapons::GetAverageLeadTargetPosition(engine::Vec3 targetPosition,
                                                   engine::Vec3 targetVelocity) const {
  engine::Vec3 sum(0.0f);
  int count = 0;
  for (const auto& g : gunWeapons) {
    if (const GunWeapon* gun = g.get()) {
      sum += gun->GetLeadTargetPosition(targetPosition, targetVelocity);
      ++count;
    }
  }
  // Divides by the guns that resolved, not by the list's size: lead points at x 10 and 14 plus one
  // dead handle give 24 / 2 = 12.
  return count > 0 ? sum / static_cast<float>(count) : targetPosition;
}

}  // namespace game::zeltra
