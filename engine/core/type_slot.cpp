/*
 * Hands out consecutive indices from zero, one for each call.
 */
#include "engine/core/type_slot.h"

namespace engine {

std::size_t nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace engine
