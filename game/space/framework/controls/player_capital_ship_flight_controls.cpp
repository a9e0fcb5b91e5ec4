#include "game/space/framework/controls/player_capital_ship_flight_controls.h"

#include <optional>

#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/ai/maneuvring.h"
#include "game/space/framework/controls/flight_input_steps.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

using engine::Vec3;
using Axis = PIDController3D::Axis;

// No pitch and no bank to aim for: what the controller outputs on those axes brings the hull back level.
constexpr Vec3 kLevelOnly{0.0f, 360.0f, 0.0f};

}  // namespace

bool PlayerCapitalShipFlightControls::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  engines = engine::Handle<VehicleEngines3D>(vehicle.object().getComponentInChildren<VehicleEngines3D>());
  return reportInitialization(static_cast<bool>(engines), "VehicleEngines3D");
}

void PlayerCapitalShipFlightControls::SetControlValues() {
  if (!engines) return;  // gone with its ship since it was bound
  VehicleEngines3D& shipEngines = *engines;
  const engine::SceneObject& ship = shipEngines.object();
  const engine::Input* in = input();
  const Vec3 forward = ship.forward();
  const Vec3 flat = normalizedOrZero({forward.x, 0.0f, forward.z});
  PIDController3D& steering = shipPIDController.steeringPIDController;
  // A point dead ahead on the level: only the levelling of the turn is wanted, not its yaw.
  Maneuvring::TurnToward(ship, ship.position() + flat, kLevelOnly, steering);
  const float pitch = steering.GetControlValue(Axis::X);
  const float roll = steering.GetControlValue(Axis::Z);
  const float turn = yawInput.FloatValue(in);

  const float throttle = rampedThrottle(shipEngines.MovementInputs().z, throttleUpInput, throttleDownInput,
                                        throttleSensitivity, time().deltaTime, in);
  shipEngines.SetMovementInputs(
      {strafeHorizontalInput.FloatValue(in), strafeVerticalInput.FloatValue(in), throttle});
  if (const std::optional<float> boost = boostEdge(boostInput, in))
    shipEngines.SetBoostInputs({0.0f, 0.0f, *boost});
  shipEngines.SetSteeringInputs({pitch, -turn, roll});
}

void PlayerCapitalShipFlightControls::ListBindings(std::vector<const CustomInput*>& bindings) const {
  for (const CustomInput* b : {&yawInput, &throttleUpInput, &throttleDownInput, &strafeVerticalInput,
                               &strafeHorizontalInput, &boostInput})
    bindings.push_back(b);
}

VehicleEngines3D* PlayerCapitalShipFlightControls::Engines() const {
  return engines.get();
}

}  // namespace game::zeltra
