#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/query_rule.h"
#include "engine/physics/internal/same_bits.h"
#include "engine/physics/internal/touch_check.h"

namespace engine {

namespace {

// Rays and sweeps need an end: "unlimited" reaches this far.
constexpr float kFarthest = 1.0e5f;

struct Found {
  ColliderBinding* binding;
  float fraction;  // of the cast's length; for overlaps, the separation (negative inside)
  Vec3 point;
  Vec3 normal;
};

// What rays and sweeps share: the rule, the hits kept so far, and the closest-only cut-off.
class HitCollector {
 public:
  HitCollector(const QueryRule& rule, bool closestOnly) : rule_(rule), closestOnly_(closestOnly) {}
  // Keeps a hit the rule accepts; returns whether it did and lowers `closest` in closest-only mode.
  bool take(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info, btScalar fraction,
            Vec3 point, btVector3 normal, bool normalInWorldSpace, btScalar& closest) {
    ColliderBinding* binding = rule_.accept(object, info != nullptr ? info->m_triangleIndex : 0);
    if (binding == nullptr) return false;
    if (!normalInWorldSpace) normal = object->getWorldTransform().getBasis() * normal;
    found.push_back({binding, fraction, point, toVec(normal.normalized())});
    if (closestOnly_) closest = fraction;
    return true;
  }
  bool closestOnly() const { return closestOnly_; }
  bool mayTake(const btBroadphaseProxy* proxy) const {
    return rule_.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  std::vector<Found> found;

 private:
  QueryRule rule_;
  bool closestOnly_;
};

// Where the segment from `from` to `to` enters the box, as a fraction of its length (0 when it starts
// inside); above 1 when it misses.
btScalar entryFraction(const btVector3& from, const btVector3& to, const btVector3& low,
                       const btVector3& high) {
  btScalar enter = 0;
  btScalar leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar d = to[axis] - from[axis];
    if (d == 0) {
      if (from[axis] < low[axis] || from[axis] > high[axis]) return 2;
      continue;
    }
    btScalar t1 = (low[axis] - from[axis]) / d;
    btScalar t2 = (high[axis] - from[axis]) / d;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return 2;
  }
  return enter;
}

// A nearest-hit ray skips what it can only enter beyond the nearest hit found so far: a hit lies inside
// its object's bounds (Bullet keeps them padded around the shape), so it could not be nearer. The slack,
// a share of the ray's length, keeps rounding on the safe side.
constexpr btScalar kEntrySlack = 1e-6f;

class RayGather : public btCollisionWorld::RayResultCallback, public HitCollector {
 public:
  RayGather(const QueryRule& rule, bool closestOnly, const btVector3& from, const btVector3& to)
      : HitCollector(rule, closestOnly), from_(from), to_(to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!mayTake(proxy)) return false;
    if (!closestOnly() || m_closestHitFraction >= 1) return true;
    return entryFraction(from_, to_, proxy->m_aabbMin, proxy->m_aabbMax) <=
           m_closestHitFraction + kEntrySlack;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (take(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction, Vec3(0.0f), r.m_hitNormalLocal,
             normalInWorldSpace, m_closestHitFraction)) {
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

 private:
  btVector3 from_;
  btVector3 to_;
};

// How near a sweep must pass an object's bounds before Bullet is asked about it. Bullet reports a hit
// only within a thousandth of a unit of the shape, and the bounds are padded beyond the shape besides.
constexpr btScalar kSweepReachSlack = 0.05f;

btScalar distanceToSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  const btScalar t = length2 > 0 ? btClamped((point - a).dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
  return (point - (a + ab * t)).length();
}

// Bullet's broadphase hands a sweep every object whose bounds meet the box around the whole sweep, which
// for a long slanted one is most of what lies around it, and a body's compound every part whose bounds
// meet that box; each part then costs a time-of-impact search. An object, or a part, whose bounding
// sphere stays farther from the swept sphere than it could touch is left out first: it would give no hit.
class SweepGather : public btCollisionWorld::ConvexResultCallback, public HitCollector {
 public:
  SweepGather(const QueryRule& rule, bool closestOnly, const btConvexShape& shape, const btTransform& start,
              const btTransform& end)
      : HitCollector(rule, closestOnly) {
    btVector3 center(0, 0, 0);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      reach_ = static_cast<const btSphereShape&>(shape).getRadius();
    } else {
      shape.getBoundingSphere(center, reach_);
    }
    from_ = start * center;
    to_ = end * center;
  }
  // Where the searches against bodies' parts are kept, and whether a kept one is held against a fresh
  // search (the engine's check of what it keeps); none for a shape other than a sphere.
  KeptPartCasts* kept = nullptr;
  bool checkKept = false;

