// The lava world: the gate on burnt ground under a volcano.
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
constexpr engine::Vec3 kStart(228.05f, -0.69f, 338.35f);
}  // namespace

void buildLavaWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::gateWorldAround(game::World::Lava, kStart, {0.35f, 0.12f, 0.08f, 1.0f});
  kit::gateManager<game::ManageWayringLave>(scene, layout.gatePosition);
  kit::gateWorld(scene, layout);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialLave>(scene);
  kit::worldExtras(scene, layout.world, {.module = kStart + kit::kModuleBesideStart});
  kit::secondStyleConsole<game::ManageWayringVelmorLave>(scene, game::Console::Lave, layout.gatePosition);
  kit::shape(scene, "Volcano", nullptr, layout.gatePosition + engine::Vec3(-30.0f, 2.8f, 28.0f),
             engine::ShapeKind::Box, {8.0f, 16.0f, 8.0f}, "Materials/Landmarks/Volcano",
             {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
