#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "game/consoles/console_row.h"

// The second-style console of a gate world: its panel on the options panel's second-style page, the
// second-style gate model with its chevron lights, ring symbols, horizon and burst, its sounds, its
// sprites and materials.
namespace scenes::kit {

// Builds the console's scene side for `console` around a gate at `gatePosition`. The gate model stands
// just before the first-style one, a little larger, at the angle the console leaves it at rest.
void secondStyleConsoleParts(engine::Scene& scene, game::Console console, engine::Vec3 gatePosition);

// The console and its component "WayringVelmor" of the named class.
template <class Console>
Console& secondStyleConsole(engine::Scene& scene, game::Console console, engine::Vec3 gatePosition) {
  secondStyleConsoleParts(scene, console, gatePosition);
  return scene.createObject("WayringVelmor").addComponent<Console>();
}

}  // namespace scenes::kit
