#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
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
  // Where one named value of one block lies, found by its name once and then used again: a shield sets
  // and reads twenty-odd of its properties every frame. It holds for the block it was found in while
  // that block is neither replaced nor cleared (each of those makes the block new: the next use finds
  // the name again), and a value once set stays where it is.
  template <class Value>
  class Slot {
   private:
    friend class ShaderProperties;
    std::uint64_t block_ = 0;
    Value* value_ = nullptr;
  };

  ShaderProperties() = default;
  ShaderProperties(const ShaderProperties& other)
      : colours_(other.colours_), floats_(other.floats_), textures_(other.textures_) {}
  ShaderProperties(ShaderProperties&& other) noexcept
      : colours_(std::move(other.colours_)),
        floats_(std::move(other.floats_)),
        textures_(std::move(other.textures_)) {
    other.renew();
  }
  ShaderProperties& operator=(const ShaderProperties& other) {
    if (this != &other) {
      colours_ = other.colours_;
      floats_ = other.floats_;
      textures_ = other.textures_;
      renew();
    }
    return *this;
  }
  ShaderProperties& operator=(ShaderProperties&& other) noexcept {
    if (this != &other) {
      colours_ = std::move(other.colours_);
      floats_ = std::move(other.floats_);
      textures_ = std::move(other.textures_);
      renew();
      other.renew();
    }
    return *this;
  }

  void setColour(std::string_view name, Vec4 colour) { assign(colours_, name, colour); }
  void setFloat(std::string_view name, float value) { assign(floats_, name, value); }
  // The same through a slot: `name` is looked up only when the slot does not hold for this block.
  void setColour(Slot<Vec4>& slot, std::string_view name, Vec4 colour) { *at(slot, colours_, name) = colour; }
  void setFloat(Slot<float>& slot, std::string_view name, float value) { *at(slot, floats_, name) = value; }
  // A name not set is looked up again at the next read.
  std::optional<Vec4> colour(Slot<Vec4>& slot, std::string_view name) const {
    return read(slot, colours_, name);
  }
  std::optional<float> getFloat(Slot<float>& slot, std::string_view name) const {
    return read(slot, floats_, name);
  }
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

  // A block made, copied into, cleared or replaced takes a number never used before, so that no slot
  // found in another block, or in this one before, holds for it.
  static std::uint64_t nextBlock() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
  void renew() { block_ = nextBlock(); }
  template <class Map, class Value>
  Value* at(Slot<Value>& slot, Map& map, std::string_view name) {
    if (slot.block_ != block_) {
      auto it = map.find(name);
      if (it == map.end()) it = map.emplace(std::string(name), Value{}).first;
      slot.value_ = &it->second;  // the map's nodes stay where they are as it grows
      slot.block_ = block_;
    }
    return slot.value_;
  }
  template <class Map, class Value>
  std::optional<Value> read(Slot<Value>& slot, const Map& map, std::string_view name) const {
    if (slot.block_ != block_) {
      auto it = map.find(name);
      if (it == map.end()) return std::nullopt;
      slot.value_ = const_cast<Value*>(&it->second);
      slot.block_ = block_;
    }
    return *slot.value_;
  }

  std::uint64_t block_ = nextBlock();
  Named<Vec4> colours_;
  Named<float> floats_;
  Named<std::string> textures_;
};

}  // namespace engine
