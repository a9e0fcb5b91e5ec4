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

// A turreted capital ship's fight: it heads for the target from afar, turns to keep it on its left side
// once within range so that the turrets bear, slows as it closes (never below a quarter throttle) and
// fires the primary turrets (trigger 0) in random bursts and pauses while enough of them are aimed.
// Only the selector binds it: a vehicle set in the scene is not taken at creation.
class CapitalShipCombatBehaviour
    : public engine::ComponentOf<CapitalShipCombatBehaviour, AISpaceshipBehaviour> {
 public:
  // This frame's facts about the target.
  struct CombatDecisionInfo {
    engine::Vec3 toTargetVector{0.0f};
    engine::Vec3 targetPosition{0.0f};
    float distanceToTarget = 0.0f;
  };

  std::pair<float, float> minMaxEngageDistance{100.0f, 500.0f};     // throttle ramp; the second is the range
  std::pair<float, float> minMaxPrimaryFiringPeriod{1.0f, 3.0f};    // burst length bounds, seconds
  std::pair<float, float> minMaxPrimaryFiringInterval{0.5f, 2.0f};  // pause length bounds, seconds
  float maxFiringAngle = 15.0f;  // a turret this close to on target counts as aimed, degrees
  float primaryWeaponActionStartTime = 0.0f;
  float primaryWeaponActionPeriod = 0.0f;
  bool isFiringPrimary = false;
  float broadsideDistanceToTarget = 500.0f;  // fully broadside within this; straight at it beyond twice it
  CombatDecisionInfo decisionInfo;
  engine::Handle<zeltra::Weapons> weapons;
  engine::Handle<zeltra::TriggerablesManager> triggerablesManager;
  engine::Handle<VehicleEngines3D> engines;
  engine::Handle<engine::Rigidbody> rBody;

  void onCreate() override {}
  // Needs the vehicle's weapons, trigger manager, engines and rigid body.
  bool Initialize(zeltra::Vehicle* v) override;
  // Also ends all weapon triggering.
  void StopBehaviour() override;
  // Declines only without a target (or an unbound ship); the run state is not consulted.
  bool BehaviourUpdate() override;
  void UpdateDecisionInfo();
  // The share of turrets aimed at the target (within range; 0 out of it), turning each toward it.
  float GetPrimaryFiringSolutionQuality();
  void UpdateFiring();
};

}  // namespace game::zeltra
