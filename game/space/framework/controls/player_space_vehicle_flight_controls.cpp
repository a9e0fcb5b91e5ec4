/*
 * Turns mouse, keyboard and axis input into steering, movement and boost for the engines found by
 * Initialize. Each InputUpdate moves the reticle, computes steering from mouse or keyboard, then
 * movement, and lets AutoRoll adjust the roll last. Steering and movement go through stored
 * vectors that are handed to the engines after each step; the throttle is read back from the
 * engines, so the key ramp builds on their current value. Without bound engines the update does
 * nothing.
 */
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/controls/flight_input_steps.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

using engine::Vec3;

constexpr std::string_view kComponentInitialized = " component successfully initialized.";
constexpr float kRollStamp = 0.0001f;   // a roll input above this counts as the player rolling
constexpr float kAutoRollPause = 0.5f;  // seconds without rolling before the wings are levelled
constexpr Vec3 kReticleCentre{0.5f, 0.5f, 0.0f};

float clampUnit(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

bool PlayerSpaceVehicleFlightControls::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  spaceVehicleEngines =
      engine::Handle<VehicleEngines3D>(vehicle.object().getComponentInChildren<VehicleEngines3D>());
  // A vehicle without its own cursor leaves the handle as it was, so one assigned by the scene
  // stays in use.
  if (HUDCursor* own = vehicle.object().getComponentInChildren<HUDCursor>())
    hudCursor = engine::Handle<HUDCursor>(own);
  return reportInitialization(static_cast<bool>(spaceVehicleEngines), "VehicleEngines3D",
                              kComponentInitialized);
}

void PlayerSpaceVehicleFlightControls::DisableInput() {
  VehicleInput::DisableInput();
  VehicleEngines3D* engines = spaceVehicleEngines.get();
  if (engines == nullptr) return;
  // The engines hold the last inputs given to them, so the zeros must be sent too; the next
  // throttle ramp then starts from 0.
  steeringInputs = movementInputs = boostInputs = Vec3(0.0f);
  engines->SetSteeringInputs(steeringInputs);
  engines->SetMovementInputs(movementInputs);
  engines->SetBoostInputs(boostInputs);
}

void PlayerSpaceVehicleFlightControls::DisableSteering(bool clearCurrentValues) {
  steeringEnabled = false;
  // Without clearing, the last pitch and yaw stay in force in the engines, since InputUpdate no
  // longer sends steeringInputs.
  if (!clearCurrentValues) return;
  steeringInputs = Vec3(0.0f);
  if (VehicleEngines3D* engines = spaceVehicleEngines.get()) engines->SetSteeringInputs(steeringInputs);
}

void PlayerSpaceVehicleFlightControls::DisableMovement(bool clearCurrentValues) {
  movementEnabled = false;
  if (!clearCurrentValues) return;
  // Boost is cleared along with movement because it is read in MovementUpdate, which InputUpdate
  // no longer calls to end it.
  movementInputs = boostInputs = Vec3(0.0f);
  if (VehicleEngines3D* engines = spaceVehicleEngines.get()) {
    engines->SetMovementInputs(movementInputs);
    engines->SetBoostInputs(boostInputs);
  }
}

void PlayerSpaceVehicleFlightControls::InputUpdate() {
  // Gone with its ship since it was bound: nothing to fly.
  if (!spaceVehicleEngines) return;
  VehicleEngines3D& engines = *spaceVehicleEngines;
  UpdateReticulePosition({reticleMovementSpeed * namedAxis(mouseDeltaXAxisName),
                          reticleMovementSpeed * namedAxis(mouseDeltaYAxisName), 0.0f});
  if (steeringEnabled) {
    // Mouse steering wins when both are enabled. With neither, the stored steeringInputs are sent
    // as they are, so values set through Pitch, Yaw and Roll still reach the engines.
    if (mouseSteeringEnabled) {
      MouseSteeringUpdate();
    } else if (keyboardSteeringEnabled) {
      KeyboardSteeringUpdate();
    }
    engines.SetSteeringInputs(steeringInputs);
  }
  if (movementEnabled) {
    MovementUpdate();
    engines.SetMovementInputs(movementInputs);
  }
  // Must follow SetSteeringInputs above, which would otherwise overwrite the levelling roll.
  if (autoRollEnabled) AutoRoll();
}

void PlayerSpaceVehicleFlightControls::Pitch(float amount) {
  steeringInputs.x = clampUnit(amount);
}

