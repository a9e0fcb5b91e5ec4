#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;

// Triangles for scene geometry, in the collider object's local space. Shared between copies of a collider,
// never changed once built.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::size_t triangleCount() const { return indices.size() / 3; }
};

enum class Axis { X, Y, Z };

// The shape of a collider, scaled and centred in its object's space. Physics and navigation read it.
struct BoxShape {
  Vec3 halfExtents{0.5f};
};
struct SphereShape {
  float radius = 0.5f;
};
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;  // end to end, both caps included; never below twice the radius
  Axis axis = Axis::Y;
};
struct MeshShape {
  std::shared_ptr<const TriangleMesh> mesh;
  Vec3 scale{1.0f};
};
using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

// The common part of every collider. Adding, enabling or disabling one (or its object) reaches the
// physics world through the enable and disable steps, so a subclass that declares its own must call
// these. A collider without an enabled Rigidbody on its object or a parent is static.
class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(PhysicsMaterial material);
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape with its object's lossy scale applied, and the offset from the object's origin in the
  // object's unscaled space.
  virtual ColliderShape worldShape() const = 0;
  Vec3 scaledCenter() const;
  // The world pose of the shape's centre.
  Vec3 worldCenter() const;

  // Moves on with every change that needs the physics world to rebuild this collider's shape.
  std::uint64_t revision() const { return revision_; }

  void onEnable() override;
  void onDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;
  void changed() {
    ++revision_;
    notePhysicsRebuild();
  }

 private:
  bool isTrigger_ = false;
  PhysicsMaterial material_;
  Vec3 center_{0.0f};
  std::uint64_t revision_ = 0;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0.0f));
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  ColliderShape worldShape() const override;

 private:
  Vec3 size_{1.0f};
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vec3 center = Vec3(0.0f));
  float radius() const { return radius_; }
  void setRadius(float radius);
  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis direction = Axis::Y, Vec3 center = Vec3(0.0f));
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  Axis direction() const { return direction_; }
  void setDirection(Axis direction);
  ColliderShape worldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

// Static scene geometry. On a moving body it collides as the convex hull of its vertices.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);
  ColliderShape worldShape() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

// A capsule's scaled radius and height for an axis: the radius takes the larger of the two cross scales.
CapsuleShape scaledCapsule(float radius, float height, Axis axis, Vec3 scale);

}  // namespace engine
