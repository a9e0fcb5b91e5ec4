// The forest world: the gate in a clearing ringed by tall trees.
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
    .world = game::World::Forest,
    .console = game::Console::Forest,
    .start = {102.4f, 110.2f},
    .ground = {0.2f, 0.45f, 0.2f, 1.0f},
    .sky = {0.62f, 0.78f, 0.72f, 1.0f},
};
}  // namespace

// planetWorld runs first because the layout it returns is what the trees are placed against.
void buildForestWorld(engine::Scene& scene) {
  const kit::GateWorldLayout layout =
      kit::planetWorld<game::ManageWayringForest, game::AutoDialForest, game::ManageWayringVelmorForest>(
          scene, kLook);
  // Trunks and crowns round the clearing, the oldest over the gate's left shoulder.
  struct Tree {
    // aside and beyond are offsets from the gate, a negative aside lying to its left; height also
    // sets the crown's size.
    float aside, beyond, height;
  };
  // Order matters: the first entry becomes "OldTree", the rest "Tree1" to "Tree5".
  constexpr Tree kTrees[] = {{-14.0f, 8.0f, 14.0f}, {-22.0f, -6.0f, 9.0f}, {13.0f, 12.0f, 11.0f},
                             {24.0f, -2.0f, 10.0f}, {-6.0f, 24.0f, 12.0f}, {4.0f, 30.0f, 9.0f}};
  int n = 0;
  for (const Tree& t : kTrees) {
    const engine::Vec3 foot = kit::besideGate(layout, t.aside, t.beyond);
    const std::string name = n == 0 ? "OldTree" : "Tree" + std::to_string(n);
    ++n;
    // Raised by half its height because a shape is placed by its centre: the old tree's 14 puts
    // the centre 7 above foot, so the trunk starts at foot itself.
    kit::shape(scene, name, nullptr, foot + engine::Vec3(0.0f, 0.5f * t.height, 0.0f),
               engine::ShapeKind::Cylinder, {1.0f, t.height, 1.0f}, "Materials/Landmarks/Bark",
               {0.4f, 0.28f, 0.16f, 1.0f});
    // Centred on the trunk's top and sized from the height, so a taller tree gets a wider crown:
    // 14 gives 6.3, 9 gives 4.05.
    kit::shape(scene, name + " Crown", nullptr, foot + engine::Vec3(0.0f, t.height, 0.0f),
               engine::ShapeKind::Sphere, engine::Vec3(0.45f * t.height), "Materials/Landmarks/Leaves",
               {0.12f, 0.38f, 0.14f, 1.0f});
  }
}

}  // namespace scenes
