#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"

namespace engine {

// Named shader inputs: colours (RGBA), floats and texture names. A material carries one set; a renderer
// may carry another (its property block) that overrides the material's for that renderer only.
class ShaderProperties {
 public:
  void setColour(std::string_view name, Vec4 colour) { assign(colours_, name, colour); }
  void setFloat(std::string_view name, float value) { assign(floats_, name, value); }
  void setTexture(std::string_view name, std::string texture) { assign(textures_, name, std::move(texture)); }

  std::optional<Vec4> colour(std::string_view name) const { return find(colours_, name); }
  std::optional<float> getFloat(std::string_view name) const { return find(floats_, name); }
  std::optional<std::string> texture(std::string_view name) const { return find(textures_, name); }
  bool has(std::string_view name) const {
    return colours_.contains(name) || floats_.contains(name) || textures_.contains(name);
  }
  bool empty() const { return colours_.empty() && floats_.empty() && textures_.empty(); }
  void clear() { *this = ShaderProperties(); }

 private:
  // Hashed, and looked up by the name as given: a shield sets twenty numbered names that share their
  // first letters every frame, and a tree of them paid for a string comparison at every level.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  template <class Value>
  using Named = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

  // A name already set makes no new key: the shields set theirs every frame.
  template <class Map, class Value>
  static void assign(Map& map, std::string_view name, Value&& value) {
    auto it = map.find(name);
    if (it != map.end())
      it->second = std::forward<Value>(value);
    else
      map.emplace(std::string(name), std::forward<Value>(value));
  }
  template <class Map>
  static std::optional<typename Map::mapped_type> find(const Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
  }

  Named<Vec4> colours_;
  Named<float> floats_;
  Named<std::string> textures_;
};

}  // namespace engine
