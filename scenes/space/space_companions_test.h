#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace scenes {

// A small space scene for the space level's companions of its gate: the player's ship with its cloak
// (the "Cloak" button switches it), the objective banner six seconds in, and an
// enemy mothership standing off, all in view of one fixed camera.
inline constexpr const char* kSpaceCompanionsTestScene = "SpaceCompanionsTest";
void buildSpaceCompanionsTest(engine::Scene& scene);
void registerSpaceCompanionsTest(engine::SceneRegistry& registry);

}  // namespace scenes
