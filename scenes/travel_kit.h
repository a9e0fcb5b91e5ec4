#pragma once

namespace engine {
class Scene;
class SceneObject;
class SceneRegistry;
}  // namespace engine

namespace scenes::kit {

// The travel side of a world's first-style gate: the horizon's collider and switch and the world's
// travel trigger, on the gate built by firstStyleGate.
void homeWorldTravel(engine::Scene& scene, engine::SceneObject& gate);

}  // namespace scenes::kit

namespace scenes {

// The destination worlds and the travel-video scene, replacing the shells.
void registerTravelScenes(engine::SceneRegistry& registry);
// The combat template's scenes ("WinScene", "LoseScene" and its practice level).
void registerTemplateScenes(engine::SceneRegistry& registry);
// The gun range of the parkour kit.
void registerPracticeRange(engine::SceneRegistry& registry);

}  // namespace scenes
