#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace game {

class ShootingAi;

// The soldier's gun: fires while its soldier attacks. The shots are for show: a hit on the player (what
// carries the runner's movement component) is only logged. Nothing reloads it unless Reload is called,
// so it falls silent after a magazine.
class EnemyGun : public engine::ComponentOf<EnemyGun> {
 public:
  float timeBetweenShooting = 0.0f;
  float range = 0.0f;
  float reloadTime = 0.0f;
  int magazineSize = 0;
  int bulletsLeft = 0;
  bool shooting = false;
  bool readyToShoot = false;
  bool reloading = false;
  engine::Handle<ShootingAi> enemy;
  engine::Handle<engine::SceneObject> attackPos;
  engine::Handle<engine::SceneObject> muzzleFlash;
  std::optional<engine::RaycastHit> rayHit;
  engine::LayerMask whatIsPlayer = 0;

  void onStart() override;
  void onFrame() override;
  void Reload();

 private:
  void Shoot();
};

}  // namespace game
