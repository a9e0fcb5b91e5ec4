#pragma once

// Private to engine/physics: the Bullet side of PhysicsWorld.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/internal/body_shape.h"
#include "engine/physics/internal/compound_pairs.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/dynamics_world.h"
#include "engine/physics/internal/kept_part_casts.h"
#include "engine/physics/internal/layer_index.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform poseOf(Vec3 position, const Quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

// A component's identity in the physics maps, stable for its lifetime and never reused.
using ComponentKey = std::uint64_t;
inline ComponentKey keyOf(const Component& component) {
  const detail::SlotId id = component.slotId();
  return (std::uint64_t{id.generation} << 32) | id.index;
}

struct BodyBinding;
struct ColliderBinding;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// Hung on every Bullet collision object through its user pointer.
struct ProxyOwner {
  ColliderBinding* collider = nullptr;  // null on a body's own object, whose colliders are its children
  BodyBinding* body = nullptr;
  Motion motion = Motion::Static;
  bool trigger = false;
  int layer = kDefaultLayer;
  // The bounds the gated compound pairs test this object by, and the dispatcher's pass they are of.
  mutable std::uint64_t boundsPass = 0;
  mutable btVector3 boundsLow{0, 0, 0};
  mutable btVector3 boundsHigh{0, 0, 0};
};

struct ColliderBinding {
  Handle<Collider> collider;
  ComponentKey key = 0;
  std::uint64_t revision = 0;
  Vec3 scale{1.0f};
  // The object's transform stamp when its lossy scale was last compared with `scale`, and its body
  // looked for again where an object changed parent: every write to the object's or a parent's
  // transform, and every change of parent, moves it.
  ChangeStamp checkedAt = 0;
  int layer = kDefaultLayer;
  ChangeStamp version = 0;  // the object's transform stamp when Bullet last took its pose
  // The collider's object as the last sync that walked every binding found it: read only while the
  // scene's tree has not changed since, so that it still stands.
  const SceneObject* at = nullptr;
  bool mover = false;
  BodyBinding* body = nullptr;  // the body it moves with
  int childIndex = -1;          // its place in the body's compound; -1 when it is an object of its own
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;    // null when the collider has nothing to collide with
  std::unique_ptr<btCollisionObject> object;  // static colliders, triggers and movers
  ProxyOwner owner;
  // Its place in the layer index while Bullet holds it; -1 when it is not listed.
  int indexedLayer = -1;
  std::size_t indexSlot = 0;
};

struct BodyBinding {
  Handle<Rigidbody> body;
  ComponentKey key = 0;
  std::uint64_t settingsRevision = 0;
  ChangeStamp version = 0;  // the object's transform stamp when Bullet last took its pose
  bool needsRebuild = true;
  std::unique_ptr<BodyShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;  // the compound's only child while it has no collider
  std::unique_ptr<btRigidBody> rigid;
  std::vector<ColliderBinding*> children;
  ProxyOwner owner;
  Vec3 stepStartVelocity{0.0f};
  Vec3 localInertia{0.0f};  // Bullet's, worked out once when `rigid` is built: nothing changes it after
  // The basis a step last wrote back to the object's rotation, and the object's transform stamp just
  // after: while the stamp stays there nothing has turned the object or a parent since, so a step that
  // leaves the basis as it was (a round flying straight) would write the same rotation again.
  btMatrix3x3 writtenBasis;
  ChangeStamp writtenAt = 0;
  bool written = false;
};

class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter(const CollisionLayers& layers, const std::set<std::pair<ComponentKey, ComponentKey>>& ignored)
      : layers_(layers), ignored_(ignored) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  bool ignoredBetween(const ProxyOwner& a, const ProxyOwner& b) const;

 private:
  const CollisionLayers& layers_;
  const std::set<std::pair<ComponentKey, ComponentKey>>& ignored_;
};

// A collider in a sync's walk of the objects that moved: its object and the stamp it was last compared
// at (as the binding keeps them), side by side so that an object that has not moved costs one comparison.
struct WatchedCollider {
  const SceneObject* at;
  ChangeStamp checkedAt;
  ColliderBinding* collider;
};

struct PhysicsWorld::Impl {
  Impl(const CollisionLayers& layers, const Engine& owner);
  ~Impl();
  // Bullet's pools of contact manifolds and pair algorithms, sized for the few moving bodies a world
  // of ours has rather than Bullet's thousands: they are written whole when made, which showed in
  // every start-up. Past them Bullet takes memory from the heap, with the same results.
  static btDefaultCollisionConstructionInfo poolSizes();

