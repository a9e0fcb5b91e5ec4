#include "engine/physics/physics_world.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics/character_mover.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/same_bits.h"

namespace engine {

// A trigger a continuous body passed through in one step without ending inside it: reported with the
// step's contacts, so that it hears the body go by as if the body had been inside it for that step.
struct SweptTrigger {
  Handle<Collider> body;  // the body's own collider
  RaycastHit hit;
  Vec3 velocity{0.0f};
};

namespace {

// Contact points Bullet keeps a little apart still count as touching, so a body resting on the ground
// stays in contact from step to step.
constexpr float kTouchSlop = 0.01f;
// Bullet's own default is 4096 of each.
constexpr int kContactPoolSize = 256;

btVector3 axisFactors(Freeze set, Freeze x, Freeze y, Freeze z) {
  return {has(set, x) ? 0.0f : 1.0f, has(set, y) ? 0.0f : 1.0f, has(set, z) ? 0.0f : 1.0f};
}

bool samePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// A continuous body that would pass through something in this step is first moved onto it, this far
// in (a touch short of it is no overlap to Bullet's compound test), so that the step's own detection
// finds the contact, answers it and reports it.
constexpr float kSweepOverlap = 5e-3f;

// Sweeps the sphere that fits inside the body along the step's motion; a body moving less than that
// sphere's radius cannot jump over what it touches. The triggers on the way, up to where it stops,
// go into `swept`.
void stopAtFirstHit(PhysicsWorld::Impl& impl, const CollisionLayers& layers, BodyBinding& b, float step,
                    std::vector<SweptTrigger>& swept) {
  btRigidBody& rigid = *b.rigid;
  const Vec3 motion = toVec(rigid.getLinearVelocity()) * step;
  btVector3 low, high;
  b.compound->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  const float radius = std::min({half.x(), half.y(), half.z()});
  const float length = glm::length(motion);
  if (!(radius > 0.0f) || length <= radius) return;
  btTransform pose = rigid.getWorldTransform();
  const Vec3 from = toVec(pose.getOrigin());
  const std::optional<float> hit = sweepBody(impl, layers, b, radius, from, motion);
  if (!b.children.empty() && b.children.front()->collider) {
    for (RaycastHit& passed : triggersSwept(impl, layers, b, radius, from, motion)) {
      if (hit && passed.distance > *hit) break;
      swept.push_back({b.children.front()->collider, std::move(passed), toVec(rigid.getLinearVelocity())});
    }
  }
  if (!hit) return;
  pose.setOrigin(toBt(from + motion / length * std::min(*hit + kSweepOverlap, length)));
  rigid.setWorldTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
  impl.world.updateSingleAabb(&rigid);
}

}  // namespace

// A mover's capsule stands upright whatever its object's rotation.
btTransform colliderPose(const ColliderBinding& binding, const Collider& collider) {
  if (binding.mover) return poseOf(collider.object().position() + collider.scaledCenter(), Quat(1, 0, 0, 0));
  return poseOf(collider.worldCenter(), collider.object().rotation());
}

btTransform childPose(const Collider& collider, const Rigidbody& body) {
  if (&collider.object() == &body.object())
    return btTransform(btQuaternion::getIdentity(), toBt(collider.scaledCenter()));
  const Quat inverse = glm::inverse(body.object().rotation());
  return poseOf(inverse * (collider.worldCenter() - body.object().position()),
                inverse * collider.object().rotation());
}

BodyBinding* bodyFor(const PhysicsWorld::Impl& impl, const Collider& collider) {
  if (dynamic_cast<const CharacterMover*>(&collider) != nullptr) return nullptr;
  const Rigidbody* rb = collider.attachedRigidbody();
  if (rb == nullptr) return nullptr;
  auto found = impl.bodies.find(keyOf(*rb));
  return found != impl.bodies.end() ? found->second.get() : nullptr;
}

PhysicsWorld* physicsOf(const Component& component) {
  return component.engine().system<PhysicsWorld>();
}

btDefaultCollisionConstructionInfo PhysicsWorld::Impl::poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  return info;
}

namespace {
// In half extents of the body's bounds.
constexpr btScalar kBoundsPrediction = 2.0f;
}  // namespace

