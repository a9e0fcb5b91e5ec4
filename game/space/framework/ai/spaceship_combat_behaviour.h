#pragma once

#include <utility>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/ai/ai_vehicle_behaviour.h"

namespace game::zeltra {

class TriggerablesManager;
class VehicleEngines3D;
class Weapons;

// Points a fighter at where its target will be, fires the primary weapons (trigger 0) in random bursts
// and pauses while the aim point is in the firing cone, launches a missile (trigger 1) whenever the first
// missile launcher holds a lock, and closes in. Run by a combat behaviour, never by the selector.
class SpaceshipAttackBehaviour : public engine::ComponentOf<SpaceshipAttackBehaviour, AISpaceshipBehaviour> {
 public:
  float minPrimaryFiringPeriod = 1.0f;  // burst length bounds, seconds
  float maxPrimaryFiringPeriod = 3.0f;
  float minPrimaryFiringPause = 0.5f;  // pause length bounds, seconds
  float maxPrimaryFiringPause = 2.0f;
  float maxFiringAngle = 15.0f;  // half-angle of the firing cone, degrees
  float maxFiringDistance = 600.0f;
  float primaryWeaponActionStartTime = 0.0f;
  float primaryWeaponActionPeriod = 0.0f;
  bool primaryWeaponFiring = false;
  std::pair<float, float> minMaxSecondaryFiringInterval{10.0f, 25.0f};  // seconds between missiles
  float secondaryWeaponActionStartTime = 0.0f;
  float secondaryWeaponActionPeriod = 0.0f;
  engine::Handle<zeltra::Weapons> weapons;
  engine::Handle<zeltra::TriggerablesManager> triggerablesManager;
  engine::Handle<VehicleEngines3D> engines;
  engine::Handle<engine::Rigidbody> rBody;

  // Needs the vehicle's weapons, trigger manager, engines and rigid body.
  bool Initialize(zeltra::Vehicle* v) override;
  // Also stops every weapon it may have left firing.
  void StopBehaviour() override;
  bool BehaviourUpdate() override;
  // Starts a burst (fire) or a pause (not), each of a random length from now.
  virtual void SetPrimaryWeaponAction(bool fire);
};

// Flies away from the target, toward the plane of height 0 and drawn back toward the world origin the
// farther out it is, weaving about its heading. The heading is chosen each time the behaviour starts.
class SpaceshipEvadeBehaviour : public engine::ComponentOf<SpaceshipEvadeBehaviour, AISpaceshipBehaviour> {
 public:
  float maxEvadeAngleOffset = 90.0f;     // degrees either side of straight away
  float weaveSpeed = 1.0f;               // noise time scale
  float weaveRadius = 5.0f;              // lateral strength of the weave
  float returnToCenterFactor = 0.0005f;  // pull toward the origin per unit of distance from it
  engine::Vec3 evadeDirection = engine::kForward;
  engine::Handle<zeltra::Weapons> weapons;
  engine::Handle<VehicleEngines3D> engines;

  // Needs the vehicle's weapons and engines.
  bool Initialize(zeltra::Vehicle* v) override;
  void StartBehaviour() override;
  // Flies on even without a target: the heading stays as it was chosen.
  bool BehaviourUpdate() override;
  virtual void UpdateEvadeDirection();
  // `pathDirection` turned by smooth noise of the clock; a radius of 0 gives the path itself.
  virtual engine::Vec3 Weave(engine::Vec3 pathDirection, float speed, float radius) const;
};

enum class CombatState { Attacking = 0, Evading = 1 };

// A fighter's fight: timed phases of attack and evasion in turn, an attack broken off when the target
// comes too close. Without a target it declines, so the selector's next behaviour (a patrol) flies. A new
// one opens with an evade phase, since its first (zero-length) attack phase is over at once.
class SpaceshipCombatBehaviour : public engine::ComponentOf<SpaceshipCombatBehaviour, AISpaceshipBehaviour> {
 public:
  engine::Handle<AISpaceshipBehaviour> attackBehaviour;
  float minEngageDistance = 100.0f;  // nearer than this an attack is broken off
  float minAttackTime = 10.0f;       // seconds
  float maxAttackTime = 20.0f;
  engine::Handle<AISpaceshipBehaviour> evadeBehaviour;
  float minEvadeTime = 5.0f;
  float maxEvadeTime = 10.0f;
  float combatBehaviourStartTime = 0.0f;
  float currentCombatBehaviourPeriod = 0.0f;
  CombatState combatState = CombatState::Attacking;
  engine::Handle<zeltra::Weapons> weapons;

  // Needs the vehicle's weapons; hands the vehicle to both phases' behaviours.
  bool Initialize(zeltra::Vehicle* v) override;
  // Stops both phases' behaviours too; the phase and its timer are kept for a restart.
  void StopBehaviour() override;
  bool BehaviourUpdate() override;
  virtual void StartAttack();
  virtual void StartEvade();
};

}  // namespace game::zeltra
