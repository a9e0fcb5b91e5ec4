/*
 * Answers shader value lookups from the renderer's own block before its first material, and
 * replaces that material in place.
 */
#include "engine/render/renderer.h"

namespace engine {

void Renderer::setMaterial(Handle<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

std::optional<Vec4> Renderer::colour(std::string_view property) const {
  if (auto own = block_.colour(property)) return own;
  // With no materials this is an empty handle, so a name the block lacks gives nullopt.
  const Material* m = material().get();
  return m != nullptr ? m->properties().colour(property) : std::nullopt;
}

std::optional<float> Renderer::getFloat(std::string_view property) const {
  if (auto own = block_.getFloat(property)) return own;
  const Material* m = material().get();
  return m != nullptr ? m->properties().getFloat(property) : std::nullopt;
}

}  // namespace engine
