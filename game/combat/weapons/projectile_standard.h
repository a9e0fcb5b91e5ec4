#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace game {

class DamageArea;
class ProjectileBase;

// The template's flying projectile: straight or under gravity, sweeping a sphere from its last position
// to its tip each frame. A player's shot drifts from the muzzle line onto the screen-centre line over
// trajectoryCorrectionDistance units of travel, so it lands where the crosshair points.
class ProjectileStandard : public engine::ComponentOf<ProjectileStandard> {
 public:
  float radius = 0.01f;
  engine::Handle<engine::SceneObject> root;
  engine::Handle<engine::SceneObject> tip;
  float maxLifeTime = 5.0f;
  engine::Handle<engine::SceneObject> impactVFX;
  float impactVFXLifetime = 5.0f;
  float impactVFXSpawnOffset = 0.1f;
  engine::Handle<engine::AudioClip> impactSFXClip;
  engine::LayerMask hittableLayers = engine::kAllLayers;
  float speed = 20.0f;
  float gravityDownAcceleration = 0.0f;
  float trajectoryCorrectionDistance = -1.0f;
  bool inheritWeaponVelocity = false;
  float damage = 40.0f;
  engine::Handle<DamageArea> areaOfDamage;
  engine::Color radiusColor{0.0f, 0.2f, 0.2f, 0.2f};  // debug drawing only

  void onEnable() override;
  void onFrame() override;
  void OnShoot();
  bool IsHitValid(const engine::RaycastHit& hit) const;
  void OnHit(engine::Vec3 point, engine::Vec3 normal, engine::Collider* collider);

  engine::Vec3 velocity() const { return m_Velocity; }
  bool hasTrajectoryOverride() const { return m_HasTrajectoryOverride; }

 private:
  engine::Vec3 rootPosition() const;
  engine::Vec3 tipPosition() const;

  engine::Handle<ProjectileBase> m_ProjectileBase;
  engine::Vec3 m_LastRootPosition{0.0f};
  engine::Vec3 m_Velocity{0.0f};
  bool m_HasTrajectoryOverride = false;
  float m_ShootTime = 0.0f;
  engine::Vec3 m_TrajectoryCorrectionVector{0.0f};
  engine::Vec3 m_ConsumedTrajectoryCorrectionVector{0.0f};
  std::vector<engine::Handle<engine::Collider>> m_IgnoredColliders;
};

inline constexpr float kImpactSpatialBlend = 1.0f;
inline constexpr float kImpactRolloffMin = 3.0f;

}  // namespace game
