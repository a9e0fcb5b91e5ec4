/*
 * Finds obstacles by sweeping spheres along the ship's motion and overrides course and throttle
 * while one is dangerous enough. Each update reads the ship's motion once, sweeps one sphere from
 * the list, and passes the hits on to be rated and merged into the remembered obstacles. The
 * highest risk becomes the avoidance strength and the risk-weighted ways round become the
 * direction. Only then is the strength held against the threshold, so a fresh hit can take over
 * the ship in the same update.
 */
#include "game/space/framework/ai/obstacle_avoidance_behaviour.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/vehicles/engines.h"

namespace game::zeltra {

namespace {

using engine::Vec3;

constexpr float kStandingStill = 0.0001f;  // speeds below this sweep along the nose
constexpr float kNoRisk = 0.0001f;         // summed risk below which the course is kept
constexpr float kSlowestClosing = 0.0001f;

// 1 below `full`, 0 from `zero` on, linear in between.
float ramp(float value, float full, float zero) {
  if (value < full) return 1.0f;
  // Equal or reversed limits become a plain step here, which also keeps the division below from
  // meeting zero. With limits 1 and 3, a value of 2 gives 0.5.
  if (zero <= full) return 0.0f;
  return 1.0f - std::clamp((value - full) / (zero - full), 0.0f, 1.0f);
}

}  // namespace

// The velocity's initialiser reads hasRigidbody, so that field must stay declared before it in the
// struct. The velocity is sampled once, at the hit; later positions are extrapolated from it.
ObstacleData::ObstacleData(const engine::RaycastHit& hit, float detectionTime,
                           const engine::Handle<engine::Rigidbody>& body)
    : hasRigidbody(body.get() != nullptr),
      rigidBody(body),
      raycastHit(hit),
      raycastHitTime(detectionTime),
      obstacleVelocity(hasRigidbody ? body.get()->velocity() : Vec3(0.0f)),
      currentPos(hit.point) {}

void ObstacleAvoidanceBehaviour::onCreate() {
  AISpaceshipBehaviour::onCreate();
  if (!obstacleSphereCasts.empty()) nextSphereCastIndex = 0;
}

void ObstacleAvoidanceBehaviour::Reset() {
  obstacleSphereCasts = {ObstacleSphereCast{}};
}

bool ObstacleAvoidanceBehaviour::Initialize(zeltra::Vehicle* v) {
  if (!AISpaceshipBehaviour::Initialize(v)) return false;
  engines = engine::Handle<VehicleEngines3D>(v->object().getComponentInChildren<VehicleEngines3D>());
  return !engines.empty();
}

ObstacleAvoidanceBehaviour::Motion ObstacleAvoidanceBehaviour::motion() const {
  Motion m;
  m.now = time().now();
  const zeltra::Vehicle* ship = vehicle.get();
  if (ship == nullptr) return m;
  m.position = ship->object().position();
  if (const engine::Rigidbody* body = ship->CachedBody().get()) m.velocity = body->velocity();
  // A ship all but at rest has no usable direction of travel. A zero heading would leave the sweep
  // without a direction and make every directionality factor 0.
  m.heading =
      glm::length(m.velocity) < kStandingStill ? ship->object().forward() : normalizedOrZero(m.velocity);
  return m;
}

bool ObstacleAvoidanceBehaviour::BehaviourUpdate() {
  const zeltra::Vehicle* ship = vehicle.get();
  VehicleEngines3D* shipEngines = engines.get();
  if (!initialized || ship == nullptr || shipEngines == nullptr) return false;

  // Nothing below moves the ship or the clock: what it reads of them once holds for the whole update.
  const Motion m = motion();
  // At speed 50 and the default 3 seconds the sweep is 150 long; at speed 5 the 15 is raised to
  // 30.
  const float length = std::max(includeTimeToImpactFactor ? glm::length(m.velocity) * zeroRiskTimeToImpact
                                                          : defaultObstacleScanDistance,
                                minObstacleScanDistance);
  const int casts = static_cast<int>(obstacleSphereCasts.size());
  // The list is public and may have shrunk since the last update, so the index is brought back
  // into range before use.
  if (nextSphereCastIndex >= casts) nextSphereCastIndex = casts > 0 ? 0 : -1;
  if (nextSphereCastIndex >= 0) {
    const float radius = obstacleSphereCasts[static_cast<std::size_t>(nextSphereCastIndex)].radius;
    std::vector<engine::RaycastHit> hits;
    if (const engine::PhysicsWorld* physics = engine::physicsOf(*this)) {
      // From the ship's centre, inside its own hull: the query leaves the ship out from the start.
      hits = physics->sphereCastAll(
          m.position, radius, m.heading, length,
          {.mask = obstacleMask,
           .triggers = ignoreTriggerColliders ? engine::TriggerHits::Ignore : engine::TriggerHits::Hit,
           .ignoredBody = ship->CachedBody().get()});
    }
    updateObstacleData(hits, m);
    // One sphere is swept per update, in turn: with three, each comes round every third update.
    // The count cannot be zero here, since the index was valid.
    nextSphereCastIndex = (nextSphereCastIndex + 1) % casts;
  }

  if (obstacleAvoidanceStrength < riskFactorThreshold) return false;
  steerToward(*shipEngines, m.position + obstacleAvoidanceDirection);
  shipEngines->SetMovementInputs(
      {0.0f, 0.0f, reduceSpeedDuringAvoidance ? 1.0f - obstacleAvoidanceStrength : 1.0f});
  return true;
}

void ObstacleAvoidanceBehaviour::UpdateObstacleData(const std::vector<engine::RaycastHit>& hits) {
  updateObstacleData(hits, motion());
}

void ObstacleAvoidanceBehaviour::updateObstacleData(const std::vector<engine::RaycastHit>& hits,
                                                    const Motion& m) {
  if (!useMemory) obstacleDataList.clear();
  // Remembered obstacles are rated again before the new hits go in, because a full list compares
  // risks, and these must belong to the same moment.
  for (ObstacleData& data : obstacleDataList) rate(data, m);
  for (const engine::RaycastHit& hit : hits) {
    ObstacleData data(hit, m.now, hit.rigidbody);
    rate(data, m);
    AddObstacleData(data);
  }

  obstacleAvoidanceStrength = 0.0f;
  float sum = 0.0f;
  for (const ObstacleData& data : obstacleDataList) {
    obstacleAvoidanceStrength = std::max(obstacleAvoidanceStrength, data.riskFactor);
    sum += data.riskFactor;
  }
  const zeltra::Vehicle* ship = vehicle.get();
  obstacleAvoidanceDirection = ship != nullptr ? ship->object().forward() : engine::kForward;
  // Risks of 0.6 and 0.2 weigh 0.75 and 0.25, so the blend adds at most one unit length to the
  // nose direction. The check also keeps the division from a zero sum.
  if (sum > kNoRisk) {
    for (const ObstacleData& data : obstacleDataList)
      obstacleAvoidanceDirection += (data.riskFactor / sum) * data.currentAvoidanceDirection;
  }
}

bool ObstacleAvoidanceBehaviour::AddObstacleData(const ObstacleData& newData) {
  const zeltra::Vehicle* ship = vehicle.get();
  const engine::Rigidbody* own = ship != nullptr ? ship->CachedBody().get() : nullptr;
  if (own != nullptr && newData.raycastHit.rigidbody.get() == own) return false;
  // A nearby entry is overwritten even by a lower risk, so one obstacle seen repeatedly keeps one
  // slot and a fresh hit time.
  for (ObstacleData& data : obstacleDataList) {
    if (glm::distance(data.currentPos, newData.currentPos) < obstacleMergeDistance) {
      data = newData;
      return true;
    }
  }
  if (static_cast<int>(obstacleDataList.size()) < maxObstacleDataPoints) {
    obstacleDataList.push_back(newData);
    return true;
  }
  for (ObstacleData& data : obstacleDataList) {
    if (data.riskFactor < newData.riskFactor) {
      data = newData;
      break;
    }
  }
  return true;
}

void ObstacleAvoidanceBehaviour::UpdateRiskFactor(ObstacleData& data, bool /*show*/) {
  rate(data, motion());
}

void ObstacleAvoidanceBehaviour::rate(ObstacleData& data, const Motion& m) const {
  const Vec3 position = m.position;
  const Vec3 velocity = m.velocity;
  const float now = m.now;

  data.currentPos = data.raycastHit.point + data.obstacleVelocity * (now - data.raycastHitTime);
  const Vec3 toObstacle = data.currentPos - position;
  const float d = glm::length(toObstacle);
  const Vec3 n = normalizedOrZero(toObstacle);
  const Vec3 relative = data.obstacleVelocity - velocity;
  const float r = glm::length(relative);
  const Vec3 u = normalizedOrZero(relative);
  data.currentAvoidancePosition = data.raycastHit.point + kAvoidanceReach * data.raycastHit.normal;
  data.currentAvoidanceDirection = normalizedOrZero(data.currentAvoidancePosition - position);

  float risk = 1.0f;
  // This is the cosine of the angle off the heading: 60 degrees gives 0.5, abeam or behind gives
  // 0. As the factors multiply, a single 0 removes the whole risk.
  data.directionalityFactor = std::clamp(glm::dot(m.heading, n), 0.0f, 1.0f);
  risk *= data.directionalityFactor;

  // Where the obstacle's path relative to the ship passes closest to it.
  const Vec3 closest = data.currentPos + u * (-d * glm::dot(n, u));
  // For a ship at the origin moving along +Z and a still obstacle at (40, 0, 100), the closest
  // point is (40, 0, 0). Passing at 40 with limits 30 and 100 gives about 0.86.
  data.proximityFactor = ramp(glm::distance(position, closest), fullRiskProximity, zeroRiskProximity);
  if (includeProximityFactor) risk *= data.proximityFactor;

  // An obstacle 100 away closing at 50 takes 2 seconds, which rates 0.5. A receding one would give
  // a negative time, below the full-risk limit; the floor turns it into a very long time instead.
  const float closing = std::max(r * -glm::dot(u, n), kSlowestClosing);
  data.timeToImpactFactor = ramp(d / closing, fullRiskTimeToImpact, zeroRiskTimeToImpact);
  if (includeTimeToImpactFactor) risk *= data.timeToImpactFactor;

  if (useMemory) {
    // A hit 1.5 seconds old counts half at the default 3. Once faded to 0 it stays listed until a
    // new hit replaces it.
    data.memoryFadeFactor = std::clamp(1.0f - (now - data.raycastHitTime) / obstacleMemoryTime, 0.0f, 1.0f);
    risk *= data.memoryFadeFactor;
  }
  data.riskFactor = risk;
}

}  // namespace game::zeltra