  bool reaches(const btVector3& center, btScalar radius) const {
    return distanceToSegment(center, from_, to_) <= reach_ + radius + kSweepReachSlack;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const btVector3 middle = (proxy->m_aabbMin + proxy->m_aabbMax) * btScalar(0.5);
    const btScalar halfDiagonal = (proxy->m_aabbMax - proxy->m_aabbMin).length() * btScalar(0.5);
    return reaches(middle, halfDiagonal) && mayTake(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    take(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction, toVec(r.m_hitPointLocal),
         r.m_hitNormalLocal, normalInWorldSpace, m_closestHitFraction);
    return m_closestHitFraction;
  }

 private:
  btVector3 from_;  // the path of the cast shape's bounding sphere
  btVector3 to_;
  btScalar reach_ = 0;
};

class OverlapGather : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapGather(const QueryRule& rule, const btCollisionObject& probe) : rule_(rule), probe_(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rule_.mayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int /*part0*/,
                           int index0, const btCollisionObjectWrapper* wrap1, int /*part1*/,
                           int index1) override {
    if (point.getDistance() > kOverlapSlop) return 0;
    const bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    ColliderBinding* binding = rule_.accept(other, probeFirst ? index1 : index0);
    if (binding == nullptr) return 0;
    // Bullet's normal points from the second object to the first: turn it into the probe's way out.
    const Vec3 out = toVec(point.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
    Found& entry = deepest[binding];
    if (entry.binding == nullptr || point.getDistance() < entry.fraction)
      entry = {binding, point.getDistance(), Vec3(0.0f), out};
    return 0;
  }
  std::unordered_map<ColliderBinding*, Found> deepest;

 private:
  QueryRule rule_;
  const btCollisionObject& probe_;
};

RaycastHit toHit(const Found& found, float distance, Vec3 point) {
  RaycastHit hit;
  hit.point = point;
  hit.normal = found.normal;
  hit.distance = distance;
  Collider* collider = found.binding->collider.get();
  hit.collider = Handle<Collider>(collider);
  hit.rigidbody = Handle<Rigidbody>(collider != nullptr ? collider->attachedRigidbody() : nullptr);
  return hit;
}

// One hit per collider, the nearest, sorted by distance. Sorts the hits found in place; most rays and
// sweeps (a round's every physics step) find none.
std::vector<RaycastHit> nearestPerCollider(std::vector<Found>& found, float length, Vec3 origin,
                                           Vec3 direction, bool pointFromRay) {
  if (found.empty()) return {};
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> hits;
  std::vector<const ColliderBinding*> seen;
  for (const Found& f : found) {
    if (std::find(seen.begin(), seen.end(), f.binding) != seen.end()) continue;
    seen.push_back(f.binding);
    const float distance = f.fraction * length;
    hits.push_back(toHit(f, distance, pointFromRay ? origin + direction * distance : f.point));
  }
  return hits;
}

std::optional<RaycastHit> first(std::vector<RaycastHit> hits) {
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

struct Reach {
  Vec3 direction{0.0f};
  float length = 0.0f;
  bool valid = false;
};
Reach reachOf(Vec3 direction, float maxDistance) {
  const float size = glm::length(direction);
  if (!(size > 1e-6f) || !(maxDistance > 0.0f)) return {};
  return {direction / size, std::min(maxDistance, kFarthest), true};
}

// Bullet's search of a sphere against a convex part, as Bullet hands it to a sweep that has found
// nothing yet. It reads only the sphere, its two poses, the part's shape and the part's pose, and works
// with solvers of its own made afresh each time.
PartCastFound searchPart(const btConvexShape& shape, const btTransform& start, const btTransform& end,
                         const btCollisionObjectWrapper& part) {
  struct Record : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      found = {true, normalInWorldSpace, r.m_hitNormalLocal, r.m_hitPointLocal, r.m_hitFraction};
      return r.m_hitFraction;
    }
    PartCastFound found;
  } record;
  btCollisionWorld::objectQuerySingleInternal(&shape, start, end, &part, record, 0);
  return record.found;
}

// A body's compound swept as Bullet's own sweep does it (its parts by the compound's tree, in the tree's
// order, each reported with its index), leaving out the parts the sweep cannot reach.
void sweepCompound(const btConvexShape& shape, const btTransform& start, const btTransform& end,
                   const btCollisionObject& object, SweepGather& gather) {
  const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
  const btTransform& pose = object.getWorldTransform();
  const btCollisionObjectWrapper whole(nullptr, &compound, &object, pose, -1, -1);
  // What reports a part's hit with the part's index, keeping the sweep's closest fraction in step.
  struct PartHits : btCollisionWorld::ConvexResultCallback {
    PartHits(int part, SweepGather& into) : index(part), gather(into) {
      m_closestHitFraction = gather.m_closestHitFraction;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = -1;
      info.m_triangleIndex = index;
      if (r.m_localShapeInfo == nullptr) r.m_localShapeInfo = &info;
      const btScalar result = gather.addSingleResult(r, normalInWorldSpace);
      m_closestHitFraction = gather.m_closestHitFraction;
      return result;
    }
    int index;
    SweepGather& gather;
  };
  auto sweepPart = [&](int index) {
    const btCollisionShape* part = compound.getChildShape(index);
    const btTransform partPose = pose * compound.getChildTransform(index);
    btVector3 center;
    btScalar radius;
    part->getBoundingSphere(center, radius);
    if (!gather.reaches(partPose * center, radius)) return;
    PartHits hits(index, gather);
    const btCollisionObjectWrapper wrapped(&whole, part, &object, partPose, -1, index);
    // Kept only as searched: with nothing nearer found yet, as in every sweep that gathers all its hits.
    if (gather.kept == nullptr || hits.m_closestHitFraction != btScalar(1) || !part->isConvex() ||
        object.getBroadphaseHandle() == nullptr) {
      btCollisionWorld::objectQuerySingleInternal(&shape, start, end, &wrapped, hits, 0);
      return;
    }
    const PartCast cast{object.getBroadphaseHandle()->m_uniqueId,
                        index,
                        part,
                        static_cast<const btSphereShape&>(shape).getRadius(),
                        start,
                        end,
                        partPose};
    const PartCastFound* found = gather.kept->find(cast);
    PartCastFound fresh;
    if (found == nullptr || gather.checkKept) fresh = searchPart(shape, start, end, wrapped);
    if (found == nullptr) {
      gather.kept->keep(cast, fresh);
      found = &fresh;
    } else if (gather.checkKept && !(*found == fresh)) {
      throw StaleKept(
          fmt::format("a sweep's search against part {} of a body is kept where it no longer "
                      "stands",
                      index));
    }
    if (found->reported) {
      btCollisionWorld::LocalConvexResult result(&object, nullptr, found->normal, found->point,
                                                 found->fraction);
      hits.addSingleResult(result, found->normalInWorldSpace);
    }
  };
  using SweepPart = decltype(sweepPart);
  struct Leaves : btDbvt::ICollide {
    explicit Leaves(const SweepPart& sweep) : part(sweep) {}
    void Process(const btDbvtNode* leaf) override { part(leaf->dataAsInt); }
    const SweepPart& part;
  };
  if (const btDbvt* tree = compound.getDynamicAabbTree()) {
    btVector3 low, high, toLow, toHigh;
    shape.getAabb(pose.inverse() * start, low, high);
    shape.getAabb(pose.inverse() * end, toLow, toHigh);
    low.setMin(toLow);
    high.setMax(toHigh);
    Leaves leaves(sweepPart);
    tree->collideTV(tree->m_root, btDbvtVolume::FromMM(low, high), leaves);
  } else {
    for (int i = 0; i < compound.getNumChildShapes(); ++i) sweepPart(i);
  }
}

// Whether the basis is the identity to the bit (a sphere's sweep is cast unturned).
bool unturned(const btMatrix3x3& basis) {
  return sameBits(basis, btMatrix3x3::getIdentity());
}

// Bullet's convex sweep over the world (btCollisionWorld::convexSweepTest), with the compounds swept
// part by part above.
void sweepWorld(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& start,
                const btTransform& end, SweepGather& gather) {
  btVector3 low, high;
  const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btScalar radius = sphere ? static_cast<const btSphereShape&>(shape).getMargin() : 0;
  if (sphere && std::isfinite(radius) && unturned(start.getBasis()) && unturned(end.getBasis())) {
    // What Bullet's bound of the turn below comes to for an unturned sphere of a finite radius: both
    // ends share the identity basis exactly, so the turn is none (an angle of 0, adding 0 to every
    // side), and the sphere's own box about the origin is the origin less and plus its radius.
    low.setValue(btScalar(0) - radius, btScalar(0) - radius, btScalar(0) - radius);
    high.setValue(btScalar(0) + radius, btScalar(0) + radius, btScalar(0) + radius);
  } else {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(start, end, 1.0f, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(start.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, low, high);
  }
  struct Visitor : btBroadphaseRayCallback {
    Visitor(const btConvexShape& cast, const btTransform& from, const btTransform& to, SweepGather& into)
        : shape(cast), start(from), end(to), gather(into) {
      const btVector3 path = end.getOrigin() - start.getOrigin();
      const btVector3 direction = path.normalized();
      for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] =
            direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        m_signs[axis] = m_rayDirectionInverse[axis] < 0;
      }
      m_lambda_max = direction.dot(path);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      if (gather.m_closestHitFraction == btScalar(0)) return false;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!gather.needsCollision(object->getBroadphaseHandle())) return true;
      if (object->getCollisionShape()->isCompound()) {
        sweepCompound(shape, start, end, *object, gather);
      } else {
        btCollisionWorld::objectQuerySingle(&shape, start, end, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), gather,
                                            0);
      }
      return true;
    }
    const btConvexShape& shape;
    btTransform start;
    btTransform end;
    SweepGather& gather;
  } visitor(shape, start, end, gather);
  // The broadphase's walk takes a non-const broadphase only for its stacks.
  const_cast<btBroadphaseInterface*>(world.getBroadphase())
      ->rayTest(start.getOrigin(), end.getOrigin(), visitor, low, high);
}

