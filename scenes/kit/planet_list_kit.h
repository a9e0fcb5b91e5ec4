#pragma once

#include "engine/scene/scene.h"
#include "game/autodial/planet_list.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::kit {

// Where a planet list's first button stands, from the point `edge` of the canvas, how far each next one
// is from it, and after how many the list starts a new row that far from the last.
struct PlanetListLayout {
  // Down the left edge, below the objectives banner and the wave panel and above the stick, all eight.
  engine::Vec2 first{20.0f, -250.0f};
  engine::Vec2 step{0.0f, -43.0f};
  engine::Vec2 edge = edge::kTopLeft;
  std::size_t perRow = game::kDestinations;
  engine::Vec2 rowStep{0.0f};
};

// The eight planet buttons "BEgypt" .. "BEarth" on the canvas "UI", each hidden until the dialer finds
// its world discovered.
void planetButtons(engine::Scene& scene, const PlanetListLayout& layout);

// The buttons and the world's dialer on an object of its own.
template <class Dialer>
void planetList(engine::Scene& scene, const PlanetListLayout& layout = {}) {
  planetButtons(scene, layout);
  scene.createObject("AutoDial").addComponent<Dialer>();
}

}  // namespace scenes::kit
