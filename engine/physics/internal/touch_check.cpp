#include "engine/physics/internal/touch_check.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <bit>

#include "engine/physics/internal/query_rule.h"

namespace engine {

namespace {

// Up to this many colliders on the layers asked for, they are read from the layer index; past it the
// broadphase's tree, which skips whole regions, is the cheaper walk. Both find the same colliders.
constexpr std::size_t kFewCandidates = 64;

// Takes Bullet's contact points and keeps only whether one came within the overlap slop.
class TouchResult : public btManifoldResult {
 public:
  TouchResult(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
      : btManifoldResult(body0, body1) {}
  void addContactPoint(const btVector3& /*normal*/, const btVector3& /*point*/, btScalar depth) override {
    if (depth <= kOverlapSlop) touched = true;
  }
  bool touched = false;
};

const btDbvtVolume& leafVolume(const btCollisionObject& object) {
  return static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->leaf->volume;
}

float squaredDistanceToSegment(const btVector3& point, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  const btScalar t = length2 > 0 ? btClamped((point - a).dot(ab) / length2, btScalar(0), btScalar(1)) : 0;
  return (point - (a + ab * t)).length2();
}

class Search {
 public:
  Search(PhysicsWorld::Impl& impl, const ProbeShape& probe, const QueryRule& rule)
      : impl_(impl),
        rule_(rule),
        end1_(toBt(probe.point1)),
        end2_(toBt(probe.capsule ? probe.point2 : probe.point1)),
        radius_(probe.radius),
        sphere_(probe.radius) {
    if (!probe.capsule) {
      shape_ = &sphere_;
      pose_ = poseOf(probe.point1, Quat(1, 0, 0, 0));
    } else {
      capsule_ = capsuleBetween(probe.point1, probe.point2, probe.radius, pose_);
      shape_ = capsule_.get();
    }
    object_.setCollisionShape(shape_);
    object_.setWorldTransform(pose_);
    shape_->getAabb(pose_, low_, high_);
    bounds_ = btDbvtVolume::FromMM(low_, high_);
  }

  bool run() {
    const Scene* scene = impl_.engine.activeScene();
    impl_.byLayer.refresh(scene != nullptr ? &scene->journal() : nullptr);
    if (impl_.byLayer.countIn(rule_.mask) <= kFewCandidates) return fromIndex();
    return fromBroadphase();
  }

 private:
  bool fromIndex() {
    for (LayerMask rest = rule_.mask; rest != 0; rest &= rest - 1) {
      for (ColliderBinding* binding : impl_.byLayer.on(std::countr_zero(rest))) {
        if (binding->object) {
          const btCollisionObject& own = *binding->object;
          if (own.getBroadphaseHandle() != nullptr && Intersect(leafVolume(own), bounds_) && touchesOwn(own))
            return true;
          continue;
        }
        const BodyBinding* body = binding->body;
        if (body == nullptr || !body->rigid || body->needsRebuild || binding->childIndex < 0) continue;
        const btRigidBody& rigid = *body->rigid;
        if (rigid.getBroadphaseHandle() != nullptr && Intersect(leafVolume(rigid), bounds_) &&
            touchesChild(*body, binding->childIndex))
          return true;
      }
    }
    return false;
  }

  // The same colliders Bullet's own contact test visits: every object whose broadphase leaf meets the
  // probe's bounds.
  bool fromBroadphase() {
    struct Visitor : btBroadphaseAabbCallback {
      explicit Visitor(Search& s) : search(s) {}
      bool process(const btBroadphaseProxy* proxy) override {
        if (!touched)
          touched = search.touchesObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
      }
      Search& search;
      bool touched = false;
    } visitor(*this);
    impl_.broadphase.aabbTest(low_, high_, visitor);
    return visitor.touched;
  }

  bool touchesObject(const btCollisionObject& object) {
    const ProxyOwner* owner = ownerOf(&object);
    if (owner == nullptr) return false;
    if (owner->collider != nullptr) return touchesOwn(object);
    if (owner->body == nullptr || owner->body->needsRebuild) return false;
    const int children = static_cast<int>(owner->body->children.size());
    for (int i = 0; i < children; ++i) {
      if (touchesChild(*owner->body, i)) return true;
    }
    return false;
  }