std::vector<RaycastHit> sweep(const PhysicsWorld::Impl& impl, const btConvexShape& shape,
                              const btTransform& start, const Reach& reach, const QueryRule& rule,
                              bool closestOnly) {
  if (!reach.valid) return {};
  btTransform end = start;
  end.setOrigin(start.getOrigin() + toBt(reach.direction * reach.length));
  SweepGather gather(rule, closestOnly, shape, start, end);
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    gather.kept = &impl.keptPartCasts;
    gather.checkKept = impl.engine.keptChecks();
  }
  sweepWorld(impl.world, shape, start, end, gather);
  return nearestPerCollider(gather.found, reach.length, Vec3(0.0f), reach.direction, false);
}

std::vector<Found> overlaps(const btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose,
                            const QueryRule& rule) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapGather gather(rule, probe);
  // contactTest takes a non-const world only for its dispatcher; it changes nothing we keep.
  const_cast<btCollisionWorld&>(world).contactTest(&probe, gather);
  std::vector<Found> found;
  for (auto& [binding, entry] : gather.deepest) found.push_back(entry);
  return found;
}

std::vector<Collider*> collidersOf(const std::vector<Found>& found) {
  std::vector<Collider*> colliders;
  for (const Found& f : found) {
    if (Collider* c = f.binding->collider.get()) colliders.push_back(c);
  }
  return colliders;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance,
                                                 const QueryFilter& filter) const {
  const Reach reach = reachOf(ray.direction, maxDistance);
  if (!reach.valid) return {};
  const Vec3 end = ray.origin + reach.direction * reach.length;
  RayGather gather(ruleFor(*impl_, *this, filter), false, toBt(ray.origin), toBt(end));
  impl_->world.rayTest(toBt(ray.origin), toBt(end), gather);
  return nearestPerCollider(gather.found, reach.length, ray.origin, reach.direction, true);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                const QueryFilter& filter) const {
  const Reach reach = reachOf(ray.direction, maxDistance);
  if (!reach.valid) return std::nullopt;
  const Vec3 end = ray.origin + reach.direction * reach.length;
  RayGather gather(ruleFor(*impl_, *this, filter), true, toBt(ray.origin), toBt(end));
  impl_->world.rayTest(toBt(ray.origin), toBt(end), gather);
  return first(nearestPerCollider(gather.found, reach.length, ray.origin, reach.direction, true));
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, const QueryFilter& filter) const {
  btSphereShape shape(radius);
  return sweep(*impl_, shape, poseOf(origin, Quat(1, 0, 0, 0)), reachOf(direction, maxDistance),
               ruleFor(*impl_, *this, filter), false);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction,
                                                   float maxDistance, const QueryFilter& filter) const {
  btSphereShape shape(radius);
  return first(sweep(*impl_, shape, poseOf(origin, Quat(1, 0, 0, 0)), reachOf(direction, maxDistance),
                     ruleFor(*impl_, *this, filter), true));
}

