/*
 * Walks a rigid body along the ground under its capsule. The frame step turns the view and latches
 * a jump request; the physics step probes the ground first, then pushes, jumps, rests or sticks
 * according to the result. The ground flag and contact normal from that probe feed every later
 * decision in the step, and RotateView reads the flag between steps. onStart must run before
 * either step, because it fills the body and capsule handles they dereference.
 */
#include "game/player/controls/rigidbody_first_person_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

// The smallest positive float: "not exactly zero" for inputs and the time scale.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// Compared with a squared length, so inputs shorter than 0.00001 count as zero.
constexpr float kZeroInputSquared = 1e-10f;
constexpr float kGroundedDrag = 5.0f;
constexpr float kSleepSpeed = 1.0f;
constexpr float kMaxStickSlope = 85.0f;

}  // namespace

// Keys must be in ascending order of time, since the first key at or past the time ends the
// search. With the default slope keys, 45 degrees lies halfway between (0, 1) and (90, 0): s =
// 0.5, the blend is 0.75 - 0.25 = 0.5, and the result is 0.5.
float SlopeCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    return a.value + (b.value - a.value) * (3.0f * s * s - 2.0f * s * s * s);
  }
  return keys.back().value;
}

void MovementSettings::UpdateDesiredTargetSpeed(Vec2 input) {
  if (glm::dot(input, input) < kZeroInputSquared) return;
  if (input.x > 0.0f || input.x < 0.0f) CurrentTargetSpeed = StrafeSpeed;
  if (input.y < 0.0f) CurrentTargetSpeed = BackwardSpeed;
  if (input.y > 0.0f) CurrentTargetSpeed = ForwardSpeed;
}

Vec3 RigidbodyFirstPersonController::Velocity() const {
  const engine::Rigidbody* body = m_RigidBody.get();
  return body != nullptr ? body->velocity() : Vec3(0.0f);
}

void RigidbodyFirstPersonController::onStart() {
  m_RigidBody = engine::Handle<engine::Rigidbody>(object().getComponent<engine::Rigidbody>());
  m_RigidBody.setLabel("rigid body of the player");
  m_Capsule = engine::Handle<engine::CapsuleCollider>(object().getComponent<engine::CapsuleCollider>());
  m_Capsule.setLabel("capsule of the player");
  mouseLook.Init(object(), cam->object());
}

void RigidbodyFirstPersonController::onFrame() {
  RotateView();
  // The held button, not a press: holding it keeps asking for jumps.
  if (JumpAxis && !m_Jump) m_Jump = true;
}

void RigidbodyFirstPersonController::RotateView() {
  if (std::abs(time().timeScale) < kEpsilon) return;
  const float oldYaw = object().eulerAngles().y;
  mouseLook.LookRotation(object(), cam->object(), time().deltaTime, engine().system<engine::Input>());
  // A yaw that wraps from 359 to 1 gives -358, which rotates the velocity exactly as 2 degrees
  // would, so no wrapping is needed.
  const float turned = object().eulerAngles().y - oldYaw;
  // No turn, no write: writing the velocity would wake a player who has come to rest.
  if ((m_IsGrounded || advancedSettings.airControl) && turned != 0.0f) {
    // Keep moving the way the player now faces.
    engine::Rigidbody& body = *m_RigidBody;
    body.setVelocity(engine::angleAxis(turned, engine::kUp) * body.velocity());
  }
}

Vec2 RigidbodyFirstPersonController::GetInput() {
  // Has to run before onPhysicsStep uses CurrentTargetSpeed, or the push would follow the previous
  // input's speed.
  movementSettings.UpdateDesiredTargetSpeed(RunAxis);
  return RunAxis;
}

float RigidbodyFirstPersonController::SlopeMultiplier() const {
  return movementSettings.SlopeCurveModifier.Evaluate(angleBetween(m_GroundContactNormal, engine::kUp));
}

