#pragma once

#include "engine/core/math.h"
#include "game/core/world_table.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes::kit {

// Where a world puts what the extras add around its gate.
struct ExtrasPlaces {
  engine::Vec3 module{0.0f};  // the power module, in the world; the home base has none
};

// Every gate world's extras, added once its gate, console, player and "UI" canvas stand: the gate-style
// switch with its beam (emitters, two lights and a sound) and the second style's gate model, the power
// module with the HUD's two module icons, the two style buttons and the padlock in the options panel,
// the objectives banner and the pick-up message made to show and hide by their animators.
//
// The gate models are put in frames of their own, so that the switch's local heights (the same in
// every scene of a world) bring each model to where this scene stands it, at the size it is built.
void worldExtras(engine::Scene& scene, game::World world, const ExtrasPlaces& places);

// A banner made to show and hide by its animator: the bool "Afficher" and the states "Hidden",
// "Fade-in" and "Shown" (which ends by itself where `hidesByItself`, else when "Afficher" is cleared);
// it is on screen in every state but "Hidden". Nothing happens without a banner.
void showByAnimator(engine::SceneObject* banner, bool hidesByItself);

}  // namespace scenes::kit
