/*
 * Builds Bullet shapes from collider descriptions, traces Bullet objects back to collider bindings
 * and filters broadphase pairs. The last two rest on the ProxyOwner behind each object's user
 * pointer: it names a collider directly, or leaves it null and names a body whose children stand
 * for the compound's parts. The children must therefore keep the order of the compound's child
 * shapes.
 */
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <variant>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

namespace {

// Bullet's capsules count the height between the two cap centres.
std::unique_ptr<btCollisionShape> capsule(const CapsuleShape& c) {
  // Height 2 with radius 0.5 leaves 1 between the centres; at twice the radius it leaves 0, a
  // sphere. The clamp keeps rounding from making it negative.
  const float between = std::max(0.0f, c.height - 2.0f * c.radius);
  switch (c.axis) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(c.radius, between);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(c.radius, between);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(c.radius, between);
}

BuiltShape mesh(const MeshShape& m, bool movesWithBody) {
  BuiltShape built;
  if (!m.mesh || m.mesh->triangleCount() == 0) return built;
  const TriangleMesh& source = *m.mesh;
  if (movesWithBody) {
    // Bullet does not move triangle soups; a body carries the mesh as its hull.
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds until recalcLocalAabb() below, rather than working them
    // out again at every point.
    for (const Vec3& v : source.vertices) hull->addPoint(toBt(v * m.scale), false);
    hull->recalcLocalAabb();
    built.shape = std::move(hull);
    return built;
  }
  built.mesh = std::make_unique<btTriangleMesh>(true, false);
  // The bound drops an incomplete last triangle: 7 indices give the triangles at 0 and 3, and the
  // loop ends at 6.
  for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
    const std::uint32_t i0 = source.indices[t], i1 = source.indices[t + 1], i2 = source.indices[t + 2];
    // One index out of range drops its own triangle; the rest of the mesh is still built.
    if (i0 >= source.vertices.size() || i1 >= source.vertices.size() || i2 >= source.vertices.size())
      continue;
    built.mesh->addTriangle(toBt(source.vertices[i0] * m.scale), toBt(source.vertices[i1] * m.scale),
                            toBt(source.vertices[i2] * m.scale));
  }
  if (built.mesh->getNumTriangles() == 0) return {};
  // The shape reads the triangles through this pointer without owning them, so the mesh must
  // outlive it. BuiltShape and ColliderBinding declare the mesh before the shape, so the shape is
  // destroyed first.
  built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
  return built;
}

}  // namespace

BuiltShape buildShape(const ColliderShape& description, bool movesWithBody) {
  BuiltShape built;
  if (const auto* box = std::get_if<BoxShape>(&description)) {
    built.shape = std::make_unique<btBoxShape>(toBt(box->halfExtents));
  } else if (const auto* sphere = std::get_if<SphereShape>(&description)) {
    built.shape = std::make_unique<btSphereShape>(sphere->radius);
  } else if (const auto* c = std::get_if<CapsuleShape>(&description)) {
    built.shape = capsule(*c);
  } else if (const auto* m = std::get_if<MeshShape>(&description)) {
    built = mesh(*m, movesWithBody);
  }
  return built;
}

std::unique_ptr<btConvexShape> capsuleBetween(Vec3 point1, Vec3 point2, float radius, btTransform& pose) {
  const Vec3 axis = point2 - point1;
  const float length = glm::length(axis);
  // Bullet's plain capsule stands along Y and has to be turned onto the segment. Points closer
  // than 1e-6 give no usable direction, so the capsule stays unturned, which hardly matters to
  // what is nearly a sphere.
  const Quat turn = length > 1e-6f ? glm::rotation(kUp, axis / length) : Quat(1.0f, 0.0f, 0.0f, 0.0f);
  pose = poseOf((point1 + point2) * 0.5f, turn);
  // The two points are the cap centres, so the whole capsule measures length plus twice the
  // radius.
  return std::make_unique<btCapsuleShape>(radius, length);
}

ColliderBinding* colliderAt(const btCollisionObject* object, int childIndex) {
  const ProxyOwner* owner = ownerOf(object);
  if (owner == nullptr) return nullptr;
  if (owner->collider != nullptr) return owner->collider;
  if (owner->body == nullptr || owner->body->children.empty()) return nullptr;
  const auto& children = owner->body->children;
  // An index that names no child, such as -1, falls back to the first one.
  return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex]
                                                                           : children.front();
}

ColliderBinding* colliderAt(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  // For a compound, Bullet reports the child's index in m_triangleIndex.
  return colliderAt(object, info != nullptr ? info->m_triangleIndex : 0);
}

bool PairFilter::ignoredBetween(const ProxyOwner& a, const ProxyOwner& b) const {
  if (ignored_.empty()) return false;
  auto keysOf = [](const ProxyOwner& o) {
    std::vector<ComponentKey> keys;
    if (o.collider != nullptr)
      keys.push_back(o.collider->key);
    else if (o.body != nullptr)
      for (const ColliderBinding* c : o.body->children) keys.push_back(c->key);
    return keys;
  };
  for (ComponentKey ka : keysOf(a)) {
    for (ComponentKey kb : keysOf(b)) {
      // The smaller key goes first, so keys 9 and 4 are looked up as {4, 9} from either side.
      // Whatever fills ignored_ must order its pairs the same way.
      if (ignored_.contains({std::min(ka, kb), std::max(ka, kb)})) return true;
    }
  }
  return false;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const ProxyOwner* a = ownerOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const ProxyOwner* b = ownerOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (a == nullptr || b == nullptr) return false;
  // The null test matters: two static colliders both have a null body and would otherwise count as
  // parts of one.
  if (a->body != nullptr && a->body == b->body) return false;
  // A body without colliders still moves, but touches nothing.
  if ((a->collider == nullptr && a->body->children.empty()) ||
      (b->collider == nullptr && b->body->children.empty()))
    return false;
  const bool anyDynamic = a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
  const bool anyMoving = a->motion != Motion::Static || b->motion != Motion::Static;
  if (!anyMoving) return false;
  // Without a dynamic body there is nothing to push apart, so a kinematic object meets a static or
  // kinematic one only if either is a trigger.
  if (!anyDynamic && !a->trigger && !b->trigger) return false;
  if (!layers_.collides(a->layer, b->layer)) return false;
  // Comes last because it may have to build key lists and compare every pair of them.
  return !ignoredBetween(*a, *b);
}

}  // namespace engine
