#include "engine/physics/internal/compound_pairs.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btAabbUtil2.h>

#include <new>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

namespace {

std::uint64_t dispatchPass = 0;

// Rounding room on the bounds test: the pair is left to Bullet's algorithm whenever its own test could
// find the parts' bounds meeting.
constexpr btScalar kBoundsSlack = 1e-3f;

// The bounds Bullet's compound algorithms test a part of `side` by, or bounds holding all of them: a
// compound of one part is tested by that part's own bounds, placed as the algorithms place it; a
// compound of more by its whole bounds (its parts' together, turned with it), which hold every part's.
void placedBounds(const btCollisionObjectWrapper& side, btVector3& low, btVector3& high) {
  const btCollisionShape& shape = *side.getCollisionShape();
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (compound.getNumChildShapes() == 1) {
      const btCollisionShape& part = *compound.getChildShape(0);
      const btTransform& place = compound.getChildTransform(0);
      if (part.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // A sphere's bounds take only its centre from the placing (Bullet's own sphere bounds, to the
        // bit): the centre of the whole turned is the part's centre placed by the body.
        const btVector3 centre = side.getWorldTransform()(place.getOrigin());
        const btScalar r = part.getMargin();
        low = centre - btVector3(r, r, r);
        high = centre + btVector3(r, r, r);
        return;
      }
      part.getAabb(side.getWorldTransform() * place, low, high);
      return;
    }
  }
  shape.getAabb(side.getWorldTransform(), low, high);
}

// The same, kept with the object for the rest of the pass when the side is a whole object in its place.
void boundsOf(const btCollisionObjectWrapper& side, btVector3& low, btVector3& high) {
  const btCollisionObject* object = side.getCollisionObject();
  const ProxyOwner* owner = ownerOf(object);
  const bool whole = owner != nullptr && side.getCollisionShape() == object->getCollisionShape() &&
                     &side.getWorldTransform() == &object->getWorldTransform();
  if (!whole) {
    placedBounds(side, low, high);
    return;
  }
  if (owner->boundsPass != dispatchPass) {
    placedBounds(side, owner->boundsLow, owner->boundsHigh);
    owner->boundsPass = dispatchPass;
  }
  low = owner->boundsLow;
  high = owner->boundsHigh;
}

// False only where Bullet's algorithm would find no part of one side meeting the other's bounds.
bool mayMeet(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, btScalar threshold) {
  btVector3 lowA, highA, lowB, highB;
  boundsOf(a, lowA, highA);
  boundsOf(b, lowB, highB);
  const btVector3 room(threshold + kBoundsSlack, threshold + kBoundsSlack, threshold + kBoundsSlack);
  lowA -= room;
  highA += room;
  return TestAabbAgainstAabb2(lowA, highA, lowB, highB);
}

// Holds Bullet's algorithm for the pair only while the two sides may meet. Once Bullet's algorithm has
// run on a step after which the sides are apart, it has let go of every part's algorithm, so it is
// freed: a new one, made when they come near again, starts as that one would go on.
template <class Inner>
class GatedPair : public btCollisionAlgorithm {
 public:
  GatedPair(const btCollisionAlgorithmConstructionInfo& ci, bool swapped)
      : btCollisionAlgorithm(ci), info_(ci), swapped_(swapped) {}
  ~GatedPair() override { release(); }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
    // Nothing moves while the pair is processed: one test serves before and after.
    const bool meet = mayMeet(*body0, *body1, resultOut->m_closestPointDistanceThreshold);
    if (inner_ == nullptr) {
      if (!meet) return;
      void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(Inner));
      inner_ = new (memory) Inner(info_, body0, body1, swapped_);
    }
    inner_->processCollision(body0, body1, dispatchInfo, resultOut);
    if (!meet) release();
  }
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
    return inner_ != nullptr ? inner_->calculateTimeOfImpact(body0, body1, dispatchInfo, resultOut) : 1;
  }
  void getAllContactManifolds(btManifoldArray& manifoldArray) override {
    if (inner_ != nullptr) inner_->getAllContactManifolds(manifoldArray);
  }

 private:
  void release() {
    if (inner_ == nullptr) return;
    inner_->~Inner();
    m_dispatcher->freeCollisionAlgorithm(inner_);
    inner_ = nullptr;
  }

  btCollisionAlgorithmConstructionInfo info_;
  bool swapped_;
  Inner* inner_ = nullptr;
};

template <class Inner>
struct GatedCreate : btCollisionAlgorithmCreateFunc {
  explicit GatedCreate(bool swapped) { m_swapped = swapped; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* /*body0*/,
                                                 const btCollisionObjectWrapper* /*body1*/) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(GatedPair<Inner>));
    return new (memory) GatedPair<Inner>(ci, m_swapped);
  }
};

}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  // Bullet's configuration picks, for every pair of shape kinds, the compound-compound algorithm when
  // both sides are compounds and the compound algorithm (swapped when the compound is the second side)
  // when one is; the same choice here, for the contact points of the dynamics step only.
  static GatedCreate<btCompoundCompoundCollisionAlgorithm> bothCompounds(false);
  static GatedCreate<btCompoundCollisionAlgorithm> compoundFirst(false);
  static GatedCreate<btCompoundCollisionAlgorithm> compoundSecond(true);
  for (int other = 0; other < MAX_BROADPHASE_COLLISION_TYPES; ++other) {
    if (other == COMPOUND_SHAPE_PROXYTYPE) continue;
    registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &compoundFirst);
    registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &compoundSecond);
  }
  registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &bothCompounds);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
  ++dispatchPass;
  btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

}  // namespace engine
