#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/internal/bullet_world.h"

// The physics' side of the engine's check of what it keeps: right after a sync, every answer the sync
// left standing because the journal said nothing had changed is held against the answer worked out
// afresh from the scene as it stands.
namespace engine {

namespace {

std::string nameOf(const Collider& collider) {
  return fmt::format("{} on \"{}\"", collider.typeName(), collider.object().name());
}
std::string nameOf(const BodyBinding* body) {
  const Rigidbody* rb = body != nullptr ? body->body.get() : nullptr;
  return rb != nullptr ? fmt::format("the body of \"{}\"", rb->object().name()) : std::string("no body");
}

// Poses worked out again from objects a step wrote back to, or through a parent's transform, differ from
// the kept ones by rounding. Each pass through a parent rounds in proportion to the magnitudes it works
// with, the parent's place as much as the object's: an object near the origin under a parent 800 m out
// rounds as one 800 m out would. So the rounding allowed follows the object's distance from the origin
// and each of its parents', and a pose is stale only beyond it.
constexpr float kRounding = 1e-5f;
float chainReach(const SceneObject& object) {
  float reach = 0.0f;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) reach += glm::length(o->position());
  return reach;
}

}  // namespace

bool keptPoseStands(const btTransform& kept, const btTransform& fresh, const SceneObject& object) {
  const btVector3 a = kept.getOrigin();
  const btVector3 b = fresh.getOrigin();
  const btScalar reach = 1.0f + std::max({a.length(), b.length(), chainReach(object)});
  const btScalar turn = std::abs(kept.getRotation().dot(fresh.getRotation()));
  return (a - b).length() <= kRounding * reach && turn >= 1.0f - 10.0f * kRounding;
}

namespace {

// The broadphase bound of an object the sync moved covers its shape where it is, by Bullet's contact
// margin; one never moved since it was added has the shape's own bounds.
bool boundCovers(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy == nullptr) return true;
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  for (int axis = 0; axis < 3; ++axis) {
    const float slack = kRounding * (1.0f + std::abs(low[axis]) + std::abs(high[axis]));
    const float keptLow = proxy->m_aabbMin[axis];
    const float keptHigh = proxy->m_aabbMax[axis];
    if (keptLow > low[axis] + slack || keptLow < low[axis] - gContactBreakingThreshold - slack) return false;
    if (keptHigh < high[axis] - slack || keptHigh > high[axis] + gContactBreakingThreshold + slack)
      return false;
  }
  return true;
}

void checkCollider(const PhysicsWorld::Impl& impl, const ColliderBinding& c, bool layersCurrent) {
  const Collider* collider = c.collider.get();
  if (collider == nullptr || !c.shape) return;
  if (c.revision != collider->revision() || c.scale != collider->object().lossyScale())
    throw StaleKept(fmt::format("the shape of {} is kept for a size it no longer has", nameOf(*collider)));
  const BodyBinding* owner = bodyFor(impl, *collider);
  if (owner != c.body) {
    throw StaleKept(fmt::format("{} is kept with {} but belongs to {}", nameOf(*collider), nameOf(c.body),
                                nameOf(owner)));
  }
  if (c.object) {
    if (!keptPoseStands(c.object->getWorldTransform(), colliderPose(c, *collider), collider->object()))
      throw StaleKept(fmt::format("{} is kept where its object no longer stands", nameOf(*collider)));
    if (!boundCovers(*c.object))
      throw StaleKept(fmt::format("the broadphase bound of {} is not where it stands", nameOf(*collider)));
    if (c.owner.layer != collider->object().layer())
      throw StaleKept(fmt::format("{} is filtered by a layer its object left", nameOf(*collider)));
  } else {
    const auto at = static_cast<std::size_t>(c.childIndex);
    if (owner == nullptr || c.childIndex < 0 || at >= owner->children.size() || owner->children[at] != &c)
      throw StaleKept(fmt::format("{} is not where its body's compound holds it", nameOf(*collider)));
    const Rigidbody& body = *owner->body;
    if (&collider->object() != &body.object() &&
        !keptPoseStands(owner->compound->getChildTransform(c.childIndex), childPose(*collider, body),
                        collider->object()))
      throw StaleKept(
          fmt::format("{} is kept where it no longer stands on {}", nameOf(*collider), nameOf(owner)));
  }
  if (layersCurrent && !impl.byLayer.listedRight(c))
    throw StaleKept(fmt::format("{} is not listed under its layer", nameOf(*collider)));
}

void checkBody(const BodyBinding& b) {
  const Rigidbody* rb = b.body.get();
  if (rb == nullptr || !b.rigid) return;
  for (const ColliderBinding* child : b.children) {
    if (child->body != &b) throw StaleKept(fmt::format("{} holds a collider of another body", nameOf(&b)));
  }
  // Only a body with something to touch is in the broadphase.
  if ((b.rigid->getBroadphaseHandle() != nullptr) == b.children.empty())
    throw StaleKept(fmt::format("{} is in the broadphase only if it has no collider", nameOf(&b)));
  if (b.settingsRevision != rb->settingsRevision())
    throw StaleKept(fmt::format("{} is kept with settings it no longer has", nameOf(&b)));
  const SceneObject& object = rb->object();
  if (!keptPoseStands(b.rigid->getWorldTransform(), poseOf(object.position(), object.rotation()), object))
    throw StaleKept(fmt::format("{} is kept where its object no longer stands", nameOf(&b)));
  if (b.owner.layer != object.layer())
    throw StaleKept(fmt::format("{} is filtered by a layer its object left", nameOf(&b)));
}

}  // namespace

void checkKept(const PhysicsWorld::Impl& impl) {
  // The layer index moves its entries when a query comes after a change of layer: only then is it held
  // to the layers as they stand.
  const Scene* scene = impl.engine.activeScene();
  const bool layersCurrent = scene != nullptr && impl.byLayer.current(scene->journal());
  for (const auto& [key, c] : impl.colliders) checkCollider(impl, *c, layersCurrent);
  for (const auto& [key, b] : impl.bodies) checkBody(*b);
  if (!impl.world.restingLeftOutStillRest())
    throw StaleKept("a static collider left out of the step's refresh of bounds as resting has woken");
}

}  // namespace engine
