#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/space/framework/ai/pid_controller.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

enum class VehicleBehaviourState { Stopped = 0, Started = 1 };

// The base of every AI behaviour: the vehicle it drives, whether that vehicle suits it, and whether it
// runs. A behaviour selector drives it (SetVehicle, StartBehaviour, StopBehaviour, BehaviourUpdate), or
// its own per-frame step when `updateEveryFrame` is set.
class AIVehicleBehaviour : public engine::ComponentOf<AIVehicleBehaviour> {
 public:
  engine::Handle<zeltra::Vehicle> vehicle;
  bool updateEveryFrame = false;
  bool initialized = false;
  VehicleBehaviourState state = VehicleBehaviourState::Stopped;

  bool UpdateEveryFrame() const { return updateEveryFrame; }
  void SetUpdateEveryFrame(bool value) { updateEveryFrame = value; }
  bool Initialized() const { return initialized; }
  VehicleBehaviourState State() const { return state; }

  void onCreate() override;
  virtual void SetVehicle(zeltra::Vehicle* v);
  // Whether the behaviour can drive `v`; a behaviour that cannot leaves its vehicle as it was.
  virtual bool Initialize(zeltra::Vehicle* v);
  virtual void StartBehaviour();
  virtual void StopBehaviour();
  // True when the behaviour acted this frame; false hands the frame to the selector's next behaviour.
  virtual bool BehaviourUpdate();
  void onFrame() override;
};

// A behaviour that flies a spaceship through its PID controllers.
class AISpaceshipBehaviour : public engine::ComponentOf<AISpaceshipBehaviour, AIVehicleBehaviour> {
 public:
  ShipPIDController shipPIDController;
  engine::Vec3 maxRotationAngles{360.0f, 360.0f, 360.0f};  // degrees per axis, for TurnToward
};

}  // namespace game::zeltra
