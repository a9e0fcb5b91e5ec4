#pragma once

#include <optional>
#include <string>

#include "engine/physics/physics_types.h"

namespace engine {
class Engine;
}

namespace game {

// The name of the object that a ray from the main camera through the pointer hits first (as far as the
// camera draws, default layers, triggers by the query's default unless `triggers` says otherwise); nothing
// without a camera, an input or a hit.
std::optional<std::string> objectUnderPointer(engine::Engine& engine,
                                              engine::TriggerHits triggers = engine::TriggerHits::Default);
// The primary pointer (a touch counts) went down in this frame, and the press is the world's: one that
// began on a button or a panel is the UI's alone.
bool pointerPressedThisFrame(engine::Engine& engine);

}  // namespace game
