/*
 * Works out a collider's shape and centre from its settings and its object's transform. The
 * setters store a value and call changed(), which moves the revision so that the physics world
 * knows to rebuild. Scale is read from the object at each worldShape() or scaledCenter() call, so
 * a change of scale alone does not move the revision. Enabling and disabling attach the collider
 * to the physics world and detach it, or do nothing where there is no world.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Compares magnitudes, so a mirrored scale still gives a positive size: -3 and 2 give 3.
float largest(float a, float b) {
  return std::max(std::abs(a), std::abs(b));
}
}  // namespace

CapsuleShape scaledCapsule(float radius, float height, Axis axis, Vec3 scale) {
  float along = std::abs(scale.y);
  float across = largest(scale.x, scale.z);
  if (axis == Axis::X) {
    along = std::abs(scale.x);
    across = largest(scale.y, scale.z);
  } else if (axis == Axis::Z) {
    along = std::abs(scale.z);
    across = largest(scale.x, scale.y);
  }
  CapsuleShape shape;
  shape.radius = radius * across;
  // A wide scale can outgrow the height: radius 0.5 and height 2 along Y under scale (3, 1, 1)
  // give radius 1.5 and height 3, a plain sphere.
  shape.height = std::max(height * along, 2.0f * shape.radius);
  shape.axis = axis;
  return shape;
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  changed();
}

void Collider::setMaterial(PhysicsMaterial material) {
  material_ = material;
  changed();
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  changed();
}

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object; a disabled body is passed over and the search goes on
  // upwards.
  for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
    if (auto* body = o->getComponent<Rigidbody>(); body != nullptr && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

Vec3 Collider::scaledCenter() const {
  // The scale keeps its sign here, so a mirrored object mirrors the offset too.
  return center_ * object().lossyScale();
}

Vec3 Collider::worldCenter() const {
  return object().position() + object().rotation() * scaledCenter();
}

void Collider::onEnable() {
  if (PhysicsWorld* world = physicsOf(*this)) world->attach(*this);
}

void Collider::onDisable() {
  if (PhysicsWorld* world = physicsOf(*this)) world->detach(*this);
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) {
  setCenter(center);
}

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  changed();
}

ColliderShape BoxCollider::worldShape() const {
  // Full edge lengths become positive half extents: size 2 under scale -3 gives 3.
  return BoxShape{glm::abs(size_ * object().lossyScale()) * 0.5f};
}

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) {
  setCenter(center);
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  changed();
}

ColliderShape SphereCollider::worldShape() const {
  const Vec3 scale = glm::abs(object().lossyScale());
  return SphereShape{radius_ * std::max({scale.x, scale.y, scale.z})};
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis direction, Vec3 center)
    : radius_(radius), height_(height), direction_(direction) {
  setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  changed();
}

void CapsuleCollider::setDirection(Axis direction) {
  direction_ = direction;
  changed();
}

ColliderShape CapsuleCollider::worldShape() const {
  return scaledCapsule(radius_, height_, direction_, object().lossyScale());
}

MeshCollider::MeshCollider(std::shared_ptr<const TriangleMesh> mesh) : mesh_(std::move(mesh)) {}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  changed();
}

ColliderShape MeshCollider::worldShape() const {
  // The triangles are shared, not copied; buildShape applies the scale to each vertex.
  return MeshShape{mesh_, object().lossyScale()};
}

}  // namespace engine
