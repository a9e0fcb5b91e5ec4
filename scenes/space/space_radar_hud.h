#pragma once

#include "engine/scene/scene.h"

// The space test scene's HUD and radar: the steering cursor, a target box with its distance over each
// target the fighter's radar tracks, the selected target's hologram with its label, and the aim
// controller that selects the target under the cursor and pulls the guns' aim onto it.
namespace scenes::space {

// The scene's radar and its distance labels; made before any target, so that every target finds them.
void radar(engine::Scene& scene);

// Puts `target` on the radar and gives `ship` its radar, selector and aim. The HUD elements go on
// `canvas`; the hologram rides in the lower right of `eye`, the camera the HUD is drawn for.
void radarHud(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& canvas,
              engine::SceneObject& eye, engine::SceneObject& target);
// The same for a scene whose targets come with radar entries of their own.
void radarHud(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& canvas,
              engine::SceneObject& eye);

}  // namespace scenes::space
