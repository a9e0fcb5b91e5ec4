#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "game/consoles/console_row.h"

// The second-style console of a gate world: its panel on the options panel's second-style page, the
// second-style gate model with its chevron lights, ring symbols, horizon and burst, its sounds, its
// sprites and materials.
namespace scenes::kit {

// Builds the console's scene side for `console` on the world's second-style gate model (one of its own at
// `gatePosition` where the world has none), at the angle the console leaves it at rest, with the
// horizon's travel trigger. After the world's extras, which stand the model.
void secondStyleConsoleParts(engine::Scene& scene, game::Console console, engine::Vec3 gatePosition);

// The console and its component "WayringVelmor" of the named class.
template <class Console>
Console& secondStyleConsole(engine::Scene& scene, game::Console console, engine::Vec3 gatePosition) {
  secondStyleConsoleParts(scene, console, gatePosition);
  return scene.createObject("WayringVelmor").addComponent<Console>();
}

}  // namespace scenes::kit
