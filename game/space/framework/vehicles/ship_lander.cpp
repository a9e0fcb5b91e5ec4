/*
 * Moves a ship between landed and flying as a small state machine. Land and Launch record a start
 * and an end pose and enter a moving state; onPhysicsStep blends between the poses and enters the
 * resting state on arrival. Each change goes through SetState, which restarts the clock the blend
 * is measured from and raises the state's event.
 */
#include "game/space/framework/vehicles/ship_lander.h"

#include <optional>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game::zeltra {

void ShipLander::onCreate() {
  body_ = engine::Handle<engine::Rigidbody>(object().getComponentInParent<engine::Rigidbody>());
}

engine::SceneObject& ShipLander::ship() const {
  // With a body above the lander, the body's whole object moves, not just the part the lander sits
  // on.
  const engine::Rigidbody* body = body_.get();
  return body != nullptr ? body->object() : object();
}

Event<>& ShipLander::arrivalEvent(ShipLanderState state) {
  switch (state) {
    case ShipLanderState::Landed:
      return onShipLanded;
    case ShipLanderState::Launched:
      return onShipLaunched;
    case ShipLanderState::Landing:
      return onShipLanding;
    case ShipLanderState::Launching:
      break;
  }
  return onShipLaunching;
}

void ShipLander::SetState(ShipLanderState newState) {
  // Only a flying ship's body is left to the simulation.
  if (engine::Rigidbody* body = body_.get()) body->setKinematic(newState != ShipLanderState::Launched);
  currentState = newState;
  currentStateStartTime = time().now();
  arrivalEvent(newState).raise();
}

void ShipLander::onPhysicsStep() {
  const bool landing = currentState == ShipLanderState::Landing;
  if (!landing && currentState != ShipLanderState::Launching) return;
  const float duration = landing ? landTime : launchTime;
  // A move of no length (or a negative one) ends at once rather than dividing by it.
  const float t = duration > 0.0f ? (time().now() - currentStateStartTime) / duration : 1.0f;
  engine::SceneObject& moved = ship();
  if (t >= 1.0f) {
    // The end pose is written exactly, whatever the curve's last value, and before SetState hands
    // a launched body back to the simulation.
    moved.setPosition(endPos);
    moved.setRotation(endRot);
    SetState(landing ? ShipLanderState::Landed : ShipLanderState::Launched);
    return;
  }
  // 1.5 s into a 3 s move t is 0.5, which the default curve's end points map halfway if it is
  // linear between them.
  const float progress = (landing ? landCurve : launchCurve).Evaluate(t);
  moved.setPosition(startPos * (1.0f - progress) + endPos * progress);
  moved.setRotation(glm::slerp(startRot, endRot, progress));
}

bool ShipLander::CheckCanLand(engine::RaycastHit& hit) const {
  const engine::PhysicsWorld* world = engine::physicsOf(*this);
  if (world == nullptr) return false;
  const engine::SceneObject& self = ship();
  const engine::Ray down{self.position(), normalizedOrZero(-self.up())};
  const std::optional<engine::RaycastHit> found =
      world->raycast(down, minCanLandHeight, {.mask = groundMask, .ignoredBody = body_.get()});
  if (!found) return false;
  // `hit` is written only on success; a miss leaves the caller's value as it was.
  hit = *found;
  return true;
}

bool ShipLander::CheckCanLand() const {
  engine::RaycastHit hit;
  return currentState != ShipLanderState::Landed && CheckCanLand(hit);
}

void ShipLander::Land() {
  engine::RaycastHit hit;
  if (currentState != ShipLanderState::Launched || !CheckCanLand(hit)) return;
  const engine::SceneObject& self = ship();
  startPos = self.position();
  // Measured along the ground's normal: flat ground at height 10 with a landedHeight of 2.5 puts
  // the ship at 12.5.
  endPos = hit.point + hit.normal * landedHeight;
  startRot = self.rotation();
  // Flattening the forward direction onto the ground keeps the heading while the normal becomes
  // the ship's up.
  endRot = engine::lookRotation(normalizedOrZero(projectOnPlane(self.forward(), hit.normal)), hit.normal);
  SetState(ShipLanderState::Landing);
}

void ShipLander::Launch() {
  if (currentState != ShipLanderState::Landed) return;
  const engine::SceneObject& self = ship();
  startPos = self.position();
  // A landed ship already stands landedHeight above the ground, so with the defaults it climbs 20
  // - 2.5 = 17.5.
  endPos = startPos + self.up() * (launchHeight - landedHeight);
  startRot = endRot = self.rotation();
  SetState(ShipLanderState::Launching);
}

}  // namespace game::zeltra
