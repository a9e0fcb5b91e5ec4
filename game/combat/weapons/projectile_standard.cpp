/*
 * Flies a projectile from the muzzle, draws it onto the camera's line of sight and deals its
 * damage on the first valid hit. The shoot event sets up velocity, ignored colliders and the
 * sideways correction; each frame then moves the object, spends part of the correction, turns it
 * along its velocity and sweeps the path just covered. The last root position links one frame's
 * sweep to the next. A hit, or the end of the lifetime, destroys the object.
 */
#include "game/combat/weapons/projectile_standard.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/health.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"

namespace game {
namespace {

constexpr float kMinVelocityLength = 1e-5f;

}  // namespace

engine::Vec3 ProjectileStandard::rootPosition() const {
  const engine::SceneObject* r = root.get();
  return r != nullptr ? r->position() : object().position();
}

engine::Vec3 ProjectileStandard::tipPosition() const {
  const engine::SceneObject* t = tip.get();
  return t != nullptr ? t->position() : object().position();
}

void ProjectileStandard::onEnable() {
  root = ownObject(root, object());
  tip = ownObject(tip, object());
  auto* base = object().getComponent<ProjectileBase>();
  m_ProjectileBase = engine::Handle<ProjectileBase>(base);
  if (base != nullptr) base->onShoot.subscribe(*this, [this] { OnShoot(); });
  scene().destroy(object(), maxLifeTime);
}

void ProjectileStandard::OnShoot() {
  const ProjectileBase* base = m_ProjectileBase.get();
  if (base == nullptr) return;
  m_ShootTime = time().now();
  // Taken before the muzzle's own motion is added, so that the first sweep also covers that small
  // jump.
  m_LastRootPosition = rootPosition();
  m_Velocity = object().forward() * speed;
  m_IgnoredColliders.clear();
  object().translate(base->inheritedMuzzleVelocity * time().deltaTime);

  engine::SceneObject* owner = base->owner.get();
  if (owner == nullptr) return;
  for (engine::Collider* c : owner->getComponentsInChildren<engine::Collider>(true)) {
    m_IgnoredColliders.emplace_back(c);
  }

  auto* weapons = owner->getComponent<PlayerWeaponsManager>();
  const engine::Camera* camera = weapons != nullptr ? weapons->weaponCamera.get() : nullptr;
  // An owner without a weapon camera gets a straight shot, with neither the correction nor the
  // wall check below.
  if (camera == nullptr) return;
  m_HasTrajectoryOverride = true;
  const engine::Vec3 cameraPosition = camera->object().position();
  const engine::Vec3 cameraForward = camera->object().forward();
  const engine::Vec3 cameraToMuzzle = base->initialPosition - cameraPosition;
  const engine::Vec3 away = -cameraToMuzzle;
  // Removing the part along the view leaves the sideways shift onto the camera's centre line. A
  // muzzle 0.3 right, 0.2 below and 0.5 ahead of the camera needs 0.3 left and 0.2 up.
  m_TrajectoryCorrectionVector = away - cameraForward * glm::dot(away, cameraForward);
  // At 0 the whole shift is made now and marked as consumed, which keeps onFrame from dividing by
  // this distance. A negative value turns the correction off.
  if (trajectoryCorrectionDistance == 0.0f) {
    object().translate(m_TrajectoryCorrectionVector);
    m_ConsumedTrajectoryCorrectionVector = m_TrajectoryCorrectionVector;
  } else if (trajectoryCorrectionDistance < 0.0f) {
    m_HasTrajectoryOverride = false;
  }

  // A shot fired with the muzzle inside a wall hits the wall.
  const float length = glm::length(cameraToMuzzle);
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr || length <= 0.0f) return;
  const engine::Ray ray{cameraPosition, cameraToMuzzle / length};
  if (auto hit =
          physics->raycast(ray, length, {.mask = hittableLayers, .triggers = engine::TriggerHits::Hit})) {
    if (IsHitValid(*hit)) OnHit(hit->point, hit->normal, hit->colliderPtr());
  }
}

// A trigger counts only if its own object carries a Damageable, so shots pass through plain
// trigger volumes. The owner's colliders are refused, or a shot could hit its shooter on leaving
// the muzzle.
bool ProjectileStandard::IsHitValid(const engine::RaycastHit& hit) const {
  const engine::Collider* collider = hit.colliderPtr();
  if (collider == nullptr) return false;
  const engine::SceneObject& o = collider->object();
  if (o.getComponent<IgnoreHitDetection>() != nullptr) return false;
  if (collider->isTrigger() && o.getComponent<Damageable>() == nullptr) return false;
  for (const auto& ignored : m_IgnoredColliders) {
    if (ignored.get() == collider) return false;
  }
  return true;
}

