// The lava world: the gate on burnt ground under a volcano.
#include "engine/scene/scene.h"
#include "scenes/scene_kit.h"
#include "scenes/travel_kit.h"

namespace scenes {

void buildLavaWorld(engine::Scene& scene) {
  // The world's gate manager goes first here once it exists: its creation step runs before its
  // companions'.
  kit::gateWorld(scene, {.world = game::World::Lava,
                         .gatePosition = {0.0f, 3.2f, 12.0f},
                         .startPoint = {0.0f, -0.69f, -8.0f},
                         .startYaw = 0.0f,
                         .groundColour = {0.35f, 0.12f, 0.08f, 1.0f}});
  kit::shape(scene, "Volcano", nullptr, {-30.0f, 6.0f, 40.0f}, engine::ShapeKind::Box, {8.0f, 16.0f, 8.0f},
             "Materials/Landmarks/Volcano", {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
