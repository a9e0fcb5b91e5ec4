#pragma once

#include <string_view>

#include "engine/scene/resources.h"

namespace game {

// A load by path that a step repeats every frame. The load gives the same handle until a resource is
// stored at that path, and storing one there destroys the one stored before: so a live handle kept from
// the last load is what the load would give now, and only an empty one (never loaded, a miss, or
// replaced) is loaded again.
template <class T>
const engine::Handle<T>& loadHeld(engine::Resources& resources, engine::Handle<T>& held,
                                  std::string_view path) {
  if (!held) held = resources.load<T>(path);
  return held;
}

}  // namespace game
