#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

// Brings a piloted vehicle into play: makes (or adopts) a pilot and a vehicle from the scene's
// references, seats the pilot, reports the vehicle's destruction, and on each later spawn revives the
// pilot and restores the vehicle. Copies are children of the spawn's object and stay in the scene.
class PilotedVehicleSpawn : public engine::ComponentOf<PilotedVehicleSpawn> {
 public:
  bool createOnStart = true;
  bool created = false;
  bool enterVehicleOnCreated = true;
  engine::Handle<GameAgent> pilotReference;
  bool instantiatePilot = true;
  engine::Handle<GameAgent> spawnedPilot;
  engine::Handle<Vehicle> vehicleReference;
  bool instantiateVehicle = true;
  engine::Handle<Vehicle> spawnedVehicle;
  bool spawned = false;
  bool destroyed = false;
  Event<> onSpawned;
  Event<> onDestroyed;

  virtual engine::SceneObject& SpawnPoint() const { return object(); }
  virtual bool Destroyed() const { return destroyed; }
  GameAgent* Pilot() const { return spawnedPilot.get(); }
  Vehicle* SpawnedVehicle() const { return spawnedVehicle.get(); }
  bool Spawned() const { return spawned; }

  void onStart() override;
  virtual void OnVehicleDestroyed();
  virtual void Create();
  virtual void Spawn();
  // Completes a spawn that takes time; nothing to complete here.
  virtual void FinishSpawn() {}
  virtual void ResetSpawn();

 protected:
  // The copy of `reference`'s object made under the spawn (at its origin), or the reference itself.
  template <class T>
  engine::Handle<T> createOrAdopt(const engine::Handle<T>& reference, bool instantiate);
};

// A ship that arrives by warp: placed at the warp start, it slides straight to the warp end over
// `animationTime` with physics off and its pilot's controls disabled, then is handed back to physics
// with the exit throttle and, by default, the velocity of its last slide step.
class SpaceshipWarpSpawn : public engine::ComponentOf<SpaceshipWarpSpawn, PilotedVehicleSpawn> {
 public:
  engine::Handle<engine::SceneObject> warpStart;
  engine::Handle<engine::SceneObject> warpEnd;
  float animationTime = 1.0f;  // seconds
  Curve warpPositionAnimationCurve{
      {{0.0f, 0.0f}, {1.0f, 1.0f}}};  // read only at 1, for a release without physics
  engine::Vec3 exitingWarpThrottleInputs{0.0f, 0.0f, 0.5f};
  bool applyVelocityOnFinish = true;
  bool enablePhysicsOnRelease = true;
  bool enableGameAgentControlsOnRelease = true;
  Event<> onAnimationStarted;
  Event<> onAnimationFinished;

  bool Finished() const { return finished; }

  void Create() override;
  void Spawn() override;
  void FinishSpawn() override;
  void ResetSpawn() override;

 protected:
  engine::Routine WarpAnimation();
  void FinishAnimation(float finishAmount);
  void SetAnimationPosition(float amount);

  engine::Vec3 startPosition{0.0f};
  engine::Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 previousPosition{0.0f};
  bool finished = false;

 private:
  void placeAtWarpStart();
  void setKinematic(bool kinematic);

  engine::RoutineId slide_ = 0;
  bool sliding_ = false;
  bool hasPreviousPosition_ = false;  // a slide step has recorded where the ship was
};

}  // namespace game::zeltra
