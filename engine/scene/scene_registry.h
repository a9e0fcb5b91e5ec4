#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Every scene the game can load, by name and by build index (the order of registration).
class SceneRegistry {
 public:
  // Registering a name again replaces its builder and keeps its index.
  void add(std::string name, SceneBuilder builder);
  const SceneBuilder* find(std::string_view name) const;
  std::optional<int> indexOf(std::string_view name) const;
  const std::string* nameAt(int buildIndex) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
