// The cave world: the gate on a cavern floor, its rock walls and pillars close round it in the dark.
#include <string>
#include <tuple>

#include "engine/scene/scene.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/worlds/planets/manage_wayring_worlds.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/planet_world_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
constexpr kit::PlanetLook kLook{
    .world = game::World::Cave,
    .console = game::Console::Cave,
    .start = {-39.95f, -12.4f},
    .ground = {0.3f, 0.28f, 0.26f, 1.0f},
    .sky = {0.08f, 0.07f, 0.07f, 1.0f},
};
}  // namespace

void buildCaveWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::planetWorld<game::ManageWayringCave, game::AutoDialCave, game::ManageWayringVelmorCave>(scene,
                                                                                                   kLook);
  // The cavern's walls and roof: behind the gate, on either side, behind the arrival point and overhead,
  // so that no view from its floor looks out past a wall's end into the dark; its pillars, and crystals
  // glint on the floor.
  for (const auto& [name, aside, beyond, centreUp, size] :
       {std::tuple{"CaveWall", 0.0f, 16.0f, 12.0f, engine::Vec3(70.0f, 24.0f, 4.0f)},
        std::tuple{"CaveWallLeft", -37.0f, -14.0f, 12.0f, engine::Vec3(4.0f, 24.0f, 64.0f)},
        std::tuple{"CaveWallRight", 37.0f, -14.0f, 12.0f, engine::Vec3(4.0f, 24.0f, 64.0f)},
        std::tuple{"CaveWallBehind", 0.0f, -44.0f, 12.0f, engine::Vec3(70.0f, 24.0f, 4.0f)},
        std::tuple{"CaveRoof", 0.0f, -14.0f, 26.0f, engine::Vec3(78.0f, 4.0f, 64.0f)}}) {
    kit::shape(scene, name, nullptr,
               kit::besideGate(layout, aside, beyond) + engine::Vec3(0.0f, centreUp, 0.0f),
               engine::ShapeKind::Box, size, "Materials/Landmarks/CaveWall", {0.36f, 0.32f, 0.3f, 1.0f})
        .setLocalEulerAngles({0.0f, kit::gateYaw(layout.ring), 0.0f});
  }
  for (const auto& [name, aside, beyond] :
       {std::tuple{"CavePillar1", -16.0f, 2.0f}, std::tuple{"CavePillar2", 17.0f, 5.0f},
        std::tuple{"CavePillar3", 26.0f, -10.0f}}) {
    kit::shape(scene, name, nullptr, kit::besideGate(layout, aside, beyond) + engine::Vec3(0.0f, 12.0f, 0.0f),
               engine::ShapeKind::Cylinder, {4.0f, 24.0f, 4.0f}, "Materials/Landmarks/CaveWall",
               {0.36f, 0.32f, 0.3f, 1.0f});
  }
  for (const auto& [name, aside, beyond] :
       {std::tuple{"Crystal1", 8.0f, -4.0f}, std::tuple{"Crystal2", -9.0f, 6.0f}}) {
    kit::shape(scene, name, nullptr, kit::besideGate(layout, aside, beyond) + engine::Vec3(0.0f, 1.0f, 0.0f),
               engine::ShapeKind::Box, {0.8f, 2.0f, 0.8f}, "Materials/Landmarks/Crystal",
               {0.45f, 0.8f, 1.0f, 1.0f});
  }
}

}  // namespace scenes