std::vector<RaycastHit> PhysicsWorld::capsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                     float maxDistance, const QueryFilter& filter) const {
  btTransform pose;
  auto shape = capsuleBetween(point1, point2, radius, pose);
  return sweep(*impl_, *shape, pose, reachOf(direction, maxDistance), ruleFor(*impl_, *this, filter), false);
}

std::optional<RaycastHit> PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                    float maxDistance, const QueryFilter& filter) const {
  btTransform pose;
  auto shape = capsuleBetween(point1, point2, radius, pose);
  return first(
      sweep(*impl_, *shape, pose, reachOf(direction, maxDistance), ruleFor(*impl_, *this, filter), true));
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   TriggerHits triggers) const {
  btSphereShape shape(radius);
  return collidersOf(overlaps(impl_->world, shape, poseOf(center, Quat(1, 0, 0, 0)),
                              ruleFor(*impl_, *this, {.mask = mask, .triggers = triggers})));
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, LayerMask mask, TriggerHits triggers) const {
  return touchesAny(*impl_, {center, center, radius, false},
                    ruleFor(*impl_, *this, {.mask = mask, .triggers = triggers}));
}

std::vector<Collider*> PhysicsWorld::overlapCapsule(Vec3 point1, Vec3 point2, float radius, LayerMask mask,
                                                    TriggerHits triggers) const {
  btTransform pose;
  auto shape = capsuleBetween(point1, point2, radius, pose);
  return collidersOf(
      overlaps(impl_->world, *shape, pose, ruleFor(*impl_, *this, {.mask = mask, .triggers = triggers})));
}

