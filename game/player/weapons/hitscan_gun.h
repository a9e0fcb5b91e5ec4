#pragma once

#include <optional>
#include <string_view>

#include "engine/physics/physics_types.h"
#include "game/player/weapons/burst_gun.h"
#include "game/player/weapons/cam_shake.h"

namespace game {

inline constexpr std::string_view kEnemyTag = "Enemy";

// A gun whose shot is an instant ray from the view camera; a hit on an "Enemy" collider damages its
// soldier. The two kinds differ in when the shake starts and when the gun is ready again.
class HitscanGun : public BurstGun {
 public:
  int damage = 0;
  float range = 0.0f;
  engine::Handle<engine::SceneObject> bulletHoleGraphic;
  std::optional<engine::RaycastHit> rayHit;
  engine::LayerMask whatIsEnemy = 0;
  engine::Handle<CamShake> camShake;
  float camShakeMagnitude = 0.0f;
  float camShakeDuration = 0.0f;

 protected:
  HitscanGun() = default;
  HitscanGun(const HitscanGun&) = default;
  void fireShot() override;
  virtual bool shakesBeforeHole() const = 0;

 private:
  void shake();
};

// Ready again timeBetweenShooting after the first shot of a burst; shows rounds.
class Gun : public engine::ComponentOf<Gun, HitscanGun> {
 public:
  const BurstGunPolicy& policy() const override;

 protected:
  bool shakesBeforeHole() const override { return false; }
};

// Ready again after the last shot of a burst; shows bursts; shakes before the hole is placed.
class GunSystem : public engine::ComponentOf<GunSystem, HitscanGun> {
 public:
  const BurstGunPolicy& policy() const override;

 protected:
  bool shakesBeforeHole() const override { return true; }
};

}  // namespace game
