#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/combat/common/min_max.h"

namespace game {

class ProjectileBase;
class WeaponController;

// Slides the weapon's fuel cells out as the ammunition runs down.
class WeaponFuelCellHandler : public engine::ComponentOf<WeaponFuelCellHandler> {
 public:
  bool SimultaneousFuelCellsUsage = false;
  std::vector<engine::Handle<engine::SceneObject>> fuelCells;
  engine::Vec3 fuelCellUsedPosition{0.0f};
  engine::Vec3 fuelCellUnusedPosition{0.0f, -0.1f, 0.0f};

  void onStart() override;
  void onFrame() override;

  // How far cell `index` of `count` is out, 0..1, at the ammo ratio: each cell owns its slice of the
  // magazine and the first fills first.
  static float cellValue(int index, int count, float ammoRatio);

 private:
  engine::Handle<WeaponController> m_Weapon;
};

// Scales a projectile with the charge its weapon had when it fired.
class ProjectileChargeParameters : public engine::ComponentOf<ProjectileChargeParameters> {
 public:
  MinMaxFloat damage;
  MinMaxFloat radius;
  MinMaxFloat speed;
  MinMaxFloat gravityDownAcceleration;
  MinMaxFloat areaOfEffectDistance;  // kept with the level data; no step applies it

  void onEnable() override;
  void OnShoot();

 private:
  engine::Handle<ProjectileBase> m_ProjectileBase;
};

}  // namespace game