void ProjectileStandard::onFrame() {
  const float dt = time().deltaTime;
  const ProjectileBase* base = m_ProjectileBase.get();
  object().translate(m_Velocity * dt);
  if (inheritWeaponVelocity && base != nullptr) object().translate(base->inheritedMuzzleVelocity * dt);

  if (m_HasTrajectoryOverride &&
      glm::length(m_ConsumedTrajectoryCorrectionVector) < glm::length(m_TrajectoryCorrectionVector)) {
    const engine::Vec3 remaining = m_TrajectoryCorrectionVector - m_ConsumedTrajectoryCorrectionVector;
    const float travelled = glm::length(rootPosition() - m_LastRootPosition);
    // Spreads the shift over the distance flown: with a shift of 0.4 and a correction distance of
    // 5, a frame that covers 1 unit moves it by 0.08. The cap below keeps the last step from
    // overshooting.
    engine::Vec3 step = m_TrajectoryCorrectionVector * (travelled / trajectoryCorrectionDistance);
    if (glm::length(step) > glm::length(remaining)) step = remaining;
    m_ConsumedTrajectoryCorrectionVector += step;
    const float consumed2 =
        glm::dot(m_ConsumedTrajectoryCorrectionVector, m_ConsumedTrajectoryCorrectionVector);
    const float full2 = glm::dot(m_TrajectoryCorrectionVector, m_TrajectoryCorrectionVector);
    if (consumed2 == full2) m_HasTrajectoryOverride = false;
    object().translate(step);
  }

  const float speedNow = glm::length(m_Velocity);
  if (speedNow > kMinVelocityLength) object().setRotation(engine::lookRotation(m_Velocity / speedNow));

  // Added after the move, so this frame's gain in speed first shows in the next frame's position.
  if (gravityDownAcceleration > 0.0f) m_Velocity += -engine::kUp * gravityDownAcceleration * dt;

  if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
    // Sweeping from the old root to the new tip catches thin walls between two frames: at a speed
    // of 120 and 60 frames per second the projectile jumps 2 units at a time.
    const engine::Vec3 toTip = tipPosition() - m_LastRootPosition;
    const float distance = glm::length(toTip);
    if (distance > 0.0f) {
      const auto hits =
          physics->sphereCastAll(m_LastRootPosition, radius, toTip / distance, distance,
                                 {.mask = hittableLayers, .triggers = engine::TriggerHits::Hit});
      const engine::RaycastHit* closest = nullptr;
      for (const auto& hit : hits) {
        if (IsHitValid(hit) && (closest == nullptr || hit.distance < closest->distance)) closest = &hit;
      }
      if (closest != nullptr) {
        engine::Vec3 point = closest->point;
        engine::Vec3 normal = closest->normal;
        // At distance 0 the sphere already touched the collider where the sweep began, so the root
        // stands in for the contact point and the reversed flight direction for the normal.
        if (closest->distance <= 0.0f) {
          point = rootPosition();
          normal = -object().forward();
        }
        OnHit(point, normal, closest->colliderPtr());
      }
    }
  }
  m_LastRootPosition = rootPosition();
}

void ProjectileStandard::OnHit(engine::Vec3 point, engine::Vec3 normal, engine::Collider* collider) {
  const ProjectileBase* base = m_ProjectileBase.get();
  engine::SceneObject* owner = base != nullptr ? base->owner.get() : nullptr;
  // A damage area replaces the direct hit, so the struck collider does not take the damage twice.
  if (DamageArea* area = areaOfDamage.get()) {
    area->InflictDamageInArea(damage, point, hittableLayers, engine::TriggerHits::Hit, owner);
  } else if (collider != nullptr) {
    if (auto* damageable = collider->object().getComponent<Damageable>()) {
      damageable->InflictDamage(damage, false, owner);
    }
  }
  if (const engine::SceneObject* vfx = impactVFX.get()) {
    engine::SceneObject& made =
        scene().instantiate(*vfx, point + normal * impactVFXSpawnOffset, engine::lookRotation(normal));
    if (impactVFXLifetime > 0.0f) scene().destroy(made, impactVFXLifetime);
  }
  if (impactSFXClip) {
    AudioUtility::CreateSFX(scene(), impactSFXClip, point, AudioUtility::AudioGroups::Impact,
                            kImpactSpatialBlend, kImpactRolloffMin);
  }
  scene().destroy(object());
}

}  // namespace game
