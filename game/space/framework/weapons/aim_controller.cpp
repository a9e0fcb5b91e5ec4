#include "game/space/framework/weapons/aim_controller.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/weapons/weapon_unit.h"
#include "game/space/framework/world/angles.h"

namespace game::zeltra {

namespace {

constexpr float kUnassistedAimDistance = 100.0f;  // where the weapons aim without a target selector
constexpr float kSightTolerance = 0.0001f;        // a hit this near the aimed point does not block it

engine::Component* firstAimerOf(const Module& module) {
  for (engine::Component* c : module.object().getComponentsInChildren<engine::Component>()) {
    if (dynamic_cast<IAimer*>(c) != nullptr) return c;
  }
  return nullptr;
}

}  // namespace

void AimController::onCreate() {
  ModuleManager::onCreate();
  if (CameraTarget* target = cameraTarget.get()) {
    target->onCameraTargeting.subscribe(*this, [this](engine::Camera* camera) { OnCameraFollowing(camera); });
  }
}

void AimController::OnModuleMounted(Module& module) {
  // A module mounted twice aims twice: the same point again.
  if (engine::Component* aimer = firstAimerOf(module)) aimers.emplace_back(aimer);
}

void AimController::OnModuleUnmounted(Module& module) {
  const engine::Component* aimer = firstAimerOf(module);
  const auto found =
      std::find_if(aimers.begin(), aimers.end(),
                   [aimer](const engine::Handle<engine::Component>& h) { return h.get() == aimer; });
  if (aimer != nullptr && found != aimers.end()) aimers.erase(found);
}

void AimController::OnCameraFollowing(engine::Camera* camera) {
  if (useCameraAsRaycastOrigin && camera != nullptr) aimOrigin = camera->object().handle();
}

std::vector<engine::RaycastHit> AimController::SortRaycastHitsByDistance(
    std::vector<engine::RaycastHit> hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<engine::RaycastHit> AimController::aimingHits(engine::Vec3 from, engine::Vec3 direction,
                                                          float length) const {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr) return {};
  return SortRaycastHitsByDistance(
      physics->raycastAll({from, direction}, length, {.mask = raycastAimMask, .triggers = aimTriggers()}));
}

engine::Vec3 AimController::rayAimPosition(engine::Vec3 from, engine::Vec3 direction) const {
  // With a body of its own, the nearest hit past that body: one ray that stops at the first thing it
  // meets, where gathering every hit along the whole range tried every shape out there.
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (const engine::Rigidbody* own = m_Body.get(); own != nullptr && physics != nullptr) {
    const std::optional<engine::RaycastHit> hit =
        physics->raycast({from, direction}, aimAssistRange,
                         {.mask = raycastAimMask, .triggers = aimTriggers(), .ignoredBody = own});
    if (!hit) return from + aimAssistRange * direction;
    if (hit->rigidbody.get() != own) return hit->point;
  }
  for (const engine::RaycastHit& hit : aimingHits(from, direction, aimAssistRange)) {
    // Without a body of its own the vehicle passes over every collider that has none either.
    if (hit.rigidbody.get() != m_Body.get()) return hit.point;
  }
  return from + aimAssistRange * direction;
}

bool AimController::HasLineOfSight(engine::Vec3 aimTarget, const Trackable& target) const {
  const engine::SceneObject* origin = aimOrigin.get();
  if (origin == nullptr) return true;
  const engine::Vec3 from = origin->position();
  const engine::Vec3 d = aimTarget - from;
  const float length = glm::length(d);
  const auto passedOver = [this, &target](const engine::RaycastHit& hit) {
    const engine::Rigidbody* body = hit.rigidbody.get();
    return body != nullptr && (body == m_Body.get() || body == target.m_Body.get());
  };
  // Only the distance of the nearest hit passed over by neither ship matters, whichever collider gives
  // it: one ray that leaves both bodies out (the target's as every collider of its object) and stops at
  // the first thing it meets answers that, unless the query could not leave one of them out.
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (const engine::Rigidbody* own = m_Body.get(); own != nullptr && physics != nullptr) {
    const engine::Rigidbody* theirs = target.m_Body.get();
    const std::optional<engine::RaycastHit> hit =
        physics->raycast({from, normalizedOrZero(d)}, length,
                         {.mask = raycastAimMask,
                          .triggers = aimTriggers(),
                          .ignoredBody = own,
                          .ignoredObject = theirs != nullptr ? &theirs->object() : nullptr});
    if (!hit) return true;
    if (!passedOver(*hit)) return hit->distance >= length - kSightTolerance;
  }
  for (const engine::RaycastHit& hit : aimingHits(from, normalizedOrZero(d), length)) {
    if (passedOver(hit)) continue;
    return hit.distance >= length - kSightTolerance;
  }
  return true;
}

bool AimController::UpdateAimAssist(engine::Vec3 aimDirection, Trackable* target, engine::Vec3& aimPosition) {
  UIColorManager* colours = hudCursorColorManager.get();
  if (colours != nullptr) colours->SetColor(noAimAssistColor);
  aimPosition = engine::Vec3(0.0f);
  const engine::SceneObject* origin = aimOrigin.get();
  if (!aimAssist || target == nullptr || origin == nullptr) return false;
  aimPosition = target->Position();
  if (const Weapons* guns = weapons.get()) {
    const engine::Vec3 centre = target->object().transformPoint(target->TrackingBounds().center);
    aimPosition = guns->GetAverageLeadTargetPosition(centre, target->Velocity());
  }
  const engine::Vec3 toAim = aimPosition - origin->position();
  if (glm::length(toAim) > aimAssistRange) return false;
  if (angleDegrees(aimDirection, toAim) > aimAssistAngle) return false;
  const Trackable* selected = targetSelector ? targetSelector->SelectedTarget() : nullptr;
  if (selected != nullptr && !HasLineOfSight(aimPosition, *selected)) return false;
  if (colours != nullptr) colours->SetColor(aimAssistColor);
  return true;
}

void AimController::selectAimedTarget(engine::Vec3 from, engine::Vec3 direction) {
  TargetSelector* selector = targetSelector.get();
  const Tracker* radar = tracker.get();
  if (!aimTargetSelectionEnabled || selector == nullptr || radar == nullptr) return;
  // The first in the radar's order, not the nearest to the aim.
  for (Trackable* t : radar->Targets()) {
    if (angleDegrees(direction, t->Position() - from) < targetSelectionAngle) {
      selector->Select(t);
      return;
    }
  }
}

const std::vector<AimController::CastAimer>& AimController::castAimers() {
  // A handle whose component is gone reads empty, and so does the kept one: the pair still matches.
  const bool same = castAimers_.size() == aimers.size() &&
                    std::equal(aimers.begin(), aimers.end(), castAimers_.begin(),
                               [](const engine::Handle<engine::Component>& h, const CastAimer& kept) {
                                 return h.get() == kept.component.get();
                               });
  if (!same) {
    castAimers_.clear();
    for (const engine::Handle<engine::Component>& h : aimers)
      castAimers_.push_back({h, dynamic_cast<IAimer*>(h.get())});
  }
  return castAimers_;
}

void AimController::Aim() {
  const engine::SceneObject* origin = aimOrigin.get();
  if (origin == nullptr) return;
  const engine::Vec3 from = origin->position();
  engine::Vec3 direction = origin->forward();
  if (const HUDCursor* c = cursor.get(); c != nullptr && cursorAimingEnabled) direction = c->AimDirection();
  selectAimedTarget(from, direction);
  engine::Vec3 aimPosition = from + kUnassistedAimDistance * direction;
  if (TargetSelector* selector = targetSelector.get()) {
    engine::Vec3 assisted(0.0f);
    aimPosition = UpdateAimAssist(direction, selector->SelectedTarget(), assisted)
                      ? assisted
                      : rayAimPosition(from, direction);
  }
  // A copy: an aimer's aim may mount or unmount a module. Its room is kept from one frame to the next
  // (an aim reached again from an aimer's own finds none kept and makes its own).
  std::vector<CastAimer> aiming = std::move(aimingRoom_);
  const std::vector<CastAimer>& now = castAimers();
  aiming.assign(now.begin(), now.end());
  for (const CastAimer& each : aiming) {
    if (each.component.get() != nullptr && each.aimer != nullptr) each.aimer->Aim(aimPosition);
  }
  aimingRoom_ = std::move(aiming);
  if (engine::SceneObject* marker = aimPositionMarker.get()) marker->setPosition(aimPosition);
}

}  // namespace game::zeltra
