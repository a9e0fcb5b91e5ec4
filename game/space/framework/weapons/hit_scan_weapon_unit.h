#pragma once

#include <limits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/weapons/weapon_unit.h"

namespace game::zeltra {

// A unit that hits at once: a scan is a ray along its spawn point's nose that takes the nearest hit not
// on the firing ship's own body, spawns the hit objects there and deals its health modifier's damage to
// the damage receiver hit. Its start, stop and single shot do nothing: only a subclass scans (the beam,
// every late frame it is on).
class HitScanWeaponUnit : public engine::ComponentOf<HitScanWeaponUnit, WeaponUnit>,
                          public IRootTransformUser {
 public:
  engine::Handle<engine::SceneObject> spawnPoint;  // none: the unit's own placement
  float range = 1000.0f;
  std::vector<engine::Handle<engine::SceneObject>> hitPointSpawnObjects;  // templates made at each hit
  engine::LayerMask hitMask = engine::kDefaultQueryLayers;
  bool ignoreTriggerColliders = true;
  bool ignoreHierarchyCollision = true;  // hits on the firing ship's own body are passed over
  bool timeBasedDamageHealing = false;   // damage and healing per second, scaled by the frame time
  zeltra::HealthModifier healthModifier;
  Event<> onHitScan;
  Event<const engine::RaycastHit&> onHit;
  Event<> onNoHit;
  engine::Handle<engine::SceneObject> rootTransform;

  float Range() const override { return range; }
  float Speed() const override { return std::numeric_limits<float>::infinity(); }
  bool TimeBasedDamageHealing() const { return timeBasedDamageHealing; }
  void SetTimeBasedDamageHealing(bool timeBased) { timeBasedDamageHealing = timeBased; }
  const zeltra::HealthModifier& HealthModifier() const { return healthModifier; }
  void SetRootTransform(engine::Handle<engine::SceneObject> root) override { rootTransform = root; }

  void onCreate() override;
  void onStart() override;
  // One receiver at most: the scan ends at the first hit it takes.
  virtual void HitScan();
  virtual void OnHit(const engine::RaycastHit& hit);
  virtual void OnNoHit();
  virtual void RaycastHitDamage(const engine::RaycastHit& hit);
  // Per hit, unscaled.
  float Damage(const engine::Handle<HealthType>& healthType) const override;
  void Aim(engine::Vec3 aimPosition) override;
  void ClearAim() override;

 protected:
  engine::SceneObject& scanPoint() const { return spawnPointOf(spawnPoint, object()); }

 private:
  bool ownBody(const engine::RaycastHit& hit) const;
  SpawnPointAim spawnPointAim_;
};

}  // namespace game::zeltra
