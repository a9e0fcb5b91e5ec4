/*
 * Reports the keys still held as unsaved, with the reason only when there are any.
 */
#include "engine/settings/internal/memory_only_settings.h"

namespace engine {

UnsavedSettings MemoryOnlySettings::unsaved() const {
  UnsavedSettings lost;
  for (const auto& entry : values_.entries()) lost.keys.push_back(entry.first);
  if (!lost.keys.empty()) lost.problem = why_;
  return lost;
}

}  // namespace engine
