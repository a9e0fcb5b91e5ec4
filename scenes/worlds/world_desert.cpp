// The desert world: the gate on red sand below a mesa.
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
constexpr engine::Vec3 kStart(395.7f, -0.69f, 565.8f);
}  // namespace

void buildDesertWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout = kit::gateWorldAround(game::World::Desert, kStart, {0.8f, 0.55f, 0.35f, 1.0f});
  kit::gateManager<game::ManageWayringDesert>(scene, layout.gatePosition);
  kit::gateWorld(scene, layout);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialDesert>(scene);
  kit::worldExtras(scene, layout.world, {.module = kStart + kit::kModuleBesideStart});
  kit::secondStyleConsole<game::ManageWayringVelmorDesert>(scene, game::Console::Desert, layout.gatePosition);
  kit::shape(scene, "Mesa", nullptr, layout.gatePosition + engine::Vec3(-30.0f, 2.8f, 28.0f), engine::ShapeKind::Box,
             {8.0f, 16.0f, 8.0f}, "Materials/Landmarks/Mesa", {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
