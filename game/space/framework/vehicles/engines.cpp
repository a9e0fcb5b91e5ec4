/*
 * Stores what the pilot asks for and turns it into force and torque on a rigid body. The setters
 * clamp and keep the inputs, the frame update charges for boost, and the physics step applies
 * whatever is stored at that moment. Inputs stay in force until replaced or cleared, so they need
 * not be sent again for each step.
 */
#include "game/space/framework/vehicles/engines.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

engine::Vec3 clampEach(engine::Vec3 v, engine::Vec3 lo, engine::Vec3 hi) {
  return glm::clamp(v, lo, hi);
}

}  // namespace

void Engines::onCreate() {
  if (Vehicle* vehicle = object().getComponentInParent<Vehicle>()) {
    vehicle->onExitedAll.subscribe(*this, [this] { ClearInputs(); });
  }
}

void Engines::SetSteeringInputs(engine::Vec3 inputs) {
  // Disabling the controls blocks new values but keeps the stored ones, which go on driving the
  // ship until ClearInputs.
  if (controlsDisabled) return;
  steeringInputs = clampEach(inputs, engine::Vec3(-1.0f), engine::Vec3(1.0f));
}

void Engines::SetMovementInputs(engine::Vec3 inputs) {
  if (controlsDisabled) return;
  movementInputs = clampEach(inputs, minMovementInputs, maxMovementInputs);
}

void Engines::SetBoostInputs(engine::Vec3 inputs) {
  if (controlsDisabled) return;
  boostInputs = clampEach(inputs, engine::Vec3(-1.0f), engine::Vec3(1.0f));
}

void Engines::ClearInputs() {
  steeringInputs = movementInputs = boostInputs = engine::Vec3(0.0f);
}

void VehicleEngines3D::onCreate() {
  Engines::onCreate();
  *body_ = engine::Handle<engine::Rigidbody>(object().getComponentInParent<engine::Rigidbody>());
}

// With no handlers this is true, so boost is then free.
bool VehicleEngines3D::boostAffordable() const {
  return std::all_of(boostResourceHandlers.begin(), boostResourceHandlers.end(),
                     [](const ResourceHandler& h) { return h.Ready(1); });
}

void VehicleEngines3D::SetBoostInputs(engine::Vec3 inputs) {
  // Passing zero on, and not just returning, also ends a boost that is already held.
  Engines::SetBoostInputs(boostAffordable() ? inputs : engine::Vec3(0.0f));
}

void VehicleEngines3D::onFrame() {
  if (boostInputs == engine::Vec3(0.0f)) return;
  if (!boostAffordable()) {
    boostInputs = engine::Vec3(0.0f);
    return;
  }
  // Charged only after all handlers proved ready, so none pays for a boost that another one
  // refuses.
  for (ResourceHandler& handler : boostResourceHandlers) handler.Implement(1);
}

void VehicleEngines3D::onPhysicsStep() {
  engine::Rigidbody* body = Body();
  if (body == nullptr || body->isKinematic()) return;
  const float step = time().deltaTime;
  const engine::Quat toWorld = body->object().rotation();
  const engine::Quat toLocal = glm::inverse(toWorld);
  const engine::Vec3 velocity = toLocal * body->velocity();
  const engine::Vec3 spin = toLocal * body->angularVelocity();
  const engine::Vec3 inertia = body->inertia();

  engine::Vec3 thrust(0.0f);
  engine::Vec3 turn(0.0f);
  if (enginesActivated) {
    thrust = maxMovementForces * movementInputs + maxBoostForces * boostInputs;
    // The default yaw of 180 degrees per second squared becomes about 3.14 radians; against a drag
    // of 3 the turn settles at 60 degrees per second.
    turn = inertia * glm::radians(maxSteeringAccelerations) * steeringInputs;
  }
  // No drag takes away more than the motion in one step, whatever the scene sets.
  const engine::Vec3 mostDrag(step > 0.0f ? 1.0f / step : 0.0f);
  // At a step of 0.02 seconds the cap is 50, which cancels the present speed in one step; a
  // negative drag counts as zero.
  const engine::Vec3 linearDrag = glm::min(glm::max(movementDrag, engine::Vec3(0.0f)), mostDrag);
  const engine::Vec3 angularDrag = glm::min(glm::max(steeringDrag, engine::Vec3(0.0f)), mostDrag);

  // Drag applies even with the engines off, so the ship still slows down.
  body->addForce(toWorld * (thrust - body->mass() * linearDrag * velocity));
  body->addTorque(toWorld * (turn - inertia * angularDrag * spin));
}

}  // namespace game::zeltra
