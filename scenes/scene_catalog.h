#pragma once

#include <string_view>

namespace engine {
class SceneRegistry;
}

namespace game {

// The scene every launch begins with; it holds only the start-up router.
inline constexpr std::string_view kFirstScene = "Startup";

// Registers every scene of the game, the first scene first (build index 0).
void registerGameScenes(engine::SceneRegistry& registry);

}  // namespace game
