/*
 * Creates or adopts a pilot and a vehicle, puts one in the other, and brings the same pair back on
 * later spawns. The warp variant adds an entrance: the ship is held kinematic at a start point
 * with the pilot's input off, slid to an end point by a routine that runs on physics steps, then
 * released. Create comes before everything else and takes effect once; FinishAnimation is the
 * common end, reached by the slide running out or by FinishSpawn cutting it short.
 */
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {

namespace {
engine::Rigidbody* bodyOf(const engine::Handle<Vehicle>& vehicle) {
  Vehicle* v = vehicle.get();
  return v != nullptr ? v->object().getComponent<engine::Rigidbody>() : nullptr;
}
}  // namespace

void PilotedVehicleSpawn::onStart() {
  if (createOnStart) Create();
}

template <class T>
engine::Handle<T> PilotedVehicleSpawn::createOrAdopt(const engine::Handle<T>& reference, bool instantiate) {
  // Adopting hands back the scene's own object where it stands; a copy is made under the spawner
  // and takes its exact position and rotation.
  if (!instantiate) return reference;
  engine::SceneObject& copy = scene().instantiate(reference->object(), &object());
  copy.setLocalPosition(engine::Vec3(0.0f));
  copy.setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  return engine::Handle<T>(copy.getComponent<T>());
}

void PilotedVehicleSpawn::Create() {
  if (created) return;
  // Without both there is nothing to spawn: said once, and the spawn stays uncreated.
  if (pilotReference.empty() || vehicleReference.empty()) {
    log().errorOnce(typeName() + " on \"" + object().name() + "\": no pilot or vehicle to spawn");
    return;
  }
  spawnedPilot = createOrAdopt(pilotReference, instantiatePilot);
  spawnedVehicle = createOrAdopt(vehicleReference, instantiateVehicle);
  if (enterVehicleOnCreated) spawnedPilot->EnterVehicle(spawnedVehicle.get());
  // The created flag keeps this to one subscription; a second would raise onDestroyed twice for
  // one loss.
  spawnedVehicle->onDestroyed.subscribe(*this, [this] { OnVehicleDestroyed(); });
  created = true;
}

void PilotedVehicleSpawn::Spawn() {
  Create();
  // The first spawn uses the pair as created. Later ones reuse it, so a dead pilot and a destroyed
  // vehicle must be brought back first.
  if (spawned) ResetSpawn();
  spawned = true;
  onSpawned.raise();
}

void PilotedVehicleSpawn::ResetSpawn() {
  if (!spawned || !created) return;
  GameAgent& pilot = *spawnedPilot;
  Vehicle& vehicle = *spawnedVehicle;
  if (pilot.isDead) pilot.Revive();
  if (vehicle.Destroyed()) vehicle.Restore();
  pilot.EnterVehicle(&vehicle);
  // Clears the motion left from the previous life, which would otherwise carry on after the
  // respawn.
  if (engine::Rigidbody* body = bodyOf(spawnedVehicle)) {
    body->setVelocity(engine::Vec3(0.0f));
    body->setAngularVelocity(engine::Vec3(0.0f));
  }
  destroyed = false;
}

void PilotedVehicleSpawn::OnVehicleDestroyed() {
  destroyed = true;
  onDestroyed.raise();
}

void SpaceshipWarpSpawn::placeAtWarpStart() {
  Vehicle* vehicle = spawnedVehicle.get();
  engine::SceneObject* start = warpStart.get();
  if (vehicle == nullptr || start == nullptr) return;
  vehicle->object().setPosition(start->position());
  vehicle->object().setRotation(start->rotation());
  setKinematic(true);
}

void SpaceshipWarpSpawn::setKinematic(bool kinematic) {
  if (engine::Rigidbody* body = bodyOf(spawnedVehicle)) body->setKinematic(kinematic);
}

void SpaceshipWarpSpawn::Create() {
  // The base returns early once the pair exists, but the placing below still happens, so a
  // repeated call puts the ship back at the warp start.
  PilotedVehicleSpawn::Create();
  placeAtWarpStart();
}

void SpaceshipWarpSpawn::ResetSpawn() {
  PilotedVehicleSpawn::ResetSpawn();
  placeAtWarpStart();
}

void SpaceshipWarpSpawn::Spawn() {
  PilotedVehicleSpawn::Spawn();
  if (GameAgent* pilot = spawnedPilot.get()) {
    for (const engine::Handle<VehicleInput>& input : pilot->VehicleInputs()) {
      if (VehicleInput* i = input.get()) i->DisableInput();
    }
  }
  // A respawn during a slide must end the old routine, or two of them would move the same ship.
  if (sliding_) stopRoutine(slide_);
  // Forgets the last slide's position, so that a release before the new slide's first step does
  // not measure a speed from it.
  hasPreviousPosition_ = false;
  sliding_ = true;
  slide_ = startRoutine(WarpAnimation());
}

engine::Routine SpaceshipWarpSpawn::WarpAnimation() {
  Vehicle* vehicle = spawnedVehicle.get();
  engine::SceneObject* start = warpStart.get();
  if (vehicle == nullptr || start == nullptr) {
    sliding_ = false;
    co_return;
  }
  startPosition = start->position();
  startRotation = start->rotation();
  vehicle->object().setPosition(startPosition);
  vehicle->object().setRotation(startRotation);
  vehicle->object().setActive(true);
  co_await engine::nextFrame();

  setKinematic(true);
  onAnimationStarted.raise();
  previousPosition = spawnedVehicle->object().position();
  hasPreviousPosition_ = true;
  // The slide's clock runs by physics steps, as the ship's body moves: a frame's game time lies between
  // its steps, and a speed taken over one step must be measured over one step's time.
  double elapsed = 0.0;
  while (true) {
    // A slide of no length is over at once.
    const float amount =
        animationTime > 0.0f ? std::max(static_cast<float>(elapsed / animationTime), 0.0f) : 2.0f;
    // The amount goes on past 1 unclamped so that the last move is a whole step. Over 400 units in
    // 2 s with 0.03 s steps, step 66 stands at 396 and step 67 at 402: 6 units in 0.03 s is the
    // true 200 units per second, where stopping at 400 would give about 133.
    if (amount > 1.0f) {
      sliding_ = false;
      FinishAnimation(amount);
      spawned = true;
      co_return;
    }
    SetAnimationPosition(amount);
    // Stored before the wait, so at release it still holds the position one step back.
    if (Vehicle* v = spawnedVehicle.get()) previousPosition = v->object().position();
    co_await engine::nextPhysicsStep();
    elapsed += time().fixedDeltaTime;
  }
}

void SpaceshipWarpSpawn::SetAnimationPosition(float amount) {
  Vehicle* vehicle = spawnedVehicle.get();
  engine::SceneObject* end = warpEnd.get();
  if (vehicle == nullptr || end == nullptr) return;
  // The start was stored when the slide began while the end is read live, so moving the end point
  // bends the path. Amounts above 1 continue beyond it on the same line.
  vehicle->object().setPosition(end->position() * amount + startPosition * (1.0f - amount));
}

void SpaceshipWarpSpawn::FinishAnimation(float finishAmount) {
  Vehicle* vehicle = spawnedVehicle.get();
  if (vehicle != nullptr && enablePhysicsOnRelease) {
    engine::Rigidbody* body = bodyOf(spawnedVehicle);
    // Must precede the velocity set below, which is meant for a body that physics moves again.
    setKinematic(false);
    if (auto* engines = vehicle->object().getComponent<VehicleEngines3D>())
      engines->SetMovementInputs(exitingWarpThrottleInputs);
    if (applyVelocityOnFinish) {
      SetAnimationPosition(finishAmount);
      // Released before any slide step: nothing to keep moving at, so the ship starts still.
      const engine::Vec3 moved =
          hasPreviousPosition_ ? vehicle->object().position() - previousPosition : engine::Vec3(0.0f);
      if (body != nullptr) body->setVelocity(moved / time().fixedDeltaTime);
    } else {
      // Released at rest, the ship is put exactly on the end point, without the overshoot of the
      // last step.
      if (body != nullptr) body->setVelocity(engine::Vec3(0.0f));
      SetAnimationPosition(1.0f);
    }
  } else if (vehicle != nullptr) {
    // Without a physics release the ship stays kinematic, parked where the curve's value at 1 puts
    // it: 1 is the end point, 0 the start.
    SetAnimationPosition(warpPositionAnimationCurve.Evaluate(1.0f));
  }
  // Input was switched off in Spawn; with this flag unset it stays off after the slide until
  // something else enables it.
  if (enableGameAgentControlsOnRelease) {
    if (GameAgent* pilot = spawnedPilot.get()) {
      for (const engine::Handle<VehicleInput>& input : pilot->VehicleInputs()) {
        if (VehicleInput* i = input.get()) i->EnableInput();
      }
    }
  }
  finished = true;
  onAnimationFinished.raise();
}

void SpaceshipWarpSpawn::FinishSpawn() {
  // The routine is stopped first, or it would go on moving the ship after its release and finish a
  // second time.
  if (sliding_) {
    stopRoutine(slide_);
    sliding_ = false;
  }
  FinishAnimation(1.0f);
}

}  // namespace game::zeltra