PhysicsWorld::Impl::Impl(const CollisionLayers& layers, const Engine& owner)
    : filter(layers, ignored), engine(owner) {
  world.setGravity(btVector3(0, 0, 0));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Bullet would otherwise work out again, every step, the bounds of every object, the resting ground
  // and the sleeping bodies included. What the step does not move has its bounds set where it is moved:
  // the transform sync and the continuous bodies' stop call updateSingleAabb.
  world.setForceUpdateAllAabbs(false);
  // A body's bounds in the broadphase reach ahead of it in the direction it moves, so that a round in
  // flight refreshes its place in the tree every few steps instead of every step. Only which pairs
  // Bullet considers changes: a pair is made a little earlier, its contacts still come from the shapes.
  broadphase.m_prediction = kBoundsPrediction;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& [key, c] : colliders) {
    if (c->object) world.removeCollisionObject(c->object.get());
  }
  for (auto& [key, b] : bodies) {
    if (b->rigid) world.removeRigidBody(b->rigid.get());
  }
}

namespace {

void removeFromWorld(PhysicsWorld::Impl& impl, ColliderBinding& binding);
void buildCollider(PhysicsWorld::Impl& impl, ColliderBinding& binding);

// Gravity reaches the body before each step; a rebuilt body starts without it.
void rebuildBody(PhysicsWorld::Impl& impl, BodyBinding& b) {
  Rigidbody* rb = b.body.get();
  if (b.rigid) impl.world.removeRigidBody(b.rigid.get());
  b.rigid.reset();
  if (rb == nullptr) return;
  b.compound = std::make_unique<BodyShape>(true, static_cast<int>(b.children.size()));
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderBinding& child = *b.children[i];
    child.childIndex = static_cast<int>(i);
    impl.byLayer.add(child);
    child.version = child.collider->object().transformStamp();
    b.compound->addChildShape(childPose(*child.collider, *rb), child.shape.get());
  }
  if (b.children.empty()) {
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
  }
  const bool kinematic = rb->isKinematic();
  const float mass = kinematic ? 0.0f : std::max(rb->mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) b.compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = poseOf(rb->object().position(), rb->object().rotation());
  if (!b.children.empty()) {
    const PhysicsMaterial& material = b.children.front()->collider->material();
    info.m_friction = material.friction;
    info.m_restitution = material.bounciness;
  }
  b.rigid = std::make_unique<btRigidBody>(info);
  b.localInertia = toVec(b.rigid->getLocalInertia());
  b.owner =
      ProxyOwner{nullptr, &b, kinematic ? Motion::Kinematic : Motion::Dynamic, false, rb->object().layer()};
  b.rigid->setUserPointer(&b.owner);
  b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (kinematic) {
    b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rigid->setActivationState(DISABLE_DEACTIVATION);
  }
  const Freeze f = rb->constraints();
  b.rigid->setLinearFactor(axisFactors(f, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
  b.rigid->setAngularFactor(axisFactors(f, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
  if (b.children.empty()) {
    impl.world.addRigidBodyOutsideBroadphase(b.rigid.get());
  } else {
    impl.world.addRigidBody(b.rigid.get());
  }
  if (!kinematic) {
    b.rigid->setLinearVelocity(toBt(rb->velocity()) * b.rigid->getLinearFactor());
    b.rigid->setAngularVelocity(toBt(rb->angularVelocity()) * b.rigid->getAngularFactor());
    if (rb->isSleeping()) b.rigid->setActivationState(ISLAND_SLEEPING);
  }
  b.version = rb->object().transformStamp();
  b.settingsRevision = rb->settingsRevision();
  b.needsRebuild = false;
}

void removeFromWorld(PhysicsWorld::Impl& impl, ColliderBinding& binding) {
  impl.byLayer.remove(binding);
  if (binding.object) impl.world.removeCollisionObject(binding.object.get());
  binding.object.reset();
  if (binding.body != nullptr && binding.childIndex >= 0) {
    // The compound points at this shape: take it out before the shape goes.
    auto& children = binding.body->children;
    std::erase(children, &binding);
    binding.childIndex = -1;
    binding.body->needsRebuild = true;
    if (binding.body->body) rebuildBody(impl, *binding.body);
  }
  binding.body = nullptr;
}

void buildCollider(PhysicsWorld::Impl& impl, ColliderBinding& binding) {
  removeFromWorld(impl, binding);
  Collider* collider = binding.collider.get();
  if (collider == nullptr) return;
  BodyBinding* body = bodyFor(impl, *collider);
  const bool trigger = collider->isTrigger();
  BuiltShape built = buildShape(collider->worldShape(), body != nullptr && !trigger);
  binding.mesh = std::move(built.mesh);
  binding.shape = std::move(built.shape);
  binding.revision = collider->revision();
  binding.scale = collider->object().lossyScale();
  binding.layer = collider->object().layer();
  binding.version = collider->object().transformStamp();
  if (!binding.shape) {
    collider->log().errorOnce(fmt::format("{} on \"{}\" has no triangles; it collides with nothing",
                                          collider->typeName(), collider->object().name()));
    return;
  }
  binding.body = body;
  if (body != nullptr && !trigger) {
    body->children.push_back(&binding);
    body->needsRebuild = true;
    return;
  }
  Motion motion = binding.mover ? Motion::Kinematic : Motion::Static;
  if (body != nullptr) motion = body->owner.motion;
  binding.owner = ProxyOwner{&binding, body, motion, trigger, binding.layer};
  binding.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *binding.object;
  object.setCollisionShape(binding.shape.get());
  object.setUserPointer(&binding.owner);
  object.setWorldTransform(colliderPose(binding, *collider));
  object.setFriction(collider->material().friction);
  object.setRestitution(collider->material().bounciness);
  int flags =
      motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Static geometry rests, so resting bodies stop being tested against it; what moves or watches for
  // overlaps stays awake.
  object.setActivationState(motion == Motion::Static && !trigger ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  impl.world.addCollisionObject(&object);
  impl.byLayer.add(binding);
}

void followObject(PhysicsWorld::Impl& impl, ColliderBinding& binding) {
  const Collider* collider = binding.collider.get();
  if (collider == nullptr || !binding.object) return;
  binding.object->setWorldTransform(colliderPose(binding, *collider));
  impl.world.updateSingleAabb(binding.object.get());
  binding.version = collider->object().transformStamp();
}

// Re-adds a Bullet object so that the pair filter judges its pairs again.
void refilter(PhysicsWorld::Impl& impl, btCollisionObject& object) {
  if (auto* rigid = btRigidBody::upcast(&object)) {
    // Taken out and put back all the same, so that it keeps its place among the world's objects.
    const bool inBroadphase = rigid->getBroadphaseHandle() != nullptr;
    impl.world.removeRigidBody(rigid);
    if (inBroadphase) {
      impl.world.addRigidBody(rigid);
    } else {
      impl.world.addRigidBodyOutsideBroadphase(rigid);
    }
  } else {
    impl.world.removeCollisionObject(&object);
    impl.world.addCollisionObject(&object);
  }
}

}  // namespace

PhysicsWorld::PhysicsWorld(const Engine& engine) : impl_(std::make_unique<Impl>(layers_, engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::attach(Collider& collider) {
  impl_->bindingsChanged = true;
  const ComponentKey key = keyOf(collider);
  if (impl_->colliders.contains(key)) return;
  auto binding = std::make_unique<ColliderBinding>();
  binding->collider = Handle<Collider>(&collider);
  binding->key = key;
  binding->mover = dynamic_cast<CharacterMover*>(&collider) != nullptr;
  ColliderBinding& ref = *binding;
  impl_->colliders.emplace(key, std::move(binding));
  buildCollider(*impl_, ref);
  if (ref.body != nullptr && ref.body->needsRebuild) rebuildBody(*impl_, *ref.body);
}

void PhysicsWorld::detach(Collider& collider) {
  impl_->bindingsChanged = true;
  auto found = impl_->colliders.find(keyOf(collider));
  if (found == impl_->colliders.end()) return;
  removeFromWorld(*impl_, *found->second);
  impl_->colliders.erase(found);
}

void PhysicsWorld::attach(Rigidbody& body) {
  impl_->bindingsChanged = true;
  const ComponentKey key = keyOf(body);
  if (impl_->bodies.contains(key)) return;
  auto binding = std::make_unique<BodyBinding>();
  binding->body = Handle<Rigidbody>(&body);
  binding->key = key;
  impl_->bodies.emplace(key, std::move(binding));
  impl_->bodiesAttached.push_back(Handle<Rigidbody>(&body));
}

void PhysicsWorld::detach(Rigidbody& body) {
  impl_->bindingsChanged = true;
  auto found = impl_->bodies.find(keyOf(body));
  if (found == impl_->bodies.end()) return;
  BodyBinding* gone = found->second.get();
  if (gone->rigid) impl_->world.removeRigidBody(gone->rigid.get());
  std::vector<ColliderBinding*> orphans;
  for (auto& [key, c] : impl_->colliders) {
    if (c->body != gone) continue;
    impl_->byLayer.remove(*c);
    if (c->object) impl_->world.removeCollisionObject(c->object.get());
    c->object.reset();
    c->body = nullptr;
    c->childIndex = -1;
    orphans.push_back(c.get());
  }
  impl_->bodies.erase(found);
  for (ColliderBinding* orphan : orphans) buildCollider(*impl_, *orphan);
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
  const ComponentKey ka = keyOf(a), kb = keyOf(b);
  const std::pair key{std::min(ka, kb), std::max(ka, kb)};
  if (ignore == impl_->ignored.contains(key)) return;
  if (ignore)
    impl_->ignored.insert(key);
  else
    impl_->ignored.erase(key);
  for (const Collider* side : {&a, &b}) {
    auto found = impl_->colliders.find(keyOf(*side));
    if (found == impl_->colliders.end()) continue;
    ColliderBinding& binding = *found->second;
    if (binding.object)
      refilter(*impl_, *binding.object);
    else if (binding.body != nullptr && binding.body->rigid)
      refilter(*impl_, *binding.body->rigid);
  }
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
  const ComponentKey ka = keyOf(a), kb = keyOf(b);
  return impl_->ignored.contains({std::min(ka, kb), std::max(ka, kb)});
}

namespace {
// Which colliders may belong to another body than at the last sync: those below a body attached since,
// and, where an object changed parent since, those whose object has moved since (a change of parent
// moves the object and everything below it).
struct NewOwners {
  bool reparented = false;
  std::vector<ComponentKey> belowAttached;  // sorted
  bool possible(const ColliderBinding& c, ChangeStamp stamp) const {
    return (reparented && stamp != c.checkedAt) ||
           std::binary_search(belowAttached.begin(), belowAttached.end(), c.key);
  }
};
NewOwners maybeNewOwners(PhysicsWorld::Impl& impl) {
  NewOwners owners;
  const Scene* scene = impl.engine.activeScene();
  owners.reparented = scene == nullptr || impl.parentsSeen.catchUp(scene->journal(), Change::Parent);
  std::vector<Handle<Rigidbody>> attached = std::move(impl.bodiesAttached);
  impl.bodiesAttached.clear();
  for (const Handle<Rigidbody>& body : attached) {
    if (const Rigidbody* rb = body.get()) {
      for (const Collider* c : rb->object().getComponentsInChildren<Collider>())
        owners.belowAttached.push_back(keyOf(*c));
    }
  }
  std::sort(owners.belowAttached.begin(), owners.belowAttached.end());
  return owners;
}
}  // namespace

namespace {

// A body's pose, and its colliders' places in its compound, where their objects have moved since Bullet
// last took them.
void followBody(PhysicsWorld::Impl& impl, BodyBinding& b, const Rigidbody& rb) {
  const SceneObject& object = rb.object();
  if (object.transformStamp() != b.version) {
    const btTransform pose = poseOf(object.position(), object.rotation());
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    if (!rb.isKinematic()) b.rigid->activate(true);
    impl.world.updateSingleAabb(b.rigid.get());
    b.version = object.transformStamp();
  }
  bool childMoved = false;
  for (ColliderBinding* child : b.children) {
    const SceneObject& at = *child->at;
    if (&at == &object || at.transformStamp() == child->version) continue;
    child->version = at.transformStamp();
    const btTransform pose = childPose(*child->collider, rb);
    if (samePose(pose, b.compound->getChildTransform(child->childIndex))) continue;
    b.compound->updateChildTransform(child->childIndex, pose, false);
    childMoved = true;
  }
  if (childMoved) {
    b.compound->recalculateLocalAabb();
    impl.world.updateSingleAabb(b.rigid.get());
  }
}

// A collider of its own, where its object has moved since Bullet last took it.
void followCollider(PhysicsWorld::Impl& impl, ColliderBinding& c) {
  if (c.object && c.at->transformStamp() != c.version) followObject(impl, c);
}

// Every binding looked at: colliders and bodies gone, rebuilt, refiltered or moved.
void walkBindings(PhysicsWorld::Impl& impl) {
  const NewOwners newOwners = maybeNewOwners(impl);
  const Scene* scene = impl.engine.activeScene();
  impl.allInScene = scene != nullptr;
  // Nothing in the walk adds a binding or takes one away but the one it stands on.
  for (auto it = impl.colliders.begin(); it != impl.colliders.end();) {
    ColliderBinding* c = it->second.get();
    const Collider* collider = c->collider.get();
    if (collider == nullptr) {
      removeFromWorld(impl, *c);
      it = impl.colliders.erase(it);
      continue;
    }
    ++it;
    c->at = &collider->object();
    if (&c->at->scene() != scene) impl.allInScene = false;
    const ChangeStamp stamp = collider->object().transformStamp();
    const bool ownerChanged = newOwners.possible(*c, stamp) && bodyFor(impl, *collider) != c->body;
    const bool rescaled = stamp != c->checkedAt && collider->object().lossyScale() != c->scale;
    c->checkedAt = stamp;
    if (ownerChanged || collider->revision() != c->revision || rescaled) {
      buildCollider(impl, *c);
    } else if (collider->object().layer() != c->layer && c->object) {
      c->layer = c->owner.layer = collider->object().layer();
      refilter(impl, *c->object);
    }
  }

  for (auto it = impl.bodies.begin(); it != impl.bodies.end();) {
    BodyBinding& b = *it->second;
    const Rigidbody* rb = b.body.get();
    if (rb == nullptr) {
      if (b.rigid) impl.world.removeRigidBody(b.rigid.get());
      b.rigid.reset();
      for (auto& [key, c] : impl.colliders) {
        if (c->body == &b) removeFromWorld(impl, *c);
      }
      it = impl.bodies.erase(it);
      continue;
    }
    ++it;
    if (b.needsRebuild || rb->settingsRevision() != b.settingsRevision || !b.rigid) {
      rebuildBody(impl, b);
      continue;
    }
    if (rb->object().layer() != b.owner.layer) {
      b.owner.layer = rb->object().layer();
      refilter(impl, *b.rigid);
    }
    followBody(impl, b, *rb);
  }
  impl.walked.clear();
  impl.onBodies.clear();
  for (auto& [key, c] : impl.colliders) {
    followCollider(impl, *c);
    if (c->at != nullptr) impl.walked.push_back({c->at, c->checkedAt, c.get()});
    if (c->object && c->body != nullptr) impl.onBodies.push_back(c.get());
  }

  impl.bindingsChanged = false;
  impl.walkedRebuilds = physicsRebuildCount();
  if (scene != nullptr) {
    const ChangeJournal& journal = scene->journal();
    impl.walkedTree.set(journal, Change::Tree);
    impl.walkedLayer.set(journal, Change::Layer);
    impl.walkedParent.set(journal, Change::Parent);
  }
}

// A sync that follows the objects that moved alone, where nothing else can have changed since the last
// full walk; false where a full walk is needed. The colliders whose objects moved have their lossy
// scales compared before anything is followed: a new size is a rebuild, left to the full walk.
bool followMovesOnly(PhysicsWorld::Impl& impl) {
  const Scene* scene = impl.engine.activeScene();
  if (scene == nullptr || !impl.allInScene || impl.bindingsChanged || !impl.bodiesAttached.empty() ||
      physicsRebuildCount() != impl.walkedRebuilds)
    return false;
  const ChangeJournal& journal = scene->journal();
  if (!impl.walkedTree.current(journal, Change::Tree) || !impl.walkedLayer.current(journal, Change::Layer) ||
      !impl.walkedParent.current(journal, Change::Parent))
    return false;
  if (impl.syncedTransform.current(journal, Change::Transform)) return true;
  // A collider of its own whose object has not moved since the last sync was followed there (or since,
  // by its mover): only those that moved can need following.
  impl.moved.clear();
  for (WatchedCollider& watched : impl.walked) {
    const ChangeStamp stamp = watched.at->transformStamp();
    if (stamp == watched.checkedAt) continue;
    ColliderBinding* c = watched.collider;
    // Those compared before it keep their new stamps: their sizes are as they were.
    if (watched.at->lossyScale() != c->scale) return false;
    watched.checkedAt = c->checkedAt = stamp;
    if (c->object) impl.moved.push_back(c);
  }
  for (auto& [key, b] : impl.bodies) {
    const Rigidbody* rb = b->body.get();
    if (rb == nullptr) return false;  // gone since the walk: the full walk takes its binding away
    followBody(impl, *b, *rb);
  }
  for (ColliderBinding* c : impl.moved) followCollider(impl, *c);
  return true;
}

}  // namespace

void PhysicsWorld::syncTransforms() {
  Impl& impl = *impl_;
  if (!followMovesOnly(impl)) walkBindings(impl);
  if (const Scene* scene = impl.engine.activeScene())
    impl.syncedTransform.set(scene->journal(), Change::Transform);
  if (impl.engine.keptChecks()) checkKept(impl);
}

void PhysicsWorld::onSimulate(Engine& engine, float step) {
  if (engine.activeScene() == nullptr) return;
  syncTransforms();
  prepareBodies(step);
  std::vector<SweptTrigger> swept;
  sweepContinuousBodies(step, swept);
  solve(step);
  finalizeBodies();
  collectContacts(swept);
}

// What the body components asked for since the last step (sleep or wake, a velocity set, forces and
// impulses), with gravity and drag, handed to Bullet; the velocity each starts the step with is kept for
// its contacts.
void PhysicsWorld::prepareBodies(float step) {
  Impl& impl = *impl_;
  for (auto& [key, b] : impl.bodies) {
    Rigidbody* rb = b->body.get();
    if (rb == nullptr || !b->rigid || rb->isKinematic()) continue;
    btRigidBody& rigid = *b->rigid;
    if (rb->sleepRequest_ == Rigidbody::SleepRequest::Sleep) {
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setAngularVelocity(btVector3(0, 0, 0));
      rigid.setActivationState(ISLAND_SLEEPING);
    } else if (rb->sleepRequest_ == Rigidbody::SleepRequest::Wake) {
      rigid.activate(true);
    }
    rb->sleepRequest_ = Rigidbody::SleepRequest::None;
    if (rb->velocitySet_) {
      rigid.setLinearVelocity(toBt(rb->velocity_) * rigid.getLinearFactor());
      rigid.setAngularVelocity(toBt(rb->angularVelocity_) * rigid.getAngularFactor());
      rigid.activate(true);
      rb->velocitySet_ = false;
    }
    // Bullet works the pull out of the acceleration and the mass again: the same acceleration gives the
    // same pull, the mass being fixed when the body is built.
    const btVector3 gravity = rb->useGravity() ? toBt(gravity_) : btVector3(0, 0, 0);
    if (!sameBits(gravity, rigid.getGravity())) rigid.setGravity(gravity);
    if (rb->drag() > 0.0f) rigid.setLinearVelocity(rigid.getLinearVelocity() / (1.0f + rb->drag() * step));
    if (rb->angularDrag() > 0.0f) {
      rigid.setAngularVelocity(rigid.getAngularVelocity() / (1.0f + rb->angularDrag() * step));
    }
    const bool pushed = rb->impulse_ != Vec3(0.0f) || rb->angularImpulse_ != Vec3(0.0f) ||
                        rb->force_ != Vec3(0.0f) || rb->torque_ != Vec3(0.0f);
    if (pushed) {
      rigid.activate(true);
      rigid.applyCentralImpulse(toBt(rb->impulse_));
      rigid.applyTorqueImpulse(toBt(rb->angularImpulse_));
      rigid.applyCentralForce(toBt(rb->force_));
      rigid.applyTorque(toBt(rb->torque_));
    }
    rb->impulse_ = rb->angularImpulse_ = rb->force_ = rb->torque_ = Vec3(0.0f);
    b->stepStartVelocity = toVec(rigid.getLinearVelocity());
  }
}

// Continuous bodies that would pass through something in this step are moved onto it first.
void PhysicsWorld::sweepContinuousBodies(float step, std::vector<SweptTrigger>& swept) {
  Impl& impl = *impl_;
  for (auto& [key, b] : impl.bodies) {
    const Rigidbody* rb = b->body.get();
    if (rb != nullptr && b->rigid && !rb->isKinematic() && rb->continuous())
      stopAtFirstHit(impl, layers_, *b, step, swept);
  }
}

void PhysicsWorld::solve(float step) {
  // maxSubSteps 0: exactly one step of `step` seconds, no interpolation.
  impl_->world.stepSimulation(step, 0, step);
}

// Moving bodies' poses and velocities back to their components and objects; the colliders on them follow.
void PhysicsWorld::finalizeBodies() {
  Impl& impl = *impl_;
  for (auto& [key, b] : impl.bodies) {
    Rigidbody* rb = b->body.get();
    if (rb == nullptr || !b->rigid || rb->isKinematic()) continue;
    const btRigidBody& rigid = *b->rigid;
    rb->sleeping_ = rigid.getActivationState() == ISLAND_SLEEPING;
    rb->velocity_ = toVec(rigid.getLinearVelocity());
    rb->angularVelocity_ = toVec(rigid.getAngularVelocity());
    rb->inertia_ = b->localInertia;
    if (!rb->sleeping_) {
      const btTransform& pose = rigid.getWorldTransform();
      SceneObject& object = rb->object();
      const bool turned = !b->written || object.transformStamp() != b->writtenAt ||
                          !sameBits(pose.getBasis(), b->writtenBasis);
      object.setPosition(toVec(pose.getOrigin()));
      if (turned) object.setRotation(toQuat(pose.getRotation()));
      b->writtenBasis = pose.getBasis();
      b->writtenAt = object.transformStamp();
      b->written = true;
    }
    b->version = rb->object().transformStamp();
    for (ColliderBinding* child : b->children) {
      if (child->collider) child->version = child->collider->object().transformStamp();
    }
  }
  // The colliders of their own on bodies, as the last full walk listed them; a change since (a binding
  // added or taken away) is listed by the next sync, and until then every collider is looked at.
  if (!impl.bindingsChanged) {
    for (ColliderBinding* c : impl.onBodies) followObject(impl, *c);
    return;
  }
  for (auto& [key, c] : impl.colliders) {
    if (c->body != nullptr && c->object) followObject(impl, *c);
  }
}

// The step's touching pairs, and the triggers continuous bodies swept through, into the contact tracker
// for onDispatch.
void PhysicsWorld::collectContacts(const std::vector<SweptTrigger>& swept) {
  Impl& impl = *impl_;
  impl.contacts.beginStep();
  const int manifolds = impl.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *impl.dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      if (point.getDistance() > kTouchSlop) continue;
      ColliderBinding* a = colliderAt(manifold.getBody0(), point.m_index0);
      ColliderBinding* b = colliderAt(manifold.getBody1(), point.m_index1);
      if (a == nullptr || b == nullptr) continue;
      Collider* ca = a->collider.get();
      Collider* cb = b->collider.get();
      if (ca == nullptr || cb == nullptr) continue;
      const ContactPoint seenByA{toVec(point.m_positionWorldOnB), toVec(point.m_normalWorldOnB),
                                 point.getDistance()};
      const Vec3 va = a->body != nullptr ? a->body->stepStartVelocity : Vec3(0.0f);
      const Vec3 vb = b->body != nullptr ? b->body->stepStartVelocity : Vec3(0.0f);
      impl.contacts.add(a->key, *ca, b->key, *cb, ca->isTrigger() || cb->isTrigger(), seenByA, va, vb);
    }
  }
  for (const SweptTrigger& t : swept) {
    Collider* own = t.body.get();
    Collider* trigger = t.hit.colliderPtr();
    if (own == nullptr || trigger == nullptr) continue;
    const ContactPoint seenByBody{t.hit.point, t.hit.normal, 0.0f};
    impl.contacts.add(keyOf(*own), *own, keyOf(*trigger), *trigger, true, seenByBody, t.velocity, Vec3(0.0f));
  }
}

void PhysicsWorld::onDispatch(Engine& /*engine*/) {
  impl_->contacts.dispatch(impl_->engine.keptChecks());
}

void PhysicsWorld::onSceneLoaded(Engine& /*engine*/, Scene& /*scene*/) {
  syncTransforms();
}

void PhysicsWorld::onSceneEnding(Engine& /*engine*/, Scene& /*scene*/) {
  impl_->contacts.clear();
}

void PhysicsWorld::moverMoved(const CharacterMover& mover) {
  auto found = impl_->colliders.find(keyOf(mover));
  if (found != impl_->colliders.end()) followObject(*impl_, *found->second);
}

}  // namespace engine
