#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/scene.h"

namespace game {

// What a step's lookups by name found (objects, and components on them), kept in a State of their own
// together with the scene's lookup version they were made at. While it has not moved since, the same
// lookups would find the same, so the step may set its fields from here instead of looking them up
// again; an object of a name looked up made, renamed or removed, a component added to or taken from
// one, or any object shown, hidden or moved in the tree moves it, and the next pass looks again. A copy
// (a cloned component) starts with nothing kept.
template <class State>
class KeptLookups {
 public:
  KeptLookups() = default;
  KeptLookups(const KeptLookups& /*other*/) {}
  KeptLookups& operator=(const KeptLookups& /*other*/) {
    found_.reset();
    return *this;
  }

  // What the last complete pass found, while the scene's lookups would find the same; null otherwise.
  const State* current(const engine::Scene& scene) const {
    return found_ && scene_ == &scene && version_ == scene.lookupVersion() ? found_.get() : nullptr;
  }
  // Where a pass just made keeps what it found, for the scene as it is now.
  State& keep(const engine::Scene& scene) {
    if (!found_) found_ = std::make_unique<State>();
    scene_ = &scene;
    version_ = scene.lookupVersion();
    return *found_;
  }

 private:
  std::unique_ptr<State> found_;
  const engine::Scene* scene_ = nullptr;
  std::uint64_t version_ = 0;
};

}  // namespace game
