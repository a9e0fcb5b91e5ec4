#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

class GameState;
class Vehicle;

// The catapult of a carrier: the vehicle is put at the start point facing the end point, carried
// kinematically along the line by the launch curve over launchTime seconds while its throttle and the
// screen's rumble follow their curves, then handed back to physics at the speed its last physics step
// gave it, at full throttle. The carrier's own colliders are off while it is away so that the ship never
// scrapes them.
class CarrierLaunch : public engine::ComponentOf<CarrierLaunch> {
 public:
  static constexpr const char* kIncompleteLaunchWarning =
      "Carrier launch needs a vehicle, a launch start and a launch end.";

  engine::Handle<Vehicle> startingLaunchVehicle;
  bool launchOnStart = false;
  std::vector<engine::Handle<engine::Collider>> carrierColliders;
  engine::Handle<engine::SceneObject> launchStart;
  engine::Handle<engine::SceneObject> launchEnd;
  float launchTime = 3.0f;  // seconds
  Curve launchCurve;        // fraction of the way over normalised time
  Curve throttleCurve;      // forward throttle over normalised time
  Curve rumbleCurve;        // shake level over normalised time
  engine::Handle<GameState> launchingGameState;
  engine::Handle<GameState> launchingFinishedGameState;
  engine::Handle<engine::SoundSource> launchAudio;
  float launchAudioDelay = 2.0f;  // seconds after the launch begins
  Event<> onLaunched;

  bool Launching() const { return *launching; }

  void onCreate() override;
  void onStart() override;
  // Nothing without a vehicle, a start and an end point.
  void Launch(Vehicle* vehicle);

 private:
  engine::Routine launch(engine::Handle<Vehicle> vehicle);
  void setCarrierCollidersEnabled(bool enabled);

  Fresh<bool> launching{false};
};

}  // namespace game::zeltra