void PlayerSpaceVehicleFlightControls::Yaw(float amount) {
  steeringInputs.y = clampUnit(amount);
}

void PlayerSpaceVehicleFlightControls::Roll(float amount) {
  steeringInputs.z = clampUnit(amount);
  // Only a noticeable roll moves the stamp; with linked steering a turn counts as rolling too and
  // holds AutoRoll off.
  if (std::abs(amount) > kRollStamp) lastRollTime = time().now();
}

void PlayerSpaceVehicleFlightControls::SetBoost(float amount) {
  boostInputs = {0.0f, 0.0f, amount};
  if (VehicleEngines3D* engines = spaceVehicleEngines.get()) engines->SetBoostInputs(boostInputs);
}

float PlayerSpaceVehicleFlightControls::namedAxis(const std::string& name) const {
  const engine::Input* in = input();
  return in != nullptr ? in->axis(name) : 0.0f;
}

float PlayerSpaceVehicleFlightControls::aspect() const {
  const engine::Input* in = input();
  const engine::Vec2 screen = in != nullptr ? in->screenSize() : engine::kDefaultScreenSize;
  // A zero height would divide by zero, so the screen then counts as square.
  return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Vec3 PlayerSpaceVehicleFlightControls::reticleOffset() const {
  // Both axes end up in screen heights: on a 16:9 screen an x of 0.75 gives 0.25 * 1.78, about
  // 0.44.
  return {(reticuleViewportPosition.x - 0.5f) * aspect(), reticuleViewportPosition.y - 0.5f,
          reticuleViewportPosition.z};
}

void PlayerSpaceVehicleFlightControls::UpdateReticulePosition(Vec3 mouseDelta) {
  if (mouseSteeringType == MouseSteeringType::DeltaPosition) {
    reticuleViewportPosition = kReticleCentre;
    return;
  }
  if (mouseSteeringType != MouseSteeringType::ScreenPosition) return;
  const engine::Input* in = input();
  const engine::Vec2 screen = in != nullptr ? in->screenSize() : engine::kDefaultScreenSize;
  // The delta is in pixels: 20 on a screen 1920 wide moves the reticle by about 0.01.
  if (screen.x > 0.0f) reticuleViewportPosition.x += mouseDelta.x / screen.x;
  if (screen.y > 0.0f) reticuleViewportPosition.y += mouseDelta.y / screen.y;
  // Kept on a true circle on screen, so measured with the width scaled by the aspect.
  Vec3 offset = reticleOffset();
  if (glm::dot(offset, offset) > maxReticleDistanceFromCenter * maxReticleDistanceFromCenter) {
    offset = normalizedOrZero(offset) * maxReticleDistanceFromCenter;
  }
  // Undoes the aspect scaling: with a reach of 0.475 on a 16:9 screen the reticle goes at most
  // 0.267 sideways, to an x of 0.767.
  reticuleViewportPosition = {offset.x / aspect() + 0.5f, offset.y + 0.5f, offset.z};
}

void PlayerSpaceVehicleFlightControls::steer(float horizontal, float vertical, float rollValue) {
  Pitch(vertical);
  if (linkYawAndRoll) {
    // Roll is set first because yaw is derived from it. A horizontal 0.5 with a ratio of 1 gives a
    // roll of -0.5 and a yaw of 0.5; rollValue is ignored.
    Roll(-horizontal);
    Yaw(-steeringInputs.z * yawRollRatio);
  } else {
    Roll(rollValue);
    Yaw(horizontal);
  }
}

void PlayerSpaceVehicleFlightControls::MouseSteeringUpdate() {
  engine::Vec2 steering{0.0f};
  if (mouseSteeringType == MouseSteeringType::ScreenPosition) {
    const float distance = glm::length(reticleOffset());
    // With a reach of 0.475 and a dead radius of 0.075 the span is 0.4, so a distance of 0.275
    // evaluates the curve at 0.5; inside the dead radius it is evaluated at 0.
    const float span = maxReticleDistanceFromCenter - mouseDeadRadius;
    // A dead radius as wide as the reticle's reach leaves nothing to steer with.
    const float amount =
        span > 0.0f ? mousePositionInputCurve.Evaluate(std::max(distance - mouseDeadRadius, 0.0f) / span)
                    : 0.0f;
    const Vec3 direction = normalizedOrZero(reticuleViewportPosition - kReticleCentre);
    steering = amount * engine::Vec2(direction);
  } else if (mouseSteeringType == MouseSteeringType::DeltaPosition) {
    const Vec3 delta{mouseDeltaPositionSensitivity * namedAxis(mouseDeltaXAxisName),
                     mouseDeltaPositionSensitivity * namedAxis(mouseDeltaYAxisName), 0.0f};
    // Length and direction are split so that the curve shapes the strength of the motion without
    // bending its direction.
    const float amount = std::clamp(mouseDeltaPositionInputCurve.Evaluate(glm::length(delta)), 0.0f, 1.0f);
    steering = amount * engine::Vec2(normalizedOrZero(delta));
  }
  if (mouseHorizontalInverted) steering.x = -steering.x;
  if (mouseVerticalInverted) steering.y = -steering.y;
  // Pushing the reticle up lifts the nose, which is a negative pitch.
  steer(steering.x, -steering.y, rollAxisInput.FloatValue(input()));
  if (HUDCursor* cursor = hudCursor.get()) cursor->SetViewportPosition(reticuleViewportPosition);
}

void PlayerSpaceVehicleFlightControls::KeyboardSteeringUpdate() {
  const engine::Input* in = input();
  const float pitch = pitchAxisInput.FloatValue(in) * (keyboardVerticalInverted ? -1.0f : 1.0f);
  steer(yawAxisInput.FloatValue(in), pitch, rollAxisInput.FloatValue(in));
}

void PlayerSpaceVehicleFlightControls::MovementUpdate() {
  const engine::Input* in = input();
  // Starts from the engines' own inputs, so the throttle carries on from a value set elsewhere.
  if (const VehicleEngines3D* engines = spaceVehicleEngines.get()) movementInputs = engines->MovementInputs();
  movementInputs.z = setThrottle ? throttleAxisInput.FloatValue(in)
                                 : rampedThrottle(movementInputs.z, throttleUpInput, throttleDownInput,
                                                  throttleSensitivity, time().deltaTime, in);
  movementInputs.x = strafeHorizontalInput.FloatValue(in);
  movementInputs.y = strafeVerticalInput.FloatValue(in);
  if (const std::optional<float> boost = boostEdge(boostInput, in)) SetBoost(*boost);
}

void PlayerSpaceVehicleFlightControls::AutoRoll() {
  if (time().now() - lastRollTime < kAutoRollPause || !spaceVehicleEngines) return;
  VehicleEngines3D& engines = *spaceVehicleEngines;
  const engine::SceneObject& ship = engines.object();
  const Vec3 forward = ship.forward();
  const Vec3 flat = normalizedOrZero({forward.x, 0.0f, forward.z});
  const Vec3 horizonRight = glm::cross(engine::kUp, flat);
  const float angle = angleBetween(horizonRight, ship.right());
  // The angle alone has no side, so the lean of the ship's up picks the sign. Up leaning 10
  // degrees towards horizonRight gives -10, hence 0.2 * 0.4 = 0.08 of roll in level flight with
  // the default settings; from 25 degrees on it stays at 0.2.
  const float signedAngle = glm::dot(horizonRight, ship.up()) > 0.0f ? -angle : angle;
  // Faded out as the nose points straight up or down, where there is no horizon to level against.
  const float roll = maxAutoRoll * clampUnit(-signedAngle * autoRollStrength) *
                     (1.0f - std::abs(glm::dot(forward, engine::kUp)));
  // Only the roll is replaced; the engines' current pitch and yaw are kept, and steeringInputs
  // itself does not change.
  const Vec3 current = engines.SteeringInputs();
  engines.SetSteeringInputs({current.x, current.y, roll});
}

void PlayerSpaceVehicleFlightControls::ListBindings(std::vector<const CustomInput*>& bindings) const {
  // Every binding field, in use or not: the throttle's keys and its axis both.
  bindings.insert(bindings.end(),
                  {&pitchAxisInput, &yawAxisInput, &rollAxisInput, &throttleUpInput, &throttleDownInput,
                   &throttleAxisInput, &strafeVerticalInput, &strafeHorizontalInput, &boostInput});
}

VehicleEngines3D* PlayerSpaceVehicleFlightControls::SpaceVehicleEngines() const {
  return spaceVehicleEngines.get();
}

HUDCursor* PlayerSpaceVehicleFlightControls::Cursor() const {
  return hudCursor.get();
}

}  // namespace game::zeltra
