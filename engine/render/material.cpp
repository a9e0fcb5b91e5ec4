/*
 * Builds named materials and adds them to the resources under their normalized path.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, Vec4 baseColour) : name_(std::move(name)), baseColour_(baseColour) {}

Handle<Material> registerMaterial(Resources& resources, std::string_view path, Vec4 baseColour) {
  const std::string key = Resources::normalize(path);
  // The key "stone/wall" gives the name "wall"; a key without a slash is the whole name.
  const std::size_t slash = key.rfind('/');
  return resources.add(
      key, std::make_unique<Material>(slash == std::string::npos ? key : key.substr(slash + 1), baseColour));
}

}  // namespace engine
