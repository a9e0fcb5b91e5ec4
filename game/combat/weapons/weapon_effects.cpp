/*
 * Shows a weapon's ammunition on its fuel cells and scales a projectile by its charge. The cells
 * are placed afresh each frame from currentAmmoRatio. The projectile values are set once per
 * launch, when ProjectileBase raises onShoot, so the subscription made in onEnable must exist
 * before Shoot is called.
 */
#include "game/combat/weapons/weapon_effects.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/combat/weapons/projectile_standard.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game {

void WeaponFuelCellHandler::onStart() {
  m_Weapon = engine::Handle<WeaponController>(object().getComponent<WeaponController>());
}

// With 4 cells, cell 1 owns the ratios from 0.25 to 0.5, so a ratio of 0.375 gives 0.5. Ratios
// outside the slice clamp to 0 or 1.
float WeaponFuelCellHandler::cellValue(int index, int count, float ammoRatio) {
  if (count <= 0) return 0.0f;
  const float lower = static_cast<float>(index) / static_cast<float>(count);
  const float upper = static_cast<float>(index + 1) / static_cast<float>(count);
  if (lower == upper) return 0.0f;
  return std::clamp((ammoRatio - lower) / (upper - lower), 0.0f, 1.0f);
}

void WeaponFuelCellHandler::onFrame() {
  const WeaponController* weapon = m_Weapon.get();
  if (weapon == nullptr) return;
  const float ratio = weapon->currentAmmoRatio;
  const int count = static_cast<int>(fuelCells.size());
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* cell = fuelCells[static_cast<std::size_t>(i)].get();
    if (cell == nullptr) continue;
    const float value =
        SimultaneousFuelCellsUsage ? std::clamp(ratio, 0.0f, 1.0f) : cellValue(i, count, ratio);
    // A value of 0 puts the cell at the used position and 1 at the unused one.
    cell->setLocalPosition(glm::mix(fuelCellUsedPosition, fuelCellUnusedPosition, value));
  }
}

void ProjectileChargeParameters::onEnable() {
  auto* base = object().getComponent<ProjectileBase>();
  m_ProjectileBase = engine::Handle<ProjectileBase>(base);
  if (base != nullptr) base->onShoot.subscribe(*this, [this] { OnShoot(); });
}

void ProjectileChargeParameters::OnShoot() {
  const ProjectileBase* base = m_ProjectileBase.get();
  auto* projectile = object().getComponent<ProjectileStandard>();
  if (base == nullptr || projectile == nullptr) return;
  // The clamped charge picks each value from its range and replaces what the projectile had been
  // set up with.
  const float c = std::clamp(base->initialCharge, 0.0f, 1.0f);
  projectile->damage = damage.GetValueFromRatio(c);
  projectile->radius = radius.GetValueFromRatio(c);
  projectile->speed = speed.GetValueFromRatio(c);
  projectile->gravityDownAcceleration = gravityDownAcceleration.GetValueFromRatio(c);
}

}  // namespace game
