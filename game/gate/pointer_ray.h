#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The name of the object that a ray from the main camera through the pointer hits first (as far as the
// camera draws, default layers, triggers included); nothing without a camera, an input or a hit.
std::optional<std::string> objectUnderPointer(engine::Engine& engine);
// The primary pointer (a touch counts) went down in this frame.
bool pointerPressedThisFrame(engine::Engine& engine);

}  // namespace game
