#include "scenes/scene_catalog.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "game/core/redirection.h"
#include "game/core/world_table.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/space/space_companions_test.h"
#include "scenes/space/space_flight_test.h"
#include "scenes/worlds/gate_worlds.h"
#include "scenes/worlds/home_world.h"
#include "scenes/worlds/standalone_gate.h"

namespace game {

namespace {

void buildStartup(engine::Scene& scene) {
  scene.createObject("Redirection").addComponent<Redirection>();
}

// A world whose own content has not been built yet: a ground and a camera, so that a trip there lands
// in a real, empty scene.
void buildWorldShell(engine::Scene& scene) {
  scene.createObject("Ground");
  engine::SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.setLocalPosition({0.0f, 1.8f, 0.0f});
}

}  // namespace

void registerGameScenes(engine::SceneRegistry& registry) {
  registry.add(std::string(kFirstScene), buildStartup);
  for (const WorldInfo& world : kWorlds) registry.add(std::string(world.scene), buildWorldShell);
  registry.add(std::string(scenes::kHomeWorld), ::scenes::buildHomeWorld);
  registry.add(::scenes::kStandaloneGateScene, ::scenes::buildStandaloneGate);
  // Each subsystem replaces the shells of the scenes it builds (keeping their build indices) or adds
  // its own after them.
  registry.add(std::string(scenes::kWin), buildWorldShell);
  registry.add(std::string(scenes::kLose), buildWorldShell);
  ::scenes::registerTravelScenes(registry);
  ::scenes::registerTemplateScenes(registry);
  ::scenes::registerPracticeRange(registry);
  ::scenes::registerSpaceFlightTest(registry);
  ::scenes::registerSpaceCompanionsTest(registry);
}

}  // namespace game
