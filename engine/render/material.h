#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/shader_properties.h"
#include "engine/scene/resources.h"

namespace engine {

// A surface look, shared by every renderer that uses it. Until real shaders exist the window draws the
// flat base colour; the named properties are what game code reads and writes.
class Material : public Resource {
 public:
  static constexpr const char* kResourceKind = "material";

  explicit Material(std::string name, Vec4 baseColour = Vec4(1.0f));

  const std::string& name() const { return name_; }
  Vec4 baseColour() const { return baseColour_; }
  void setBaseColour(Vec4 colour) { baseColour_ = colour; }

  ShaderProperties& properties() { return properties_; }
  const ShaderProperties& properties() const { return properties_; }

 private:
  std::string name_;
  Vec4 baseColour_;
  ShaderProperties properties_;
};

// Registers the material that exists at `path` (named after the path's last segment). Materials load
// only where registered: a path nobody registered gives an empty handle.
Handle<Material> registerMaterial(Resources& resources, std::string_view path, Vec4 baseColour = Vec4(1.0f));

}  // namespace engine