  btDefaultCollisionConfiguration configuration{poolSizes()};
  PairDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::set<std::pair<ComponentKey, ComponentKey>> ignored;
  PairFilter filter;
  std::unordered_map<ComponentKey, std::unique_ptr<ColliderBinding>> colliders;
  std::unordered_map<ComponentKey, std::unique_ptr<BodyBinding>> bodies;
  ContactTracker contacts;
  // Bodies attached since the last sync: the colliders below them may belong to them now. Beside them
  // only a collider whose object or a parent changed parent can have changed body (a body detached
  // hands its colliders on at once): the journal's parent entry, as of the last sync, says whether any
  // object did.
  std::vector<Handle<Rigidbody>> bodiesAttached;
  JournalMark parentsSeen;
  // What the last sync that walked every binding saw: the journal's tree, layer and parent entries, the
  // program's count of rebuild changes, and whether every collider's object is in the active scene (whose
  // journal records their moves). While they stand and no binding was added or taken away, nothing a
  // full walk would rebuild or refilter can have changed: a sync then follows only the objects whose
  // transform stamps moved, and does nothing while the journal's transform entry stands.
  JournalMark walkedTree;
  JournalMark walkedLayer;
  JournalMark walkedParent;
  JournalMark syncedTransform;
  std::uint64_t walkedRebuilds = 0;
  bool bindingsChanged = true;
  bool allInScene = false;
  // The colliders in the order of the last full walk, and those of them that are objects of their own
  // on a body (a trigger a body carries); those of their own a sync found moved, in the same order.
  std::vector<WatchedCollider> walked;
  std::vector<ColliderBinding*> onBodies;
  std::vector<ColliderBinding*> moved;
  LayerIndex byLayer;
  const Engine& engine;  // for the active scene's journal and the check of what is kept
  // The sweeps' last searches against bodies' parts (the queries are const: keeping changes no answer).
  mutable KeptPartCasts keptPartCasts;
};

// Where Bullet holds a collider that is an object of its own (a mover's capsule upright), and where a
// body's collider sits in the body's own (unscaled) space.
btTransform colliderPose(const ColliderBinding& binding, const Collider& collider);
btTransform childPose(const Collider& collider, const Rigidbody& body);
// The body a collider moves with as the scene stands now: none for a character mover.
BodyBinding* bodyFor(const PhysicsWorld::Impl& impl, const Collider& collider);
// The engine's check of what the physics keeps (Engine::setKeptChecks), right after a sync: each
// collider with the body it belongs to now, where its body's compound holds it, on its layer in the
// layer index, and every pose and broadphase bound as the scene's objects stand. Throws StaleKept.
void checkKept(const PhysicsWorld::Impl& impl);
// Whether a kept pose of `object` is the fresh one but for the rounding of working it out, and writing
// it back, through the object's parents.
bool keptPoseStands(const btTransform& kept, const btTransform& fresh, const SceneObject& object);

// The collider a Bullet object stands for: its own, or the compound child of a body.
ColliderBinding* colliderAt(const btCollisionObject* object, int childIndex);
ColliderBinding* colliderAt(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info);
inline const ProxyOwner* ownerOf(const btCollisionObject* object) {
  return object != nullptr ? static_cast<const ProxyOwner*>(object->getUserPointer()) : nullptr;
}

// How far a sphere of `radius` at `from` goes along `motion` before it meets what the body collides with
// (not itself, no trigger, no ignored pair); nothing when the way is clear.
std::optional<float> sweepBody(const PhysicsWorld::Impl& impl, const CollisionLayers& layers,
                               const BodyBinding& body, float radius, Vec3 from, Vec3 motion);
// The triggers that sphere passes on the way (those the body's layer meets, not its own), nearest first.
std::vector<RaycastHit> triggersSwept(const PhysicsWorld::Impl& impl, const CollisionLayers& layers,
                                      const BodyBinding& body, float radius, Vec3 from, Vec3 motion);

// Shapes from a collider's description. Null (and a log line) for an empty mesh.
struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
};
BuiltShape buildShape(const ColliderShape& description, bool movesWithBody);
std::unique_ptr<btConvexShape> capsuleBetween(Vec3 point1, Vec3 point2, float radius, btTransform& pose);

}  // namespace engine
