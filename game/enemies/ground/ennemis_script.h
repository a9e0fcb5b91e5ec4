#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game {

inline constexpr std::string_view kBulletTag = "Bullet";
inline constexpr int kTurretDamagePerHit = 10;

// The stationary turret: fires its bullet template straight ahead at a fixed rate for as long as it
// exists, and loses 10 life per "Bullet" contact.
class EnnemisScript : public engine::ComponentOf<EnnemisScript> {
 public:
  struct Templates {
    engine::Handle<engine::SceneObject> bullet;
    engine::Handle<engine::SceneObject> casing;   // kept for the scene; the turret throws none
    engine::Handle<engine::SceneObject> grenade;  // kept for the scene; the turret throws none
  };
  struct SpawnPoints {
    engine::Handle<engine::SceneObject> casing;
    engine::Handle<engine::SceneObject> bullet;
    engine::Handle<engine::SceneObject> grenade;
  };

  int life = 50;
  float lastFired = 0.0f;  // game time of the last shot, seconds
  float fireRate = 1.0f;   // shots per second
  float bulletForce = 4.0f;
  Templates prefabs;
  SpawnPoints spawnPoints;

  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;
};

}  // namespace game
