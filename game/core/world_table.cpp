/*
 * Searches kWorlds row by row and joins dialled numbers into the text forms its addresses use.
 */
#include "game/core/world_table.h"

namespace game {

// Matches the space level too, unlike sceneForCode.
std::optional<World> worldByScene(std::string_view scene) {
  for (const auto& w : kWorlds) {
    if (w.scene == scene) return w.world;
  }
  return std::nullopt;
}

std::string_view sceneForCode(std::string_view code) {
  for (const auto& w : kWorlds) {
    // The space level's own codes route home: a launch never resumes inside it.
    if (w.world != World::Space && w.code == code) return w.scene;
  }
  return scenes::kHomeWorld;
}

std::string joinFirstStyle(std::span<const int> glyphs) {
  std::string joined;
  for (int g : glyphs) joined += std::to_string(g);
  return joined;
}

std::string joinSecondStyle(std::span<const int> glyphs) {
  std::string joined;
  for (int g : glyphs) {
    // The text is empty only before the first number, so 5, 25, 35 gives "5-25-35" without a
    // leading dash.
    if (!joined.empty()) joined += '-';
    joined += std::to_string(g);
  }
  return joined;
}

}  // namespace game
