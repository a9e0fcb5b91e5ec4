// The snow world: the gate on a snowfield by an ice rock.
#include "engine/scene/scene.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

void buildSnowWorld(engine::Scene& scene) {
  // The world's gate manager goes first here once it exists: its creation step runs before its
  // companions'.
  kit::gateWorld(scene, {.world = game::World::Snow,
                         .gatePosition = {0.0f, 3.2f, 12.0f},
                         .startPoint = {0.0f, -0.69f, -8.0f},
                         .startYaw = 0.0f,
                         .groundColour = {0.92f, 0.95f, 1.0f, 1.0f}});
  kit::shape(scene, "IceRock", nullptr, {-30.0f, 6.0f, 40.0f}, engine::ShapeKind::Sphere, {8.0f, 16.0f, 8.0f},
             "Materials/Landmarks/IceRock", {0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace scenes
