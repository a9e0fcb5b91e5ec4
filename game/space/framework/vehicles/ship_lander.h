#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"

namespace game::zeltra {

enum class ShipLanderState { Landed = 0, Launched = 1, Landing = 2, Launching = 3 };

// Sets a flying ship down on the ground below it and lifts a landed one to its hover height, each along a
// timed curve of progress over normalised time. While landed, landing or launching the ship's body is
// kinematic (its engines push nothing); flying, the body is the simulation's again. A lander starts
// Landed without touching the body: the body is as the scene left it until the first change of state.
class ShipLander : public engine::ComponentOf<ShipLander> {
 public:
  ShipLanderState currentState = ShipLanderState::Landed;
  float currentStateStartTime = 0.0f;  // game time
  engine::LayerMask groundMask = engine::kDefaultQueryLayers;
  float launchHeight = 20.0f;  // above the ground, once launched
  Curve launchCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  float launchTime = 3.0f;
  float landedHeight = 2.5f;       // above the ground, landed
  float minCanLandHeight = 20.0f;  // the ground must be this close below to land
  Curve landCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  float landTime = 3.0f;
  Event<> onShipLaunched;
  Event<> onShipLaunching;
  Event<> onShipLanded;
  Event<> onShipLanding;
  engine::Vec3 startPos{0.0f};
  engine::Vec3 endPos{0.0f};
  engine::Quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat endRot{1.0f, 0.0f, 0.0f, 0.0f};

  ShipLanderState CurrentState() const { return currentState; }

  void onCreate() override;
  void onPhysicsStep() override;

  void SetState(ShipLanderState newState);
  void SetLanded() { SetState(ShipLanderState::Landed); }
  void SetLaunched() { SetState(ShipLanderState::Launched); }
  // The ground within minCanLandHeight straight below the ship (along its own down), if any. The ship's
  // own colliders are never its ground.
  bool CheckCanLand(engine::RaycastHit& hit) const;
  // Whether a landing could start now: never while landed.
  bool CheckCanLand() const;
  // Only when flying with ground in reach: down to landedHeight above it, level on it, keeping the heading.
  void Land();
  // Only when landed: straight up along the ship's own up to launchHeight, without turning.
  void Launch();

 private:
  engine::SceneObject& ship() const;
  Event<>& arrivalEvent(ShipLanderState state);

  engine::Handle<engine::Rigidbody> body_;
};

}  // namespace game::zeltra
