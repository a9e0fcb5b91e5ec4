// The forest world: the gate in a clearing, an old tree beside it.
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
constexpr engine::Vec3 kStart(102.4f, -0.69f, 110.2f);
}  // namespace

void buildForestWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout = kit::gateWorldAround(game::World::Forest, kStart, {0.2f, 0.45f, 0.2f, 1.0f});
  kit::gateManager<game::ManageWayringForest>(scene, layout.gatePosition);
  kit::gateWorld(scene, layout);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialForest>(scene);
  kit::worldExtras(scene, layout.world, {.module = kStart + kit::kModuleBesideStart});
  kit::secondStyleConsole<game::ManageWayringVelmorForest>(scene, game::Console::Forest, layout.gatePosition);
  kit::shape(scene, "OldTree", nullptr, layout.gatePosition + engine::Vec3(-30.0f, 2.8f, 28.0f), engine::ShapeKind::Cylinder,
             {8.0f, 16.0f, 8.0f}, "Materials/Landmarks/OldTree", {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
