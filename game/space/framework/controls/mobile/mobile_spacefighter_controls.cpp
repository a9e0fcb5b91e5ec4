/*
 * Turns touch input into steering, throttle, boost, fire and camera commands for a vehicle.
 * Initialize finds the engines and trigger manager under the vehicle, and InputUpdate then hands
 * the three stored input vectors to the engines together. The movement and boost setters only
 * store into those vectors, so their effect waits for the next update, while fire and camera calls
 * go straight through. Handles are checked before use, because the objects behind them can go
 * away.
 */
#include "game/space/framework/controls/mobile/mobile_spacefighter_controls.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"
#include "game/space/framework/controls/mobile/touch_axes.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/triggerables_manager.h"

namespace game::zeltra {

namespace {

constexpr float kLoopVolumePerThrottle = 1.0f / 3.0f;

float signFor(bool inverted) {
  return inverted ? -1.0f : 1.0f;
}

}  // namespace

engine::Handle<engine::SoundSource> MobileSpacefighterControls::SkarvelLoop;

void MobileSpacefighterControls::onStart() {
  engine::SceneObject* loop = scene().findAny(kEngineLoopObject);
  // With no such object the handle is built from null, and SetForwardMovementInput then skips the
  // volume.
  SkarvelLoop = engine::Handle<engine::SoundSource>(
      loop != nullptr ? loop->getComponent<engine::SoundSource>() : nullptr);
}

void MobileSpacefighterControls::onEnable() {
  if (initialized) showVehicleThrottle();
}

bool MobileSpacefighterControls::Initialize(Vehicle& vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  engines = engine::Handle<VehicleEngines3D>(vehicle.object().getComponentInChildren<VehicleEngines3D>());
  triggerablesManager =
      engine::Handle<TriggerablesManager>(vehicle.object().getComponentInChildren<TriggerablesManager>());
  if (!engines) return reportInitialization(false, "VehicleEngines3D");
  // Called on success too, so both outcomes reach reportInitialization; the slider is touched only
  // once both components are found.
  if (!reportInitialization(static_cast<bool>(triggerablesManager), "TriggerablesManager")) return false;
  showVehicleThrottle();
  return true;
}

void MobileSpacefighterControls::showVehicleThrottle() {
  engine::Slider* slider = throttleSlider.get();
  const VehicleEngines3D* bound = engines.get();
  if (initializeThrottleToVehicle && slider != nullptr && bound != nullptr) {
    // Taken from the engines so that the slider starts at the throttle in effect, not at its old
    // position.
    slider->setValue(bound->MovementInputs().z);
  }
}

float MobileSpacefighterControls::axis(std::string_view name) const {
  // A stick that feeds the name wins even when centred: its 0 is returned and the engine's input
  // is not consulted.
  if (const TouchAxes* sticks = touchAxes.get(); sticks != nullptr && sticks->HasAxis(name)) {
    return sticks->Axis(name);
  }
  const engine::Input* in = input();
  return in != nullptr ? in->axis(name) : 0.0f;
}

void MobileSpacefighterControls::InputUpdate() {
  // Pushing the stick up lifts the nose, which is a negative pitch.
  if (useAxisForPitch) steeringInputs.x = -(axis(pitchAxisName) * signFor(invertPitchAxis));
  if (useAxisForYaw) steeringInputs.y = axis(yawAxisName) * signFor(invertYawAxis);
  if (useAxisForRoll) steeringInputs.z = axis(rollAxisName) * signFor(invertRollAxis);
  // Runs after the roll is settled and replaces any yaw read above: a roll of 0.5 with a ratio of
  // 1 gives a yaw of 0.5.
  if (linkYawAndRoll) steeringInputs.y = steeringInputs.z * yawRollRatio;
  VehicleEngines3D* bound = engines.get();
  if (bound == nullptr) return;
  bound->SetSteeringInputs(steeringInputs);
  bound->SetMovementInputs(movementInputs);
  bound->SetBoostInputs(boostInputs);
}

void MobileSpacefighterControls::SetForwardMovementInput(float inputValue) {
  // The volume changes at once, but the throttle reaches the engines with the next InputUpdate.
  if (engine::SoundSource* loop = SkarvelLoop.get()) loop->volume = inputValue * kLoopVolumePerThrottle;
  movementInputs.z = inputValue;
}

void MobileSpacefighterControls::StartTriggeringAtIndex(int triggerIndex) {
  if (TriggerablesManager* triggers = triggerablesManager.get())
    triggers->StartTriggeringAtIndex(triggerIndex);
}

void MobileSpacefighterControls::StopTriggeringAtIndex(int triggerIndex) {
  if (TriggerablesManager* triggers = triggerablesManager.get())
    triggers->StopTriggeringAtIndex(triggerIndex);
}

void MobileSpacefighterControls::CycleCameraView(bool forward) {
  if (CameraEntity* camera = cameraEntity.get()) camera->CycleCameraView(forward);
}

VehicleEngines3D* MobileSpacefighterControls::Engines() const {
  return engines.get();
}

}  // namespace game::zeltra
