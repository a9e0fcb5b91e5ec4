/*
 * Steers a ship along a looping list of waypoints, giving engine inputs on each update. The
 * setters and the update share one index, which the setters clamp to the route and the update
 * advances on arrival. A route has to be set and Initialize has to find the engines before an
 * update can fly; until then it returns false.
 */
#include "game/space/framework/ai/spaceship_patrol_behaviour.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "game/space/framework/ai/maneuvring.h"

namespace game::zeltra {

void SpaceshipPatrolBehaviour::SetPatrolRoute(zeltra::PatrolRoute* route) {
  patrolRoute = engine::Handle<zeltra::PatrolRoute>(route);
  ClampPatrolTargetIndex();
}

// An index set before there is a route is lost: it becomes -1, and a route set later turns that
// into 0.
void SpaceshipPatrolBehaviour::SetPatrolTargetIndex(int index) {
  patrolTargetIndex = index;
  ClampPatrolTargetIndex();
}

void SpaceshipPatrolBehaviour::ClampPatrolTargetIndex() {
  const zeltra::PatrolRoute* route = patrolRoute.get();
  if (route == nullptr) {
    patrolTargetIndex = -1;
    return;
  }
  const int last = static_cast<int>(route->waypoints.size()) - 1;
  // With four waypoints, 9 becomes 3 and -2 becomes 0. An empty route makes last -1, and the min
  // lowers the lower bound to match, since std::clamp needs bounds in order.
  patrolTargetIndex = std::clamp(patrolTargetIndex, std::min(0, last), last);
}

bool SpaceshipPatrolBehaviour::Initialize(zeltra::Vehicle* v) {
  if (!AISpaceshipBehaviour::Initialize(v)) return false;
  auto* found = v->object().getComponent<VehicleEngines3D>();
  engines = engine::Handle<VehicleEngines3D>(found);
  return found != nullptr;
}

bool SpaceshipPatrolBehaviour::BehaviourUpdate() {
  if (!AISpaceshipBehaviour::BehaviourUpdate()) return false;
  const zeltra::PatrolRoute* route = patrolRoute.get();
  zeltra::Vehicle* ship = vehicle.get();
  VehicleEngines3D* shipEngines = engines.get();
  if (route == nullptr || route->waypoints.empty() || ship == nullptr || shipEngines == nullptr) return false;
  const int count = static_cast<int>(route->waypoints.size());
  // An index left outside the route by a shorter list starts it again from the first waypoint.
  if (patrolTargetIndex < 0 || patrolTargetIndex >= count) patrolTargetIndex = 0;
  const engine::SceneObject& body = ship->object();
  auto waypoint = [&](int i) { return route->waypoints[static_cast<std::size_t>(i)]; };
  if (const engine::SceneObject* target = waypoint(patrolTargetIndex).get();
      target != nullptr &&
      glm::distance(body.position(), target->position()) < maxPatrolTargetArrivalDistance) {
    // The modulo closes the loop: after index 3 of four comes 0. A single waypoint stays its own
    // successor.
    patrolTargetIndex = (patrolTargetIndex + 1) % count;
  }
  const engine::SceneObject* target = waypoint(patrolTargetIndex).get();
  if (target == nullptr) return false;
  Maneuvring::TurnToward(body, target->position(), maxRotationAngles,
                         shipPIDController.steeringPIDController);
  const engine::Vec3 steering = shipPIDController.steeringPIDController.GetControlValues();
  shipEngines->SetSteeringInputs(steering);
  const float turning = std::min(glm::length(steering), 1.0f);
  // Throttle 0.8 with a minimum of 0.5 and steering of length 0.4 gives 0.5 + 0.6 * 0.3 = 0.68.
  // Steering of length 1 or more leaves just the minimum, and the outer max rules out reverse
  // thrust.
  const float forward =
      std::max(minThrottleWhileTurning + (1.0f - turning) * (throttle - minThrottleWhileTurning), 0.0f);
  shipEngines->SetMovementInputs({0.0f, 0.0f, forward});
  return true;
}

}  // namespace game::zeltra
