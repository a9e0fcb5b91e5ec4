// The hunt world: the gate on grassland by a watchtower and its fence.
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
// Sets up the hunt world in one pass: the shared planet kit builds the gate world from this look,
// and the layout it returns places the wooden landmarks.
constexpr kit::PlanetLook kLook{
    .world = game::World::Hunt,
    .console = game::Console::Hunt,
    .start = {3385.55f, 1341.7f},
    .ground = {0.42f, 0.5f, 0.22f, 1.0f},
    .sky = {0.55f, 0.7f, 0.95f, 1.0f},
};
}  // namespace

void buildHuntWorld(engine::Scene& scene) {
  // Must come first, since the tower and the fence are both placed from this layout.
  const kit::GateWorldLayout layout =
      kit::planetWorld<game::ManageWayringHunt, game::AutoDialHunt, game::ManageWayringVelmorHunt>(scene,
                                                                                                   kLook);
  // The watchtower on its post behind the gate's right shoulder, a fence running past it.
  const engine::Vec3 tower = kit::besideGate(layout, 16.0f, 18.0f);
  // Shapes are placed by their centre, so the 12-high post is lifted by 6 to stand on the tower
  // point.
  kit::shape(scene, "Watchtower", nullptr, tower + engine::Vec3(0.0f, 6.0f, 0.0f),
             engine::ShapeKind::Cylinder, {1.2f, 12.0f, 1.2f}, "Materials/Landmarks/Wood",
             {0.45f, 0.32f, 0.2f, 1.0f});
  // The cabin spans heights 11.5 to 14.5, sinking 0.5 into the post's top so no gap shows.
  kit::shape(scene, "WatchtowerCabin", nullptr, tower + engine::Vec3(0.0f, 13.0f, 0.0f),
             engine::ShapeKind::Box, {4.0f, 3.0f, 4.0f}, "Materials/Landmarks/Wood",
             {0.45f, 0.32f, 0.2f, 1.0f});
  // Offsets run from -20 to 22 in steps of 6, so FencePost7 (n = 6) lands at 16, in line with the
  // tower but 8 farther out.
  for (int n = 0; n < 8; ++n) {
    kit::shape(scene, "FencePost" + std::to_string(n + 1), nullptr,
               kit::besideGate(layout, -20.0f + 6.0f * static_cast<float>(n), 26.0f) +
                   engine::Vec3(0.0f, 0.8f, 0.0f),
               engine::ShapeKind::Box, {0.3f, 1.6f, 0.3f}, "Materials/Landmarks/Wood",
               {0.45f, 0.32f, 0.2f, 1.0f});
  }
}

}  // namespace scenes
