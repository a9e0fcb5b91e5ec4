/*
 * Turns a ship's current target into steering, throttle and trigger commands, through an attack
 * flight, an escape flight and a combat layer that alternates them on a random timer. The combat
 * layer hands its vehicle to both flights when it initialises; after that, an update either
 * switches phase or passes control to the flight whose phase it is. Each class keeps its own part
 * handles, filled by Initialize, which therefore has to succeed before updates can do anything. An
 * update that lacks a part or a target it needs returns false and gives no commands.
 */
#include "game/space/framework/ai/spaceship_combat_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/ai/maneuvring.h"
#include "game/space/framework/ai/smooth_noise.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/triggerables_manager.h"

namespace game::zeltra {

namespace {

using engine::Vec3;

constexpr int kPrimaryTrigger = 0;
constexpr int kMissileTrigger = 1;
constexpr float kNoLength = 1e-15f;     // product of lengths below which the aim angle is 0
constexpr float kEvadeReach = 1000.0f;  // how far ahead the escape aims, world units
constexpr float kParallel = 0.99999f;   // cosine beyond which two directions count as one

// The shortest rotation taking the forward axis onto `direction` (unit length; none for zero).
engine::Quat fromForward(Vec3 direction) {
  if (glm::length(direction) == 0.0f) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float cosine = glm::dot(engine::kForward, direction);
  // Nearly parallel directions leave before the cross product, which would be too short to
  // normalise. For the opposite direction every perpendicular axis gives a valid half turn, so up
  // serves. A direction of (1, 0, 0) passes both tests with cosine 0 and becomes a 90 degree turn
  // about up.
  if (cosine > kParallel) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (cosine < -kParallel) return engine::angleAxis(180.0f, engine::kUp);
  const Vec3 axis = glm::normalize(glm::cross(engine::kForward, direction));
  return engine::angleAxis(glm::degrees(std::acos(cosine)), axis);
}

}  // namespace

// ---- attack

bool SpaceshipAttackBehaviour::Initialize(zeltra::Vehicle* v) {
  return AISpaceshipBehaviour::Initialize(v) &&
         findArmedShipParts(*v, weapons, triggerablesManager, engines, rBody);
}

void SpaceshipAttackBehaviour::StopBehaviour() {
  AISpaceshipBehaviour::StopBehaviour();
  // Without a completed Initialize there are no triggers of this ship to release.
  if (!initialized) return;
  if (TriggerablesManager* triggers = triggerablesManager.get()) triggers->StopTriggeringAll();
}

// The flag, the random period and the start time are set together, because BehaviourUpdate reads
// all three to decide on the next flip. They change even when the trigger manager is gone, so the
// rhythm carries on without it.
void SpaceshipAttackBehaviour::SetPrimaryWeaponAction(bool fire) {
  engine::Random& random = engine().random();
  if (TriggerablesManager* triggers = triggerablesManager.get()) {
    if (fire) {
      triggers->StartTriggeringAtIndex(kPrimaryTrigger);
    } else {
      triggers->StopTriggeringAtIndex(kPrimaryTrigger);
    }
  }
  primaryWeaponFiring = fire;
  primaryWeaponActionPeriod = fire ? random.range(minPrimaryFiringPeriod, maxPrimaryFiringPeriod)
                                   : random.range(minPrimaryFiringPause, maxPrimaryFiringPause);
  primaryWeaponActionStartTime = time().now();
}

bool SpaceshipAttackBehaviour::BehaviourUpdate() {
  if (!AISpaceshipBehaviour::BehaviourUpdate()) return false;
  const Weapons* shipWeapons = weapons.get();
  const Trackable* target = targetOf(shipWeapons);
  zeltra::Vehicle* ship = vehicle.get();
  VehicleEngines3D* shipEngines = engines.get();
  const engine::Rigidbody* body = rBody.get();
  if (target == nullptr || ship == nullptr || shipEngines == nullptr || body == nullptr) return false;
  const float now = time().now();

  // The lead point, not the target's present position, drives the firing cone, the steering and
  // the closing speed below.
  const Vec3 aim = shipWeapons->GetAverageLeadTargetPosition(target->Position(), target->Velocity());
  const Vec3 toAim = aim - ship->object().position();
  const Vec3 forward = ship->object().forward();
  const float distance = glm::length(toAim);
  // On top of the aim point there is no direction to measure, so the angle counts as 0, which is
  // inside the cone.
  const float angle = distance * glm::length(forward) < kNoLength ? 0.0f : angleBetween(toAim, forward);

  // Both limits must hold. Inside them the action flips once its drawn period is over: a pause of
  // 1.2 s begun at 40.0 lasts until the clock passes 41.2, and then a burst of 1 to 3 s starts.
  if (angle < maxFiringAngle && distance < maxFiringDistance) {
    if (now - primaryWeaponActionStartTime > primaryWeaponActionPeriod)
      SetPrimaryWeaponAction(!primaryWeaponFiring);
  } else {
    // Out of the cone the pause starts over, so a target entering it waits one whole pause.
    SetPrimaryWeaponAction(false);
  }

  if (!shipWeapons->missileWeapons.empty()) {
    const MissileWeapon* launcher = shipWeapons->missileWeapons.front().get();
    const TargetLocker* locker = launcher != nullptr ? launcher->targetLocker.get() : nullptr;
    // A missile needs a lock and an expired interval, but not the firing cone. The interval starts
    // at 0, so the first lock can launch at once; after that a new wait of 10 to 25 s is drawn for
    // each launch.
    if (locker != nullptr && locker->LockState() == LockState::Locked &&
        now - secondaryWeaponActionStartTime > secondaryWeaponActionPeriod) {
      if (TriggerablesManager* triggers = triggerablesManager.get()) triggers->TriggerOnce(kMissileTrigger);
      secondaryWeaponActionPeriod =
          engine().random().range(minMaxSecondaryFiringInterval.first, minMaxSecondaryFiringInterval.second);
      secondaryWeaponActionStartTime = now;
    }
  }

  steerToward(*shipEngines, aim);
  PIDController3D& movement = shipPIDController.movementPIDController;
  Maneuvring::TranslateToward(*body, aim, movement);
  // TranslateToward has just updated the controller, so its output is read after that call.
  // Sideways and vertical thrust stay at 0: the ship closes in along its own nose while steering
  // does the aiming.
  shipEngines->SetMovementInputs({0.0f, 0.0f, movement.GetControlValue(PIDController3D::Axis::Z)});
  return true;
}

// ---- evade

bool SpaceshipEvadeBehaviour::Initialize(zeltra::Vehicle* v) {
  if (!AISpaceshipBehaviour::Initialize(v)) return false;
  weapons = engine::Handle<Weapons>(v->object().getComponentInChildren<Weapons>());
  engines = engine::Handle<VehicleEngines3D>(v->object().getComponentInChildren<VehicleEngines3D>());
  return !weapons.empty() && !engines.empty();
}

void SpaceshipEvadeBehaviour::StartBehaviour() {
  AISpaceshipBehaviour::StartBehaviour();
  // The base class decides whether the behaviour really starts; a heading is drawn only if it did.
  if (state == VehicleBehaviourState::Started) UpdateEvadeDirection();
}

// Builds the escape heading in two steps: a level direction away from the target, turned by a
// random angle, then a blend with the way back to the origin. Without a target or a ship the
// previous heading stays.
void SpaceshipEvadeBehaviour::UpdateEvadeDirection() {
  const Trackable* target = targetOf(weapons.get());
  const zeltra::Vehicle* ship = vehicle.get();
  if (target == nullptr || ship == nullptr) return;
  const Vec3 position = ship->object().position();
  const Vec3 away = normalizedOrZero(position - target->Position());
  const float offset = engine().random().range(-maxEvadeAngleOffset, maxEvadeAngleOffset);
  const Vec3 turned = normalizedOrZero(engine::angleAxis(offset, engine::kUp) * away);
  // Aim along the level part of the turned heading for a point at height 0, so the escape also levels out.
  const Vec3 flat = normalizedOrZero({turned.x, 0.0f, turned.z});
  // From height 200 the aim point lies 1000 units out and 200 down, a shallow descent. With the
  // target straight above or below, the level part is zero and the ship heads vertically for
  // height 0.
  const Vec3 aimPoint{position.x + kEvadeReach * flat.x, 0.0f, position.z + kEvadeReach * flat.z};
  const Vec3 heading = normalizedOrZero(aimPoint - position);
  // With the default factor of 0.0005 the pull is 0.5 at 1000 units from the origin, and from 2000
  // units on it is 1, which sends the ship straight back.
  const float pull = std::clamp(glm::length(position) * returnToCenterFactor, 0.0f, 1.0f);
  // A ship on its target at the origin has no way out to take: it keeps the heading it had.
  const Vec3 chosen = normalizedOrZero(pull * normalizedOrZero(-position) + (1.0f - pull) * heading);
  if (glm::length(chosen) > 0.0f) evadeDirection = chosen;
}

Vec3 SpaceshipEvadeBehaviour::Weave(Vec3 pathDirection, float speed, float radius) const {
  const float t = time().now() * speed;
  // Noise of 0..1 becomes an offset of -1..1. Sampling along different axes gives the two offsets
  // separate courses. Both are 0 when t is a whole number, so the weave keeps crossing the heading
  // itself.
  const float nx = 2.0f * (smoothNoise(t, 0.0f) - 0.5f);
  const float ny = 2.0f * (smoothNoise(0.0f, t) - 0.5f);
  const float scale = 1.0f / std::sqrt(nx * nx + ny * ny + 1.0f);
  // For nx 0.6, ny 0 and radius 5 the scale is about 0.86 and the sideways part about 2.57 against
  // 1 forward, roughly 69 degrees off the path. The result is built around the forward axis and
  // then rotated onto the path.
  const Vec3 local = glm::normalize(Vec3(nx * scale * radius, ny * scale * radius, 1.0f));
  return fromForward(normalizedOrZero(pathDirection)) * local;
}

bool SpaceshipEvadeBehaviour::BehaviourUpdate() {
  if (!AISpaceshipBehaviour::BehaviourUpdate()) return false;
  const zeltra::Vehicle* ship = vehicle.get();
  VehicleEngines3D* shipEngines = engines.get();
  if (ship == nullptr || shipEngines == nullptr) return false;
  const Vec3 weave = Weave(evadeDirection, weaveSpeed, weaveRadius);
  // The weave is a unit vector, so the ship steers for a point one unit ahead of itself that moves
  // along with it.
  steerToward(*shipEngines, ship->object().position() + weave);
  shipEngines->SetMovementInputs({0.0f, 0.0f, 1.0f});
  return true;
}

// ---- combat

bool SpaceshipCombatBehaviour::Initialize(zeltra::Vehicle* v) {
  if (!AISpaceshipBehaviour::Initialize(v)) return false;
  weapons = engine::Handle<Weapons>(v->object().getComponentInChildren<Weapons>());
  if (weapons.empty()) return false;
  // Either flight may be absent; its phase then still runs its time, without commands from here.
  if (AISpaceshipBehaviour* attack = attackBehaviour.get()) attack->SetVehicle(v);
  if (AISpaceshipBehaviour* evade = evadeBehaviour.get()) evade->SetVehicle(v);
  return true;
}

void SpaceshipCombatBehaviour::StopBehaviour() {
  AISpaceshipBehaviour::StopBehaviour();
  if (AISpaceshipBehaviour* attack = attackBehaviour.get()) attack->StopBehaviour();
  if (AISpaceshipBehaviour* evade = evadeBehaviour.get()) evade->StopBehaviour();
}

void SpaceshipCombatBehaviour::StartAttack() {
  if (AISpaceshipBehaviour* evade = evadeBehaviour.get()) evade->StopBehaviour();
  if (AISpaceshipBehaviour* attack = attackBehaviour.get()) attack->StartBehaviour();
  combatState = CombatState::Attacking;
  combatBehaviourStartTime = time().now();
  currentCombatBehaviourPeriod = engine().random().range(minAttackTime, maxAttackTime);
}

void SpaceshipCombatBehaviour::StartEvade() {
  if (AISpaceshipBehaviour* evade = evadeBehaviour.get()) evade->StartBehaviour();
  // Stopping the attack also releases its triggers, so a burst does not run on into the escape.
  if (AISpaceshipBehaviour* attack = attackBehaviour.get()) attack->StopBehaviour();
  combatState = CombatState::Evading;
  combatBehaviourStartTime = time().now();
  currentCombatBehaviourPeriod = engine().random().range(minEvadeTime, maxEvadeTime);
}

bool SpaceshipCombatBehaviour::BehaviourUpdate() {
  if (!AISpaceshipBehaviour::BehaviourUpdate()) return false;
  const Trackable* target = targetOf(weapons.get());
  const zeltra::Vehicle* ship = vehicle.get();
  if (target == nullptr || ship == nullptr) return false;
  // Time spent without a target counts too, since the phase is measured by the clock and not by
  // updates. A phase may therefore be over as soon as a target returns.
  const float elapsed = time().now() - combatBehaviourStartTime;
  switch (combatState) {
    case CombatState::Evading:
      // The update that switches phase gives no flight commands; the new flight gets its first one
      // on the next update. Distance is not tested here, so an escape lasts its whole period
      // however far the ship gets.
      if (elapsed > currentCombatBehaviourPeriod) {
        StartAttack();
      } else if (AISpaceshipBehaviour* evade = evadeBehaviour.get()) {
        evade->BehaviourUpdate();
      }
      break;
    case CombatState::Attacking:
      if (elapsed > currentCombatBehaviourPeriod ||
          glm::distance(ship->object().position(), target->Position()) < minEngageDistance) {
        StartEvade();
      } else if (AISpaceshipBehaviour* attack = attackBehaviour.get()) {
        attack->BehaviourUpdate();
      }
      break;
  }
  return true;
}

}  // namespace game::zeltra
