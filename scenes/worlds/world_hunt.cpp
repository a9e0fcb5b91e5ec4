// The hunt world: the gate on a grassland with a watchtower.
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
constexpr engine::Vec3 kStart(3385.55f, -0.69f, 1341.7f);
}  // namespace

void buildHuntWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::gateWorldAround(game::World::Hunt, kStart, {0.4f, 0.45f, 0.25f, 1.0f});
  kit::gateManager<game::ManageWayringHunt>(scene, layout.gatePosition);
  kit::gateWorld(scene, layout);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialHunt>(scene);
  kit::worldExtras(scene, layout.world, {.module = kStart + kit::kModuleBesideStart});
  kit::secondStyleConsole<game::ManageWayringVelmorHunt>(scene, game::Console::Hunt, layout.gatePosition);
  kit::shape(scene, "Watchtower", nullptr, layout.gatePosition + engine::Vec3(-30.0f, 2.8f, 28.0f),
             engine::ShapeKind::Cylinder, {8.0f, 16.0f, 8.0f}, "Materials/Landmarks/Watchtower",
             {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
