#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/shared/curve.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

class HUDCursor;
class VehicleEngines3D;

enum class MouseSteeringType {
  ScreenPosition = 0,  // the pointer pushes a reticle about and its offset from the centre steers
  DeltaPosition = 1,   // each frame's pointer motion steers and the reticle stays centred
};

// The spacefighter's desktop controls: mouse (reticle or raw motion) or keyboard steering, a throttle
// ramped by keys or read from an axis, strafing, boost on a key and a roll that levels the wings once the
// player has left the roll alone for half a second. Steering is pitch x, yaw y, roll z in -1..1; movement
// is strafe x, strafe y, throttle z.
class PlayerSpaceVehicleFlightControls
    : public engine::ComponentOf<PlayerSpaceVehicleFlightControls, VehicleInput>,
      public BindingSource {
 public:
  static constexpr const char* kGroup = "Flight Controls";

  bool linkYawAndRoll = false;  // the horizontal input rolls, and the yaw follows the roll
  float yawRollRatio = 1.0f;
  bool autoRollEnabled = false;
  float autoRollStrength = 0.04f;  // roll input per degree of bank
  float maxAutoRoll = 0.2f;
  float lastRollTime = 0.0f;  // game time of the last roll input above 0.0001
  bool mouseSteeringEnabled = true;
  MouseSteeringType mouseSteeringType = MouseSteeringType::ScreenPosition;
  std::string mouseDeltaXAxisName = "Mouse X";
  std::string mouseDeltaYAxisName = "Mouse Y";
  bool mouseVerticalInverted = false;
  bool mouseHorizontalInverted = false;
  float mouseDeadRadius = 0.0f;                 // screen heights
  float maxReticleDistanceFromCenter = 0.475f;  // screen heights
  float reticleMovementSpeed = 20.0f;           // pixels per unit of pointer axis
  Curve mousePositionInputCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  float mouseDeltaPositionSensitivity = 0.75f;
  Curve mouseDeltaPositionInputCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  bool keyboardVerticalInverted = false;
  bool keyboardSteeringEnabled = false;  // used while mouse steering is off
  CustomInput pitchAxisInput{kGroup, "Pitch", std::string("Vertical")};
  CustomInput yawAxisInput{kGroup, "Yaw", std::string("Horizontal")};
  CustomInput rollAxisInput{kGroup, "Roll", std::string("Roll")};
  CustomInput throttleUpInput{kGroup, "Throttle Up", engine::Key::Z};
  CustomInput throttleDownInput{kGroup, "Throttle Down", engine::Key::X};
  float throttleSensitivity = 1.0f;  // per second while a throttle key is held
  bool setThrottle = false;          // the throttle follows throttleAxisInput instead of the keys
  CustomInput throttleAxisInput{kGroup, "Move Forward/Backward", std::string("Vertical")};
  CustomInput strafeVerticalInput{kGroup, "Strafe Vertical", std::string("Strafe Vertical")};
  CustomInput strafeHorizontalInput{kGroup, "Strafe Horizontal", std::string("Strafe Horizontal")};
  engine::Vec3 steeringInputs{0.0f};
  engine::Vec3 movementInputs{0.0f};
  engine::Vec3 boostInputs{0.0f};
  bool steeringEnabled = true;
  bool movementEnabled = true;
  CustomInput boostInput{kGroup, "Boost", engine::Key::Tab};
  engine::Vec3 reticuleViewportPosition{0.5f, 0.5f, 0.0f};  // 0..1 across the screen; z stays 0
  // The vehicle's own when it carries one; otherwise the one the scene gives (a HUD on a screen canvas
  // lives outside the ship).
  engine::Handle<HUDCursor> hudCursor;

  MouseSteeringType MouseSteering() const { return mouseSteeringType; }
  void SetMouseSteering(MouseSteeringType type) { mouseSteeringType = type; }
  VehicleEngines3D* SpaceVehicleEngines() const;
  HUDCursor* Cursor() const;

  // Leaves the engines with no steering, movement or boost.
  void DisableInput() override;
  void InputUpdate() override;
  using VehicleInput::Initialize;
  // Needs the vehicle's engines; takes its HUD cursor when it has one.
  bool Initialize(Vehicle& vehicle) override;

  virtual void SetMouseInputEnabled(bool setEnabled) { mouseSteeringEnabled = setEnabled; }
  virtual void EnableSteering() { steeringEnabled = true; }
  virtual void DisableSteering(bool clearCurrentValues);
  virtual void EnableMovement() { movementEnabled = true; }
  virtual void DisableMovement(bool clearCurrentValues);
  virtual void MouseSteeringUpdate();
  virtual void KeyboardSteeringUpdate();
  virtual void MovementUpdate();

  void Pitch(float amount);
  void Yaw(float amount);
  void Roll(float amount);
  void SetBoost(float amount);
  void UpdateReticulePosition(engine::Vec3 mouseDelta);
  void AutoRoll();

  void ListBindings(std::vector<const CustomInput*>& bindings) const override;

 private:
  float namedAxis(const std::string& name) const;
  // The screen's width over its height, and the reticle's offset from the centre in screen heights.
  float aspect() const;
  engine::Vec3 reticleOffset() const;
  // Pitch from the vertical value, and roll and yaw from the horizontal one, linked or not.
  void steer(float horizontal, float vertical, float rollValue);

  engine::Handle<VehicleEngines3D> spaceVehicleEngines;
};

}  // namespace game::zeltra
