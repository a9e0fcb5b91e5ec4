#pragma once

#include "engine/core/handle.h"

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

// Pieces the story missions share. The story soldiers' round: slow enough to step aside from, tagged so
// that it costs the player hit points, gone at its first contact.
engine::Handle<engine::SceneObject> storySoldierBullet(engine::Scene& scene);
// The mission counter "WaveButton" with its label "WaveNumberText", at the top of the screen in the
// middle once a mission moves it to local x -752.7; it starts hidden at -1752.7.
void wavePanel(engine::Scene& scene, engine::SceneObject& ui);
// The hit flash and the two vignettes over the view and under the buttons of `ui`; the hit points (a
// TakeDamage on the player) set the vignettes' alpha, starting clear.
void damageScreen(engine::Scene& scene, engine::SceneObject& ui);

}  // namespace scenes
