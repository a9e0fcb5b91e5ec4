#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// What the home world's wave mission adds to the home world: the mothership "Pyrmoth" on its landing
// site, the soldiers' spawn points, posts and look-at points, the enemy dial zone by the console, the
// mission with its soldier and bullet templates, the soldiers' sounds, the wave panel, and the player's
// hit points with their flash and vignettes. `ui` is the world's canvas.
void homeWaveMission(engine::Scene& scene, engine::SceneObject& ui, engine::SceneObject& player);

}  // namespace scenes
