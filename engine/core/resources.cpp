/*
 * Keeps resources under a normalized path and a type, and template roots under a normalized path.
 * resolve() goes from the cheapest answer to the dearest: the path as spelled, then the stored
 * entries, then the type's loader. What a loader makes goes through store(), which empties the
 * remembered paths.
 */
#include "engine/core/resources.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

// Held by reference: the template scene must outlive this object.
Resources::Resources(Scene& templateScene) : templates_(templateScene) {}
Resources::~Resources() = default;

std::string Resources::normalize(std::string_view path) {
  std::string key(path);
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

void Resources::store(std::string key, std::type_index type, std::unique_ptr<Resource> resource) {
  // Copied before the next line moves the key away. Replacing an entry destroys the old resource,
  // so handles to it read as empty.
  resource->path_ = key;
  entries_[{std::move(key), type}] = std::move(resource);
  // A new or replaced resource may be what a remembered path (or miss) should now give.
  for (ResolvedPaths& paths : resolved_) paths.clear();
}

// A remembered hit is returned without a look at `type`, so a slot must be used with one type
// only. "ui\a" and "ui/a" are remembered apart but share the key "ui/a".
Resources::Resolved Resources::resolve(std::string_view path, std::type_index type, std::size_t slot) {
  if (slot >= resolved_.size()) resolved_.resize(slot + 1);
  ResolvedPaths& paths = resolved_[slot];
  auto it = paths.find(path);
  if (it != paths.end() && it->second.found != nullptr) return {it->second.found, it->second.key};
  if (it == paths.end()) {
    std::string key = normalize(path);
    Resource* found = lookup(key, type);
    it = paths.emplace(std::string(path), ResolvedPath{std::move(key), found}).first;
    if (found != nullptr) return {found, it->second.key};
  }
  // Reached on a miss, new or remembered; a remembered one reuses its key but skips the stored
  // entries, as store() would have forgotten it had any been added.
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return {nullptr, it->second.key};
  // The loader decides afresh each time (a file may have appeared). What it makes is stored, which
  // forgets every remembered path, this one included.
  std::string key = it->second.key;
  std::unique_ptr<Resource> made = loader->second(key);
  if (made == nullptr) return {nullptr, it->second.key};
  Resource* found = made.get();
  store(key, type, std::move(made));
  // Has to follow store(), which would otherwise wipe this entry too.
  auto [entry, inserted] = paths.emplace(std::string(path), ResolvedPath{std::move(key), found});
  return {found, entry->second.key};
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
  // The handle is tested as well: a root destroyed since it was added counts as missing.
  if (it != templateRoots_.end() && it->second) return it->second;
  return Handle<SceneObject>::missing("template \"" + normalize(path) + "\"");
}

}  // namespace engine