  bool inside(const btVector3& low, const btVector3& high) const {
    const btScalar r2 = radius_ * radius_;
    for (int corner = 0; corner < 8; ++corner) {
      const btVector3 point((corner & 1) != 0 ? high.x() : low.x(), (corner & 2) != 0 ? high.y() : low.y(),
                            (corner & 4) != 0 ? high.z() : low.z());
      if (squaredDistanceToSegment(point, end1_, end2_) > r2) return false;
    }
    return true;
  }

  // A collider that is a Bullet object of its own, tested as Bullet's contact test does.
  bool touchesOwn(const btCollisionObject& object) {
    if (rule_.accept(&object, 0) == nullptr) return false;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    if (inside(low, high)) return true;
    const btCollisionObjectWrapper probe(nullptr, shape_, &object_, pose_, -1, -1);
    const btCollisionObjectWrapper other(nullptr, object.getCollisionShape(), &object,
                                         object.getWorldTransform(), -1, -1);
    return narrowphase(probe, other, probe, other, BT_CLOSEST_POINT_ALGORITHMS, -1);
  }

  // One child of a body's compound, culled and tested as Bullet's compound algorithm does for the
  // contact test: the compound's own tree in the body's space, then the child's bounds in the world.
  bool touchesChild(const BodyBinding& body, int index) {
    const btRigidBody& rigid = *body.rigid;
    if (rule_.accept(&rigid, index) == nullptr) return false;
    btCompoundShape& compound = *body.compound;  // Bullet lists the children only to a non-const shape
    if (index >= compound.getNumChildShapes()) return false;
    const btTransform& bodyPose = rigid.getWorldTransform();
    const btCollisionShape* childShape = compound.getChildShape(index);
    const btTransform childPose = bodyPose * compound.getChildTransform(index);
    btVector3 low, high;
    childShape->getAabb(childPose, low, high);
    if (!TestAabbAgainstAabb2(low, high, low_, high_)) return false;
    // A part wholly inside the probe touches it, whatever the compound's tree would cull.
    if (inside(low, high)) return true;
    if (const btDbvtNode* node = compound.getChildList()[index].m_node;
        node != nullptr && compound.getDynamicAabbTree() != nullptr) {
      btVector3 probeLow, probeHigh;
      shape_->getAabb(bodyPose.inverse() * pose_, probeLow, probeHigh);
      if (!Intersect(node->volume, btDbvtVolume::FromMM(probeLow, probeHigh))) return false;
    }
    const btCollisionObjectWrapper whole(nullptr, &compound, &rigid, bodyPose, -1, -1);
    const btCollisionObjectWrapper child(&whole, childShape, &rigid, childPose, -1, index);
    const btCollisionObjectWrapper probe(nullptr, shape_, &object_, pose_, -1, -1);
    return narrowphase(child, probe, probe, child, BT_CONTACT_POINT_ALGORITHMS, index);
  }

  // Runs the pair's algorithm on (first, second), reporting into a result that sees the probe first,
  // as Bullet's contact test does. The algorithm and its manifold come from the dispatcher's pools.
  bool narrowphase(const btCollisionObjectWrapper& first, const btCollisionObjectWrapper& second,
                   const btCollisionObjectWrapper& probe, const btCollisionObjectWrapper& other,
                   ebtDispatcherQueryType kind, int childIndex) {
    btCollisionAlgorithm* algorithm = impl_.dispatcher.findAlgorithm(&first, &second, nullptr, kind);
    if (algorithm == nullptr) return false;
    TouchResult result(&probe, &other);
    if (childIndex >= 0) result.setShapeIdentifiersB(-1, childIndex);
    algorithm->processCollision(&first, &second, impl_.world.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    impl_.dispatcher.freeCollisionAlgorithm(algorithm);
    return result.touched;
  }

  PhysicsWorld::Impl& impl_;
  const QueryRule& rule_;
  btVector3 end1_;
  btVector3 end2_;
  btScalar radius_;
  btSphereShape sphere_;
  std::unique_ptr<btConvexShape> capsule_;
  btConvexShape* shape_ = nullptr;
  btTransform pose_;
  btCollisionObject object_;
  btVector3 low_, high_;
  btDbvtVolume bounds_;
};

}  // namespace

bool touchesAny(PhysicsWorld::Impl& impl, const ProbeShape& probe, const QueryRule& rule) {
  return Search(impl, probe, rule).run();
}

}  // namespace engine
