#pragma once

#include <optional>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/player/controls/mouse_look.h"

namespace game {

// Push multiplier by ground slope: a cubic Hermite through (angle in degrees, multiplier) keys with flat
// tangents, held at the end values outside the keys.
struct SlopeCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;

  float Evaluate(float time) const;
};

struct MovementSettings {
  float ForwardSpeed = 8.0f;
  float BackwardSpeed = 4.0f;
  float StrafeSpeed = 4.0f;
  float JumpForce = 30.0f;
  SlopeCurve SlopeCurveModifier{{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}}};
  float CurrentTargetSpeed = 8.0f;

  // A zero input keeps the last speed; otherwise the later tests win, so a forward diagonal walks at
  // ForwardSpeed and a backward one at BackwardSpeed.
  void UpdateDesiredTargetSpeed(engine::Vec2 input);
};

struct AdvancedSettings {
  float groundCheckDistance = 0.01f;
  float stickToGroundHelperDistance = 0.5f;
  bool airControl = false;
  float shellOffset = 0.0f;
};

// The player of the gate worlds: a walker on a rigid body and capsule, steered only through RunAxis,
// JumpAxis and mouseLook.LookAxis, which ManageControler writes every frame from the on-screen controls.
// It turns the whole body about the vertical axis and pitches only the camera.
class RigidbodyFirstPersonController : public engine::ComponentOf<RigidbodyFirstPersonController> {
 public:
  engine::Handle<engine::Camera> cam;  // set in the scene
  MovementSettings movementSettings;
  MouseLook mouseLook;
  AdvancedSettings advancedSettings;

  engine::Handle<engine::Rigidbody> m_RigidBody;
  engine::Handle<engine::CapsuleCollider> m_Capsule;
  engine::Vec3 m_GroundContactNormal{0.0f};
  bool m_Jump = false;
  bool m_PreviouslyGrounded = false;
  bool m_Jumping = false;
  bool m_IsGrounded = false;

  engine::Vec2 RunAxis{0.0f};
  bool JumpAxis = false;

  engine::Vec3 Velocity() const;
  bool Grounded() const { return m_IsGrounded; }
  bool Jumping() const { return m_Jumping; }
  bool Running() const { return false; }

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  engine::Vec2 GetInput();
  float SlopeMultiplier() const;
  void RotateView();
  void GroundCheck();
  void StickToGroundHelper();
  // The nearest solid hit of a sphere cast straight down from the player over `reach`, the player's own
  // body left out (the probe starts inside its capsule).
  std::optional<engine::RaycastHit> probeDown(float reach) const;
};

}  // namespace game
