#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game {

// The rifle's bullet: impact effects by surface tag, hits on the practice targets, barrels and gas tanks,
// and its own removal after its lifetime or an impact. Removal waits for the end of the frame, so every
// test of a contact still runs.
class BulletScript : public engine::ComponentOf<BulletScript> {
 public:
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kBloodTag = "Blood";
  static constexpr const char* kMetalTag = "Metal";
  static constexpr const char* kDirtTag = "Dirt";
  static constexpr const char* kConcreteTag = "Concrete";
  static constexpr const char* kTargetTag = "Target";
  static constexpr const char* kExplosiveBarrelTag = "ExplosiveBarrel";
  static constexpr const char* kGasTankTag = "GasTank";
  static constexpr const char* kPlayerWarning = "Collides with player";

  float destroyAfter = 5.0f;  // seconds
  bool destroyOnImpact = false;
  float minDestroyTime = 0.01f;  // seconds: bounds of the random delay after a contact
  float maxDestroyTime = 0.05f;
  std::vector<engine::Handle<engine::SceneObject>> bloodImpactPrefabs;
  std::vector<engine::Handle<engine::SceneObject>> metalImpactPrefabs;
  std::vector<engine::Handle<engine::SceneObject>> dirtImpactPrefabs;
  std::vector<engine::Handle<engine::SceneObject>> concreteImpactPrefabs;

  void onStart() override;
  void onContactEnter(const engine::Collision& collision) override;

  engine::Routine DestroyAfter();
  engine::Routine DestroyTimer();

 private:
  void spawnImpact(const std::vector<engine::Handle<engine::SceneObject>>& prefabs,
                   const engine::Collision& collision);
  void remove();
};

}  // namespace game
