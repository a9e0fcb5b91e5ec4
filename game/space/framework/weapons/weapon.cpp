/*
 * Turns the start, stop and action events of a triggerable into calls on the weapon's units.
 * CanTriggerWeapon gates both StartTriggering and TriggerOnce, and onFrame asks it again while the
 * weapon is triggering. Costs per shot are paid in TriggerOnce, costs per second through
 * OnWeaponTriggering. In Sequential mode nextTriggerIndex is shared by the gate, the firing and
 * the stop, so a change to one must respect the others.
 */
#include "game/space/framework/weapons/weapon.h"

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

// An index out of range and an empty handle both give null, so callers can pass nextTriggerIndex
// while it is still -1.
WeaponUnit* Weapon::unit(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponUnits.size())) return nullptr;
  return weaponUnits[static_cast<std::size_t>(index)].get();
}

int Weapon::resourceMultiplier() const {
  // Three entries in weaponUnits give 3 here; in Sequential mode the result is 1, as one action
  // fires one unit.
  if (multiWeaponFiringMode == zeltra::MultiWeaponFiringMode::Simultaneous &&
      applyResourceUsagePerWeaponUnit) {
    return static_cast<int>(weaponUnits.size());
  }
  return 1;
}

float Weapon::FireRate() const {
  const zeltra::Triggerable* t = triggerable.get();
  if (t == nullptr || t->triggerMode != zeltra::Triggerable::TriggerMode::Automatic) return 1.0f;
  // An interval of 0.25 gives 4 shots per second.
  return 1.0f / t->actionInterval;
}

float Weapon::Damage(const engine::Handle<HealthType>& healthType) const {
  float sum = 0.0f;
  for (const auto& u : weaponUnits) {
    if (const WeaponUnit* each = u.get()) sum += each->Damage(healthType);
  }
  // Two units of 10 damage with an interval of 0.5 give 20 * 2 = 40.
  return sum * FireRate();
}

float Weapon::Speed() const {
  const WeaponUnit* first = unit(0);
  return first != nullptr ? first->Speed() : 0.0f;
}

float Weapon::Range() const {
  const WeaponUnit* first = unit(0);
  return first != nullptr ? first->Range() : 0.0f;
}

void Weapon::onCreate() {
  // A copy of a weapon template fires its own units, not the template's.
  triggerable = ownComponent(triggerable, object());
  // The handles must be settled before the subscriptions below, or a copy would listen to the
  // template's triggerable.
  for (auto& u : weaponUnits) u = ownComponent(u, object());
  module = engine::Handle<Module>(object().getComponentInChildren<Module>());
  if (zeltra::Triggerable* t = triggerable.get()) {
    t->onStartTriggering.subscribe(*this, [this] { StartTriggering(); });
    t->onStopTriggering.subscribe(*this, [this] { StopTriggering(); });
    t->onAction.subscribe(*this, [this] { TriggerOnce(); });
  }
  // IterateWeaponUnits and the loop in StartTriggering rely on this count, so units added later
  // are not reached by them until it is updated.
  numWeaponUnits = static_cast<int>(weaponUnits.size());
  firingConditions.Initialize(log());
}

void Weapon::onStart() {
  nextTriggerIndex = weaponUnits.empty() ? -1 : 0;
}

void Weapon::Aim(engine::Vec3 aimPosition) {
  for (const auto& u : weaponUnits) {
    if (WeaponUnit* each = u.get()) each->Aim(aimPosition);
  }
}

void Weapon::ClearAim() {
  for (const auto& u : weaponUnits) {
    if (WeaponUnit* each = u.get()) each->ClearAim();
  }
}

// A missing module or an empty unit handle does not block firing. In Simultaneous mode one unit
// that cannot fire holds back the whole weapon; in Sequential mode only the next unit is asked.
// Every resource handler must be ready, whether it charges per shot or per second.
bool Weapon::CanTriggerWeapon() {
  if (const Module* m = module.get(); m != nullptr && !m->IsActivated()) return false;
  if (!firingConditions.ConditionsMet()) return false;
  if (multiWeaponFiringMode == zeltra::MultiWeaponFiringMode::Sequential) {
    if (const WeaponUnit* next = unit(nextTriggerIndex); next != nullptr && !next->CanTrigger()) return false;
  } else {
    for (const auto& u : weaponUnits) {
      if (const WeaponUnit* each = u.get(); each != nullptr && !each->CanTrigger()) return false;
    }
  }
  const int n = resourceMultiplier();
  for (const ResourceHandler& handler : resourceHandlers) {
    if (!handler.Ready(n)) return false;
  }
  return true;
}

void Weapon::StartTriggering() {
  if (!CanTriggerWeapon()) return;
  if (multiWeaponFiringMode == zeltra::MultiWeaponFiringMode::Sequential) {
    StartTriggeringWeaponUnit(nextTriggerIndex);
    const zeltra::Triggerable* t = triggerable.get();
    // In OnOff mode the turn passes on at the start; otherwise it passes on in TriggerOnce, with
    // each action.
    if (t != nullptr && t->triggerMode == zeltra::Triggerable::TriggerMode::OnOff) IterateWeaponUnits();
  } else {
    for (int k = 0; k < numWeaponUnits; ++k) StartTriggeringWeaponUnit(k);
  }
  triggering = true;
}

void Weapon::StopTriggering() {
  // All units are stopped, not just the next one, because nextTriggerIndex may already have moved
  // past the unit that was started.
  for (int k = 0; k < static_cast<int>(weaponUnits.size()); ++k) StopTriggeringWeaponUnit(k);
  triggering = false;
}

void Weapon::TriggerOnce() {
  if (!CanTriggerWeapon()) return;
  if (multiWeaponFiringMode == zeltra::MultiWeaponFiringMode::Sequential) {
    TriggerWeaponUnitOnce(nextTriggerIndex);
    IterateWeaponUnits();
  } else {
    for (int k = 0; k < static_cast<int>(weaponUnits.size()); ++k) TriggerWeaponUnitOnce(k);
  }
  // Uses the same multiplier that CanTriggerWeapon checked, so the amount tested is the amount
  // charged.
  implementHandlers(/*perSecond=*/false);
}

void Weapon::StartTriggeringWeaponUnit(int index) {
  if (WeaponUnit* u = unit(index)) u->StartTriggering();
}

void Weapon::StopTriggeringWeaponUnit(int index) {
  WeaponUnit* u = unit(index);
  if (u == nullptr) return;
  u->StopTriggering();
  if (specifySequentialFiringStartIndex) nextTriggerIndex = sequentialFiringStartIndex;
}

void Weapon::TriggerWeaponUnitOnce(int index) {
  if (WeaponUnit* u = unit(index)) u->TriggerOnce();
}

void Weapon::IterateWeaponUnits() {
  // With three units the index runs 0, 1, 2, 0; from -1 it goes to 0.
  nextTriggerIndex = nextTriggerIndex + 1 < numWeaponUnits ? nextTriggerIndex + 1 : 0;
}

void Weapon::implementHandlers(bool perSecond) {
  const int n = resourceMultiplier();
  for (ResourceHandler& handler : resourceHandlers) {
    if (handler.perSecond == perSecond) handler.Implement(n);
  }
}

void Weapon::OnWeaponTriggering() {
  // Checked before charging, every frame. Once stopped, the per-second costs end until
  // StartTriggering succeeds again.
  if (!CanTriggerWeapon()) {
    StopTriggering();
    return;
  }
  implementHandlers(/*perSecond=*/true);
}

void Weapon::onFrame() {
  if (triggering) OnWeaponTriggering();
}

}  // namespace game::zeltra