bool PhysicsWorld::checkCapsule(Vec3 point1, Vec3 point2, float radius, LayerMask mask,
                                TriggerHits triggers) const {
  return touchesAny(*impl_, {point1, point2, radius, true},
                    ruleFor(*impl_, *this, {.mask = mask, .triggers = triggers}));
}

namespace {
QueryRule moverRule(const PhysicsWorld::Impl& impl, const CollisionLayers& layers,
                    const CharacterMover& mover, const ColliderBinding*& self) {
  auto found = impl.colliders.find(keyOf(mover));
  self = found != impl.colliders.end() ? found->second.get() : nullptr;
  QueryRule rule;
  rule.hitTriggers = false;
  rule.self = self != nullptr ? &self->owner : nullptr;
  rule.layers = &layers;
  rule.pairs = &impl.filter;
  return rule;
}
}  // namespace

std::optional<float> sweepBody(const PhysicsWorld::Impl& impl, const CollisionLayers& layers,
                               const BodyBinding& body, float radius, Vec3 from, Vec3 motion) {
  QueryRule rule;
  rule.hitTriggers = false;
  rule.self = &body.owner;
  rule.layers = &layers;
  rule.pairs = &impl.filter;
  btSphereShape shape(radius);
  const auto hits =
      sweep(impl, shape, poseOf(from, Quat(1, 0, 0, 0)), reachOf(motion, glm::length(motion)), rule, true);
  if (hits.empty()) return std::nullopt;
  return hits.front().distance;
}

std::vector<RaycastHit> triggersSwept(const PhysicsWorld::Impl& impl, const CollisionLayers& layers,
                                      const BodyBinding& body, float radius, Vec3 from, Vec3 motion) {
  QueryRule rule;
  rule.self = &body.owner;
  rule.layers = &layers;
  rule.pairs = &impl.filter;
  btSphereShape shape(radius);
  std::vector<RaycastHit> hits =
      sweep(impl, shape, poseOf(from, Quat(1, 0, 0, 0)), reachOf(motion, glm::length(motion)), rule, false);
  std::erase_if(hits, [](const RaycastHit& hit) {
    const Collider* c = hit.colliderPtr();
    return c == nullptr || !c->isTrigger();
  });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::sweepMover(const CharacterMover& mover, Vec3 from,
                                                   Vec3 motion) const {
  const ColliderBinding* self = nullptr;
  const QueryRule rule = moverRule(*impl_, layers_, mover, self);
  if (self == nullptr) return std::nullopt;
  const auto [bottom, top] = mover.hemisphereCenters(from);
  btTransform pose;
  auto shape = capsuleBetween(bottom, top, std::get<CapsuleShape>(mover.worldShape()).radius, pose);
  return first(sweep(*impl_, *shape, pose, reachOf(motion, glm::length(motion)), rule, true));
}

std::optional<Vec3> PhysicsWorld::moverPushOut(const CharacterMover& mover, Vec3 at) const {
  const ColliderBinding* self = nullptr;
  const QueryRule rule = moverRule(*impl_, layers_, mover, self);
  if (self == nullptr) return std::nullopt;
  const auto [bottom, top] = mover.hemisphereCenters(at);
  btTransform pose;
  auto shape = capsuleBetween(bottom, top, std::get<CapsuleShape>(mover.worldShape()).radius, pose);
  const std::vector<Found> found = overlaps(impl_->world, *shape, pose, rule);
  if (found.empty()) return std::nullopt;
  Vec3 push(0.0f);
  for (const Found& f : found) push += f.normal * std::max(0.0f, -f.fraction);
  return push;
}

}  // namespace engine