std::optional<engine::RaycastHit> RigidbodyFirstPersonController::probeDown(float reach) const {
  const engine::PhysicsWorld* world = engine::physicsOf(*this);
  if (world == nullptr) return std::nullopt;
  const engine::CapsuleCollider& capsule = *m_Capsule;
  const float radius = capsule.radius() * (1.0f - advancedSettings.shellOffset);
  // The first term takes the sphere from the capsule's middle to its lower cap. A height of 2,
  // radius of 0.5 and reach of 0.01 give 0.51. shellOffset narrows the sphere, so that it catches
  // less on walls beside the player.
  const float distance = (capsule.height() / 2.0f - capsule.radius()) + reach;
  const engine::Rigidbody* self = m_RigidBody.get();
  // The probe starts inside the body's own capsule: the query leaves the body out from the start.
  for (const engine::RaycastHit& hit : world->sphereCastAll(
           object().position(), radius, -engine::kUp, distance,
           {.mask = engine::kAllLayers, .triggers = engine::TriggerHits::Ignore, .ignoredBody = self})) {
    if (self != nullptr && hit.rigidbody.get() == self) continue;
    return hit;
  }
  return std::nullopt;
}

void RigidbodyFirstPersonController::GroundCheck() {
  m_PreviouslyGrounded = m_IsGrounded;
  if (const auto hit = probeDown(advancedSettings.groundCheckDistance)) {
    m_IsGrounded = true;
    m_GroundContactNormal = hit->normal;
  } else {
    m_IsGrounded = false;
    // In the air the normal falls back to up, so the push stays level and the slope multiplier is
    // that of flat ground.
    m_GroundContactNormal = engine::kUp;
  }
  // A jump ends on the change from air to ground, not on ground contact alone, because the probe
  // may still reach the floor just after takeoff.
  if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

void RigidbodyFirstPersonController::StickToGroundHelper() {
  const auto hit = probeDown(advancedSettings.stickToGroundHelperDistance);
  // Near-vertical hits are ignored. Otherwise the velocity is bent along the surface: (6, 0, 0)
  // over a 45 degree downhill becomes (3, -3, 0), so the player follows the slope instead of
  // flying off it.
  if (!hit || std::abs(angleBetween(hit->normal, engine::kUp)) >= kMaxStickSlope) return;
  engine::Rigidbody& body = *m_RigidBody;
  body.setVelocity(projectOnPlane(body.velocity(), hit->normal));
}

void RigidbodyFirstPersonController::onPhysicsStep() {
  GroundCheck();
  const Vec2 input = GetInput();
  engine::Rigidbody& body = *m_RigidBody;

  const bool moving = std::abs(input.x) > kEpsilon || std::abs(input.y) > kEpsilon;
  if (moving && (advancedSettings.airControl || m_IsGrounded)) {
    const engine::SceneObject& view = cam->object();
    Vec3 desired = view.forward() * input.y + view.right() * input.x;
    // Projecting before normalizing keeps the push along the ground at full strength even when the
    // camera looks up or down.
    desired = normalizedOrZero(projectOnPlane(desired, m_GroundContactNormal)) *
              movementSettings.CurrentTargetSpeed;
    const Vec3 velocity = body.velocity();
    const float target = movementSettings.CurrentTargetSpeed;
    // Only below the target speed: drag brings it back down from above.
    if (glm::dot(velocity, velocity) < target * target) {
      body.addForce(desired * SlopeMultiplier(), engine::ForceMode::Impulse);
    }
  }

  if (m_IsGrounded) {
    body.setDrag(kGroundedDrag);
    if (m_Jump) {
      // Ground drag would damp the jump, and leftover vertical speed would change its height, so
      // both are cleared before the impulse.
      body.setDrag(0.0f);
      const Vec3 velocity = body.velocity();
      body.setVelocity({velocity.x, 0.0f, velocity.z});
      body.addForce({0.0f, movementSettings.JumpForce, 0.0f}, engine::ForceMode::Impulse);
      m_Jumping = true;
    } else if (!m_Jumping && !moving && glm::length(body.velocity()) < kSleepSpeed) {
      body.sleep();  // standing still: no sliding down slopes
    }
  } else {
    body.setDrag(0.0f);
    // Only the first airborne step after walking off the ground tries to stick; m_Jumping keeps a
    // real jump from being pulled back.
    if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
  }
  // Cleared even when unused, so a request made in the air does not linger until landing unless
  // the button is still held.
  m_Jump = false;
}

}  // namespace game
