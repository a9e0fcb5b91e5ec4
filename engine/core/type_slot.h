#pragma once

#include <cstddef>

namespace engine {

// A small number per type, handed out on first use, so that per-type tables (a scene's component lists,
// the resources' resolved paths) are found by index rather than by hashing a type's name.
std::size_t nextTypeSlot();

template <class T>
std::size_t typeSlot() {
  static const std::size_t slot = nextTypeSlot();
  return slot;
}

}  // namespace engine
