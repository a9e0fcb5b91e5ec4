#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/shader_properties.h"
#include "engine/scene/component.h"

namespace engine {

// Stand-in geometry drawn until models exist; size is the extent along each local axis (a sphere's x
// is its diameter, a quad lies in the local x-y plane; a cylinder or a ring stands along its one odd
// extent, as a disc in x-y where there is none).
enum class ShapeKind { Box, Sphere, Cylinder, Capsule, Quad, Ring, Plane };

struct PlaceholderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1.0f};
};

// Draws its object's placeholder shape with one or more materials (shared, by handle). Whether it draws
// is the component's enabled flag. An empty material slot draws in the fallback colour.
enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };

class Renderer final : public ComponentOf<Renderer> {
 public:
  Renderer() = default;
  explicit Renderer(PlaceholderShape placeholder, Handle<Material> material = {}) : shape(placeholder) {
    materials_.push_back(std::move(material));
  }

  // The first material (empty when there is none).
  Handle<Material> material() const { return materials_.empty() ? Handle<Material>() : materials_.front(); }
  // Replaces the first material and keeps the others.
  void setMaterial(Handle<Material> material);
  const std::vector<Handle<Material>>& materials() const { return materials_; }
  void setMaterials(std::vector<Handle<Material>> materials) { materials_ = std::move(materials); }

  // Per-renderer overrides of the materials' properties; the materials themselves stay untouched.
  const ShaderProperties& propertyBlock() const { return block_; }
  void setPropertyBlock(ShaderProperties block) { block_ = std::move(block); }
  // The block itself, for what sets a few of its properties every frame without copying the rest.
  ShaderProperties& editPropertyBlock() { return block_; }
  // Block first, then the first material.
  std::optional<Vec4> colour(std::string_view property) const;
  std::optional<float> getFloat(std::string_view property) const;

  PlaceholderShape shape;
  ShadowCasting shadowCasting = ShadowCasting::On;
  bool receiveShadows = true;

 private:
  std::vector<Handle<Material>> materials_;
  ShaderProperties block_;
};

}  // namespace engine
