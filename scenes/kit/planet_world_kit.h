#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "game/consoles/console_row.h"
#include "game/core/world_table.h"
#include "game/worlds/planets/planet_gate_rows.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes::kit {

// What sets one of the five planets apart before its landmarks.
struct PlanetLook {
  game::World world{};
  game::Console console{};
  // Where an arriving player starts, level (x, z): just inside the arrival zone, so that he is pushed
  // clear of the gate's mouth. He stands at the height of the world's position reset, whose point lies a
  // step or a few away: the ground round the gate is laid at both their feet.
  engine::Vec2 start{0.0f};
  engine::Vec4 ground{1.0f};
  engine::Vec4 sky{1.0f};
};

// A planet as each of the five opens: the gate world laid out round its start, its manager first (so
// that its creation step runs before its companions'), the pieces the manager looks up, the planet list
// with the world's dialer, the world's extras with the module beside the start, and the second-style
// console. The world's own landmarks go where the returned layout puts its gate.
template <class Manager, class Dialer, class Console>
GateWorldLayout planetWorld(engine::Scene& scene, const PlanetLook& look) {
  const engine::Vec3 start{look.start.x, game::planetGateRow(look.world).panels.resetPosition.y,
                           look.start.y};
  const GateWorldLayout layout = gateWorldAround(look.world, start, look.ground, look.sky);
  gateManager<Manager>(scene, layout.gatePosition);
  gateWorld(scene, layout);
  gateWorldManagerPieces(scene, layout);
  planetList<Dialer>(scene);
  worldExtras(scene, layout.world, {.module = moduleBesideStart(layout)});
  secondStyleConsole<Console>(scene, look.console, layout.gatePosition);
  return layout;
}

}  // namespace scenes::kit
