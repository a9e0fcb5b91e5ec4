#pragma once

#include <string>
#include <string_view>

#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/slider.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class CameraEntity;
class TouchAxes;
class TriggerablesManager;
class VehicleEngines3D;

// The spacefighter's touch controls. Steering reads named axes (the on-screen sticks' through TouchAxes
// where they feed the name, the engine's input otherwise); the throttle slider, boost, fire and camera
// buttons call the operations below, which store their values unclamped (the engines clamp them). The
// throttle also sets the engine-loop sound's volume to a third of it.
//
// Unlike other vehicle inputs it does not bind a starting vehicle at start: only a pilot entering the
// vehicle (SetVehicle) makes it work.
class MobileSpacefighterControls : public engine::ComponentOf<MobileSpacefighterControls, VehicleInput> {
 public:
  static constexpr const char* kEngineLoopObject = "SkarvelLoop";
  // The engine-loop sound, shared by every instance; found again by each start step.
  static engine::Handle<engine::SoundSource> SkarvelLoop;

  bool linkYawAndRoll = false;  // yaw follows the roll
  float yawRollRatio = 1.0f;
  bool useAxisForPitch = true;
  std::string pitchAxisName = "Vertical";
  bool invertPitchAxis = false;
  bool useAxisForYaw = true;
  std::string yawAxisName = "Horizontal";
  bool invertYawAxis = false;
  bool useAxisForRoll = false;
  std::string rollAxisName = "Horizontal";
  bool invertRollAxis = false;
  bool initializeThrottleToVehicle = true;  // the slider shows the vehicle's throttle when bound and enabled
  engine::Handle<engine::Slider> throttleSlider;
  engine::Handle<CameraEntity> cameraEntity;
  engine::Handle<TouchAxes> touchAxes;
  engine::Vec3 steeringInputs{0.0f};  // pitch, yaw, roll
  engine::Vec3 movementInputs{0.0f};  // strafe horizontal, strafe vertical, throttle
  engine::Vec3 boostInputs{0.0f};

  VehicleEngines3D* Engines() const;

  void onStart() override;
  void onEnable() override;
  using VehicleInput::Initialize;
  // Needs the vehicle's engines and its trigger manager.
  bool Initialize(Vehicle& vehicle) override;
  void InputUpdate() override;

  void Pitch(float pitchValue) { steeringInputs.x = pitchValue; }
  void Yaw(float yawValue) { steeringInputs.y = yawValue; }
  void Roll(float rollValue) { steeringInputs.z = rollValue; }
  void SetForwardMovementInput(float inputValue);
  void SetHorizontalMovementInput(float inputValue) { movementInputs.x = inputValue; }
  void SetVerticalMovementInput(float inputValue) { movementInputs.y = inputValue; }
  void SetForwardBoost(float boostValue) { boostInputs.z = boostValue; }
  void StartTriggeringAtIndex(int triggerIndex);
  void StopTriggeringAtIndex(int triggerIndex);
  void CycleCameraView(bool forward);

 private:
  float axis(std::string_view name) const;
  void showVehicleThrottle();

  engine::Handle<VehicleEngines3D> engines;
  engine::Handle<TriggerablesManager> triggerablesManager;
};

}  // namespace game::zeltra
