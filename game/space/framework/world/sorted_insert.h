#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/handle.h"

namespace game::zeltra {

// Puts `item` directly after the last entry whose index is strictly smaller than its own (at the front
// when there is none). Filling a list this way orders it by index, and among equal indexes the one added
// last comes first.
template <class T, class IndexOf>
void insertAfterLastSmaller(std::vector<engine::Handle<T>>& list, T& item, IndexOf indexOf) {
  const auto index = indexOf(item);
  std::size_t at = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] && indexOf(*list[i]) < index) at = i + 1;
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), engine::Handle<T>(&item));
}

}  // namespace game::zeltra
