// The desert world: the gate on red sand below a flat-topped mesa.
#include <string>
#include <tuple>

#include "engine/scene/scene.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/worlds/planets/manage_wayring_worlds.h"
#include "scenes/kit/planet_world_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
constexpr kit::PlanetLook kLook{
    .world = game::World::Desert,
    .console = game::Console::Desert,
    .start = {395.7f, 565.8f},
    .ground = {0.8f, 0.5f, 0.3f, 1.0f},
    .sky = {0.95f, 0.8f, 0.6f, 1.0f},
};
}  // namespace

void buildDesertWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::planetWorld<game::ManageWayringDesert, game::AutoDialDesert, game::ManageWayringVelmorDesert>(
          scene, kLook);
  // The mesa over the gate's left shoulder, a row of standing stones on the right.
  kit::shape(scene, "Mesa", nullptr, kit::besideGate(layout, -18.0f, 40.0f) + engine::Vec3(0.0f, 9.0f, 0.0f),
             engine::ShapeKind::Box, {40.0f, 18.0f, 24.0f}, "Materials/Landmarks/Mesa",
             {0.7f, 0.36f, 0.22f, 1.0f});
  for (int n = 0; n < 4; ++n) {
    kit::shape(scene, "StandingStone" + std::to_string(n + 1), nullptr,
               kit::besideGate(layout, 14.0f + 5.0f * static_cast<float>(n), 4.0f * static_cast<float>(n)) +
                   engine::Vec3(0.0f, 2.0f, 0.0f),
               engine::ShapeKind::Box, {1.4f, 4.0f, 1.0f}, "Materials/Landmarks/SandStone",
               {0.85f, 0.7f, 0.5f, 1.0f});
  }
}

}  // namespace scenes
