#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/ai/ai_vehicle_behaviour.h"
#include "game/space/framework/vehicles/engines.h"

namespace game::zeltra {

// The waypoints a patrol flies, in order; only their positions count.
class PatrolRoute : public engine::ComponentOf<PatrolRoute> {
 public:
  std::vector<engine::Handle<engine::SceneObject>> waypoints;
  const std::vector<engine::Handle<engine::SceneObject>>& Waypoints() const { return waypoints; }
};

// Flies a ship from waypoint to waypoint of its route, round and round: it turns toward the next one and
// eases off the throttle the harder it steers.
class SpaceshipPatrolBehaviour : public engine::ComponentOf<SpaceshipPatrolBehaviour, AISpaceshipBehaviour> {
 public:
  engine::Handle<zeltra::PatrolRoute> patrolRoute;
  int patrolTargetIndex = 0;
  float maxPatrolTargetArrivalDistance = 50.0f;  // world units
  float throttle = 0.5f;
  float minThrottleWhileTurning = 0.5f;
  engine::Handle<VehicleEngines3D> engines;

  void SetPatrolRoute(zeltra::PatrolRoute* route);
  void SetPatrolTargetIndex(int index);
  float Throttle() const { return throttle; }
  void SetThrottle(float value) { throttle = value; }
  float MinThrottleWhileTurning() const { return minThrottleWhileTurning; }
  void SetMinThrottleWhileTurning(float value) { minThrottleWhileTurning = value; }

  bool Initialize(zeltra::Vehicle* v) override;
  bool BehaviourUpdate() override;
  // Keeps the index on the route: -1 without a route (or with an empty one).
  void ClampPatrolTargetIndex();
};

}  // namespace game::zeltra
