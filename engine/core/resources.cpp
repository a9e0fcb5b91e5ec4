#include "engine/core/resources.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

Resources::Resources(Scene& templateScene) : templates_(templateScene) {}
Resources::~Resources() = default;

std::string Resources::normalize(std::string_view path) {
  std::string key(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

void Resources::store(std::string key, std::type_index type, std::unique_ptr<Resource> resource) {
  resource->path_ = key;
  entries_[{std::move(key), type}] = std::move(resource);
}

Resource* Resources::lookup(const std::string& key, std::type_index type) const {
  auto it = entries_.find({key, type});
  return it != entries_.end() ? it->second.get() : nullptr;
}

SceneObject& Resources::addTemplate(std::string_view path, std::string rootName) {
  SceneObject& root = templates_.createObject(std::move(rootName));
  templateRoots_[normalize(path)] = root.handle();
  return root;
}

Handle<SceneObject> Resources::loadTemplate(std::string_view path) const {
  auto it = templateRoots_.find(normalize(path));
  if (it != templateRoots_.end() && it->second) return it->second;
  return Handle<SceneObject>::missing("template \"" + normalize(path) + "\"");
}

}  // namespace engine
