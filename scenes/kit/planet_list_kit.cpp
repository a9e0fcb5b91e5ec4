/*
 * Lays the planet buttons out in a grid, each created inactive.
 */
#include "scenes/kit/planet_list_kit.h"

#include <array>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "game/autodial/planet_list.h"

namespace scenes::kit {

namespace {
// Paired by index with game::kPlanetButtons, so both must keep one order; a missing entry would
// compile as an empty caption.
constexpr std::array<std::string_view, game::kDestinations> kCaptions = {"Egypt", "Forest", "Lava", "Snow",
                                                                         "Cave",  "Desert", "Hunt", "Earth"};
constexpr engine::Vec2 kButtonSize{120.0f, 38.0f};
}  // namespace

void planetButtons(engine::Scene& scene, const PlanetListLayout& layout) {
  engine::SceneObject& ui = *scene.findAny("UI");
  for (std::size_t d = 0; d < game::kDestinations; ++d) {
    // With perRow 4, d = 5 gives column 1, row 1: first + step + rowStep. perRow must not be zero;
    // at its default, rowStep never counts.
    const engine::Vec2 at = layout.first + layout.step * static_cast<float>(d % layout.perRow) +
                            layout.rowStep * static_cast<float>(d / layout.perRow);
    pin(button(scene, std::string(game::kPlanetButtons[d].name), ui, at, kButtonSize,
               std::string(kCaptions[d])),
        layout.edge)
        .setActive(false);
  }
}

}  // namespace scenes::kit
