/*
 * Flies a vehicle from a start point to an end point in a routine that advances once per physics
 * step. Launch checks what it was given and starts the routine, which takes the ship's body out of
 * physics, moves it by the curves and then returns it with a velocity. The carrier's colliders are
 * switched off at creation, long before a launch may begin, and come back on when one completes.
 * Listeners of onLaunched run last, when the ship is already released and Launching() is false.
 */
#include "game/space/framework/spawning/carrier_launch.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/gamestates/game_state_manager.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

void enterState(const engine::Handle<GameState>& state) {
  if (GameStateManager* manager = GameStateManager::Instance()) manager->EnterGameState(state.get());
}

}  // namespace

void CarrierLaunch::onCreate() {
  setCarrierCollidersEnabled(false);
}

void CarrierLaunch::onStart() {
  if (launchOnStart && startingLaunchVehicle) Launch(startingLaunchVehicle.get());
}

void CarrierLaunch::Launch(Vehicle* vehicle) {
  if (vehicle == nullptr || !launchStart || !launchEnd) {
    log().warning(kIncompleteLaunchWarning);
    return;
  }
  startRoutine(launch(engine::Handle<Vehicle>(vehicle)));
}

engine::Routine CarrierLaunch::launch(engine::Handle<Vehicle> vehicle) {
  *launching = true;
  enterState(launchingGameState);
  // This reference outlives each wait in the loop below, so the loop must test the vehicle's
  // handle before touching it again.
  engine::SceneObject& ship = vehicle->object();
  const engine::Handle<VehicleEngines3D> engines(ship.getComponentInChildren<VehicleEngines3D>());
  const engine::Handle<engine::Rigidbody> body = vehicle->CachedBody();
  const engine::Vec3 start = launchStart->position();
  ship.setPosition(start);
  ship.setRotation(engine::lookRotation(launchEnd->position() - start, engine::kUp));
  if (engines) engines->SetMovementInputs(engine::Vec3(0.0f));
  if (body) body->setKinematic(true);
  engine::Vec3 lastPosition = ship.position();
  // Time counted in physics steps: several steps of one frame share its clock, and each must still move.
  float elapsed = 0.0f;
  if (engine::SoundSource* audio = launchAudio.get()) audio->playDelayed(launchAudioDelay);

  // A vehicle or launch point that dies halfway ends the launch where it is.
  while (vehicle && launchStart && launchEnd) {
    const float t = elapsed / launchTime;
    const float a = launchCurve.Evaluate(t);
    // Both points are read afresh each step, so the path follows a carrier that moves during the
    // launch.
    ship.setPosition(launchEnd->position() * a + launchStart->position() * (1.0f - a));
    if (engines) engines->SetMovementInputs({0.0f, 0.0f, throttleCurve.Evaluate(t)});
    if (RumbleManager* rumble = RumbleManager::Instance())
      rumble->AddSingleFrameRumble(rumbleCurve.Evaluate(t));
    // A step that lands exactly on 1 still counts as flight; the first one past it releases the
    // ship.
    if (t > 1.0f) {
      enterState(launchingFinishedGameState);
      if (body) {
        body->setKinematic(false);
        // lastPosition is from the step before, so this is one step's travel: 2 units in a 0.02 s
        // step give 100 units per second. The launch curve must therefore still be changing just
        // past 1, or the ship is released with no speed.
        const float covered = glm::length(ship.position() - lastPosition);
        body->setVelocity(ship.forward() * (covered / time().fixedDeltaTime));
      }
      if (engines) engines->SetMovementInputs({0.0f, 0.0f, 1.0f});
      setCarrierCollidersEnabled(true);
      *launching = false;
      onLaunched.raise();
      co_return;
    }
    lastPosition = ship.position();
    co_await engine::nextPhysicsStep();
    elapsed += time().fixedDeltaTime;
  }
  *launching = false;
}

void CarrierLaunch::setCarrierCollidersEnabled(bool enabled) {
  for (const auto& collider : carrierColliders) {
    if (engine::Collider* c = collider.get()) c->setEnabled(enabled);
  }
}

}  // namespace game::zeltra
