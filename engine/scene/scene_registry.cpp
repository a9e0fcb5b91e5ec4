/*
 * Finds scenes by linear search over one vector whose positions are the build indices, so entries
 * are appended or updated in place, not removed or reordered.
 */
#include "engine/scene/scene_registry.h"

namespace engine {

void SceneRegistry::add(std::string name, SceneBuilder builder) {
  for (auto& entry : entries_) {
    if (entry.name == name) {
      entry.builder = std::move(builder);
      return;
    }
  }
  entries_.push_back({std::move(name), std::move(builder)});
}

// The pointer leads into the vector: adding a new name may reallocate it and leave the pointer
// dangling, so use it before the next add.
const SceneBuilder* SceneRegistry::find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return &entry.builder;
  }
  return nullptr;
}

std::optional<int> SceneRegistry::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

const std::string* SceneRegistry::nameAt(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(buildIndex)].name;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> all;
  for (const auto& entry : entries_) all.push_back(entry.name);
  return all;
}

}  // namespace engine
