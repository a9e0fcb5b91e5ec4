#pragma once

// Private to engine/physics: Bullet's pair algorithms for bodies (compounds), made cheap while the two
// sides are apart.

#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet's dispatcher, meeting a pair with a body's compound on either side through Bullet's own compound
// algorithms, made only once the pair's shapes come near enough for one of the compound's parts to be
// tested, and let go again once they are apart. Bullet's broadphase keeps a pair from the moment the
// two bounds meet (a body's bounds reach ahead of it), and until its parts meet Bullet's algorithm
// finds nothing on every step at a cost of its own; rounds in flight side by side are such pairs for
// all of their flight. While apart the algorithm would hold no part's algorithm and no contact, so its
// work is all skipped; from the first step its parts might meet on, it runs as it always did.
// It counts its passes over the pairs: nothing moves during a pass, so the bounds a gated pair tests
// one side by are worked out once a pass for each object, however many pairs it is in.
class PairDispatcher : public btCollisionDispatcher {
 public:
  explicit PairDispatcher(btCollisionConfiguration* configuration);
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;
};

}  // namespace engine
