#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/ai/ai_vehicle_behaviour.h"

namespace game::zeltra {

class VehicleEngines3D;

// One sphere swept along the ship's path.
struct ObstacleSphereCast {
  float radius = 20.0f;  // world units
};

// A remembered obstacle: the sweep hit that found it, carried forward by its velocity, and its rating.
// Every factor is 0..1; the risk is the product of those in use.
struct ObstacleData {
  bool hasRigidbody = false;
  engine::Handle<engine::Rigidbody> rigidBody;
  engine::RaycastHit raycastHit;
  float raycastHitTime = 0.0f;
  engine::Vec3 obstacleVelocity{0.0f};
  engine::Vec3 currentPos{0.0f};
  engine::Vec3 currentAvoidancePosition{0.0f};
  engine::Vec3 currentAvoidanceDirection{0.0f};
  float directionalityFactor = 0.0f;
  float timeToImpactFactor = 0.0f;
  float proximityFactor = 0.0f;
  float memoryFadeFactor = 0.0f;
  float riskFactor = 0.0f;

  ObstacleData(const engine::RaycastHit& hit, float detectionTime,
               const engine::Handle<engine::Rigidbody>& body);
};

// Keeps an AI ship from flying into things: each update it sweeps a sphere along its path, remembers up
// to a few obstacles, rates each by how much the ship heads at it, how close it will pass and how soon
// it would hit, and while the worst rating reaches the threshold takes over: it steers toward a blend of
// its course and the ways round, throttling down as the danger grows. Listed first in a selector, it
// pre-empts the combat behaviours only while there is danger.
class ObstacleAvoidanceBehaviour
    : public engine::ComponentOf<ObstacleAvoidanceBehaviour, AISpaceshipBehaviour> {
 public:
  static constexpr float kAvoidanceReach = 100.0f;  // how far off a hit surface the way round aims

  std::vector<ObstacleSphereCast> obstacleSphereCasts{ObstacleSphereCast{}};
  int nextSphereCastIndex = -1;  // -1: no sweeping
  engine::LayerMask obstacleMask = engine::kAllLayers;
  bool ignoreTriggerColliders = true;
  float riskFactorThreshold = 0.1f;
  float defaultObstacleScanDistance = 100.0f;  // sweep length without time to impact
  float minObstacleScanDistance = 30.0f;
  float obstacleMergeDistance = 15.0f;  // a new obstacle this close to a remembered one replaces it
  int maxObstacleDataPoints = 3;
  bool includeTimeToImpactFactor = true;  // also scales the sweep with speed
  float zeroRiskTimeToImpact = 3.0f;      // seconds
  float fullRiskTimeToImpact = 1.0f;
  bool reduceSpeedDuringAvoidance = true;
  bool includeProximityFactor = true;
  float zeroRiskProximity = 100.0f;  // passing distance, world units
  float fullRiskProximity = 30.0f;
  bool useMemory = true;
  float obstacleMemoryTime = 3.0f;  // seconds over which a remembered obstacle fades out
  std::vector<ObstacleData> obstacleDataList;
  float obstacleAvoidanceStrength = 0.0f;
  engine::Vec3 obstacleAvoidanceDirection = engine::kForward;  // not unit length
  engine::Handle<VehicleEngines3D> engines;

  const std::vector<ObstacleData>& ObstacleDataList() const { return obstacleDataList; }
  float ObstacleAvoidanceStrength() const { return obstacleAvoidanceStrength; }

  void onCreate() override;
  // Back to one sweep of the default radius.
  void Reset();
  // Needs the vehicle's engines.
  bool Initialize(zeltra::Vehicle* v) override;
  // True while avoiding: it then owns steering and throttle. The run state is not consulted.
  bool BehaviourUpdate() override;
  void UpdateObstacleData(const std::vector<engine::RaycastHit>& hits);
  void UpdateRiskFactor(ObstacleData& obstacleData, bool show = false);
  // False only for a hit on the ship itself; a full list keeps the new one only in place of a lesser risk.
  bool AddObstacleData(const ObstacleData& newData);

 private:
  // How the ship stands and moves this frame, read once for the sweep and every obstacle's rating.
  struct Motion {
    engine::Vec3 position{0.0f};
    engine::Vec3 velocity{0.0f};
    engine::Vec3 heading = engine::kForward;  // the velocity's direction, or the nose when all but still
    float now = 0.0f;
  };
  Motion motion() const;
  void updateObstacleData(const std::vector<engine::RaycastHit>& hits, const Motion& m);
  void rate(ObstacleData& data, const Motion& m) const;
};

}  // namespace game::zeltra
