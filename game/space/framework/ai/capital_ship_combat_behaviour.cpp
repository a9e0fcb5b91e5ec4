/*
 * Steers, throttles and fires for a turreted capital ship from one reading of its target per
 * update. The update checks that ship, engines and target exist, then refreshes the shared
 * decision info before anything else, because firing, course and throttle all read it. Firing
 * needs both enough aimed turrets in range and a clock that alternates bursts with pauses.
 * Stopping releases the triggers but leaves that clock as it stands.
 */
#include "game/space/framework/ai/capital_ship_combat_behaviour.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/triggerables_manager.h"

namespace game::zeltra {

namespace {
constexpr int kPrimaryTrigger = 0;
constexpr float kMinThrottle = 0.25f;
constexpr float kShortestRamp = 0.001f;  // world units; a scene giving one distance twice gets a step
constexpr float kFiringQuality = 0.5f;   // more than this share of turrets aimed to fire
}  // namespace

bool CapitalShipCombatBehaviour::Initialize(zeltra::Vehicle* v) {
  return AISpaceshipBehaviour::Initialize(v) &&
         findArmedShipParts(*v, weapons, triggerablesManager, engines, rBody);
}

void CapitalShipCombatBehaviour::StopBehaviour() {
  AISpaceshipBehaviour::StopBehaviour();
  if (TriggerablesManager* triggers = triggerablesManager.get()) triggers->StopTriggeringAll();
}

void CapitalShipCombatBehaviour::UpdateDecisionInfo() {
  const Trackable* target = targetOf(weapons.get());
  const zeltra::Vehicle* ship = vehicle.get();
  if (target == nullptr || ship == nullptr) return;
  decisionInfo.targetPosition = target->Position();
  decisionInfo.toTargetVector = decisionInfo.targetPosition - ship->object().position();
  decisionInfo.distanceToTarget = glm::length(decisionInfo.toTargetVector);
}

// The loop runs out of range too, so turrets keep tracking while the result is 0. A turret without
// a gimbal still counts in the divisor. With no turrets at all, range alone decides.
float CapitalShipCombatBehaviour::GetPrimaryFiringSolutionQuality() {
  const float inRange = decisionInfo.distanceToTarget < minMaxEngageDistance.second ? 1.0f : 0.0f;
  const Weapons* shipWeapons = weapons.get();
  if (shipWeapons == nullptr || shipWeapons->turrets.empty()) return inRange;
  int aimed = 0;
  for (const engine::Handle<Turret>& entry : shipWeapons->turrets) {
    const Turret* turret = entry.get();
    GimbalController* gimbal = turret != nullptr ? turret->gimbalController.get() : nullptr;
    if (gimbal == nullptr) continue;
    float angle = GimbalController::kNoAngle;
    gimbal->TrackPosition(decisionInfo.targetPosition, angle, false);
    if (angle < maxFiringAngle) ++aimed;
  }
  return inRange * static_cast<float>(aimed) / static_cast<float>(shipWeapons->turrets.size());
}

void CapitalShipCombatBehaviour::UpdateFiring() {
  TriggerablesManager* triggers = triggerablesManager.get();
  if (triggers == nullptr) return;
  // Exactly half is not enough: two aimed of four give 0.5 and hold fire, three give 0.75. The
  // clock is not reset here, so a burst that runs out meanwhile leads to a pause once aim returns.
  if (GetPrimaryFiringSolutionQuality() <= kFiringQuality) {
    triggers->StopTriggeringAtIndex(kPrimaryTrigger);
    return;
  }
  const float now = time().now();
  const float elapsed = now - primaryWeaponActionStartTime;
  engine::Random& random = engine().random();
  // One start time and period serve both bursts and pauses; the flag tells which is running. Both
  // start at zero, so the first frame with enough aim opens a burst.
  if (isFiringPrimary) {
    if (elapsed <= primaryWeaponActionPeriod) {
      triggers->StartTriggeringAtIndex(kPrimaryTrigger);
      return;
    }
    primaryWeaponActionStartTime = now;
    primaryWeaponActionPeriod =
        random.range(minMaxPrimaryFiringInterval.first, minMaxPrimaryFiringInterval.second);
    isFiringPrimary = false;
    triggers->StopTriggeringAtIndex(kPrimaryTrigger);
  } else if (elapsed >= primaryWeaponActionPeriod) {
    primaryWeaponActionStartTime = now;
    primaryWeaponActionPeriod =
        random.range(minMaxPrimaryFiringPeriod.first, minMaxPrimaryFiringPeriod.second);
    isFiringPrimary = true;
    triggers->StartTriggeringAtIndex(kPrimaryTrigger);
  } else {
    triggers->StopTriggeringAtIndex(kPrimaryTrigger);
  }
}

bool CapitalShipCombatBehaviour::BehaviourUpdate() {
  const zeltra::Vehicle* ship = vehicle.get();
  VehicleEngines3D* shipEngines = engines.get();
  if (!initialized || ship == nullptr || shipEngines == nullptr || targetOf(weapons.get()) == nullptr)
    return false;
  UpdateDecisionInfo();
  UpdateFiring();

  // A quarter turn clockwise seen from above: flying along it keeps the target on the left.
  const engine::Vec3 toTarget = decisionInfo.toTargetVector;
  const engine::Vec3 side{toTarget.z, toTarget.y, -toTarget.x};
  // At the default 500, a distance of 750 gives 2 - 1.5 = 0.5, an even mix. Both vectors carry the
  // same height difference, so the aim point stays level with the target at any mix.
  const float broadside =
      std::clamp(2.0f - decisionInfo.distanceToTarget / broadsideDistanceToTarget, 0.0f, 1.0f);
  steerToward(*shipEngines, ship->object().position() + broadside * side + (1.0f - broadside) * toTarget);

  const auto [near, far] = minMaxEngageDistance;
  const float ramp = std::max(far - near, kShortestRamp);
  // With the defaults, 300 away gives (300 - 100) / 400 = 0.5; at 150 the 0.125 is raised to 0.25.
  const float throttle = std::clamp((decisionInfo.distanceToTarget - near) / ramp, kMinThrottle, 1.0f);
  shipEngines->SetMovementInputs({0.0f, 0.0f, throttle});
  return true;
}

}  // namespace game::zeltra
