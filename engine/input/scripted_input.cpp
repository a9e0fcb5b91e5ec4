/*
 * Hands over queued events in order and keeps deferred ones for the following drain.
 */
#include "engine/input/scripted_input.h"

namespace engine {

void ScriptedInput::tap(Vec2 position) {
  movePointer(position);
  pressPointer(0);
  pushNextFrame(PointerButtonChanged{0, false});
}

void ScriptedInput::drain(std::vector<InputEvent>& into) {
  for (auto& event : queued_) into.push_back(std::move(event));
  queued_ = std::move(deferred_);
  // A moved-from vector has unspecified contents, hence the clear.
  deferred_.clear();
}

}  // namespace engine
