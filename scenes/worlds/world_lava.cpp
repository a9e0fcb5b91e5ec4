// The lava world: the gate on burnt ground under a smoking volcano, lava pools about it.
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
    .world = game::World::Lava,
    .console = game::Console::Lave,
    .start = {228.05f, 338.35f},
    .ground = {0.22f, 0.1f, 0.08f, 1.0f},
    .sky = {0.45f, 0.22f, 0.16f, 1.0f},
};
}  // namespace

void buildLavaWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::planetWorld<game::ManageWayringLave, game::AutoDialLave, game::ManageWayringVelmorLave>(scene,
                                                                                                   kLook);
  // The volcano rises behind the gate, a glowing crater on its top; lava pools glow beside the path.
  const engine::Vec3 foot = kit::besideGate(layout, 25.0f, 110.0f);
  kit::shape(scene, "Volcano", nullptr, foot, engine::ShapeKind::Sphere, {90.0f, 60.0f, 90.0f},
             "Materials/Landmarks/Volcano", {0.3f, 0.14f, 0.1f, 1.0f});
  kit::shape(scene, "VolcanoCrater", nullptr, foot + engine::Vec3(0.0f, 29.0f, 0.0f),
             engine::ShapeKind::Cylinder, {24.0f, 3.0f, 24.0f}, "Materials/Landmarks/Lava",
             {1.0f, 0.45f, 0.05f, 1.0f});
  for (const auto& [name, aside, beyond] :
       {std::tuple{"LavaPool1", 12.0f, -6.0f}, std::tuple{"LavaPool2", -16.0f, -2.0f},
        std::tuple{"LavaPool3", 18.0f, 14.0f}}) {
    kit::shape(scene, name, nullptr, kit::besideGate(layout, aside, beyond) + engine::Vec3(0.0f, 0.02f, 0.0f),
               engine::ShapeKind::Plane, {6.0f, 0.0f, 5.0f}, "Materials/Landmarks/Lava",
               {1.0f, 0.45f, 0.05f, 1.0f});
  }
}

}  // namespace scenes
