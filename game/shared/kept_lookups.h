#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/scene.h"

namespace game {

// What a step's lookups by name found, kept in a State of their own together with the version of the
// scene's tree they were made at. While the tree has not changed since, the same lookups would find
// the same, so the step may set its fields from here instead of looking them up again; an object added,
// renamed, shown, hidden or removed during play moves the version and the next pass looks again. A copy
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

  // What the last complete pass found, while the scene's tree is as it was then; null otherwise.
  const State* current(const engine::Scene& scene) const {
    return found_ && scene_ == &scene && version_ == scene.treeVersion() ? found_.get() : nullptr;
  }
  // Where a pass just made keeps what it found, for the scene's tree as it is now.
  State& keep(const engine::Scene& scene) {
    if (!found_) found_ = std::make_unique<State>();
    scene_ = &scene;
    version_ = scene.treeVersion();
    return *found_;
  }

 private:
  std::unique_ptr<State> found_;
  const engine::Scene* scene_ = nullptr;
  std::uint64_t version_ = 0;
};

}  // namespace game
