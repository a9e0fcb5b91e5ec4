// The cave world: the gate on a cavern floor before its wall.
#include "engine/scene/scene.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/worlds/planets/manage_wayring_worlds.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
// Just inside the arrival zone, so an arriving player is pushed clear of the gate's mouth.
constexpr engine::Vec3 kStart(-39.95f, -0.69f, -12.4f);
}  // namespace

void buildCaveWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout = kit::gateWorldAround(game::World::Cave, kStart, {0.3f, 0.28f, 0.26f, 1.0f});
  kit::gateManager<game::ManageWayringCave>(scene, layout.gatePosition);
  kit::gateWorld(scene, layout);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialCave>(scene);
  kit::worldExtras(scene, layout.world, {.module = kStart + kit::kModuleBesideStart});
  kit::secondStyleConsole<game::ManageWayringVelmorCave>(scene, game::Console::Cave, layout.gatePosition);
  kit::shape(scene, "CaveWall", nullptr, layout.gatePosition + engine::Vec3(-30.0f, 2.8f, 28.0f), engine::ShapeKind::Box,
             {8.0f, 16.0f, 8.0f}, "Materials/Landmarks/CaveWall", {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
