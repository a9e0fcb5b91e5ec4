#include "engine/scene/resources.h"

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
  // A new or replaced resource may be what a remembered path (or miss) should now give.
  for (ResolvedPaths& paths : resolved_) paths.clear();
}

Resources::ResolvedPath& Resources::remembered(std::string_view path, std::type_index type,
                                               std::size_t slot) {
  if (slot >= resolved_.size()) resolved_.resize(slot + 1);
  ResolvedPaths& paths = resolved_[slot];
  auto it = paths.find(path);
  if (it == paths.end()) {
    std::string key = normalize(path);
    Resource* found = lookup(key, type);
    it = paths.emplace(std::string(path), ResolvedPath{std::move(key), found}).first;
  }
  return it->second;
}

Resources::Resolved Resources::resolve(std::string_view path, std::type_index type, std::size_t slot) {
  const ResolvedPath& entry = remembered(path, type, slot);
  if (entry.found != nullptr) return {entry.found, entry.key};
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return {nullptr, entry.key};
  // The loader decides afresh each time (a file may have appeared). It may load more, and what it
  // makes is stored, which forgets every remembered path: the entry is found again afterwards.
  const std::string key = entry.key;
  if (std::unique_ptr<Resource> made = loader->second(key)) store(key, type, std::move(made));
  const ResolvedPath& now = remembered(path, type, slot);
  return {now.found, now.key};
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
