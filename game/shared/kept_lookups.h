#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace game {

// What a step's lookups by name found (objects, and components on them), kept in a State of their own
// together with where the lookup entry of the scene's journal stood when they were made. While it has
// not moved since, the same lookups would find the same, so the step may set its fields from here
// instead of looking them up again; an object of a name looked up made, renamed or removed, a component
// added to or taken from one, or any object shown, hidden or moved in the tree moves it, and the next
// pass looks again. The journal's stamps are never handed out twice, so what was kept in another scene
// never passes for current. A copy (a cloned component) starts with nothing kept.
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
    return found_ && mark_.current(scene.journal(), engine::Change::Lookup) ? found_.get() : nullptr;
  }
  // Where a pass just made keeps what it found, for the scene as it is now.
  State& keep(const engine::Scene& scene) {
    if (!found_) found_ = std::make_unique<State>();
    mark_.set(scene.journal(), engine::Change::Lookup);
    return *found_;
  }

 private:
  std::unique_ptr<State> found_;
  engine::JournalMark mark_;
};

}  // namespace game
