#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes::kit {

// A gate world's manager on its own object "Wayring", with its breath effect "Souffle" at the gate. It
// is created first in the builder, so its creation step runs before its companions'.
template <class Manager>
Manager& gateManager(engine::Scene& scene, engine::Vec3 gatePosition) {
  engine::SceneObject& object = scene.createObject("Wayring");
  auto& manager = object.addComponent<Manager>();
  auto& breath = group(scene, "Souffle", &object, gatePosition).addComponent<engine::ParticleSystem>();
  manager.SouffleFX = engine::Handle<engine::ParticleSystem>(&breath);
  return manager;
}

// The layout of a gate world whose arriving player starts at `start`, standing on its ground: the gate
// stands behind that point, as the world's row turns its ring, with its horizon facing it; the console
// out in front of the gate to one side; the player turned back towards them, so that the arrival shows
// the gate closing, the console and the land beyond.
GateWorldLayout gateWorldAround(game::World world, engine::Vec3 start, engine::Vec4 groundColour,
                                std::optional<engine::Vec4> sky = {});
// Metres between the gate and the arrival point.
inline constexpr float kArrivalDistance = 14.0f;
// Where a story's dialogue panel stands, pinned to the bottom edge, on every window shape: its bottom
// over the fire button, its width between the planet list down the left and the view button.
inline constexpr engine::Vec2 kDialoguePanelAt{0.0f, 350.0f};
inline constexpr float kDialoguePanelWidth = 860.0f;
// Where such a world puts the power module: a few steps ahead of the arrival point and to its left, on
// the ground before the gate's foot, clear of the console and of the view of its keys.
engine::Vec3 moduleBesideStart(const GateWorldLayout& layout);

// What a gate world's manager looks up beyond the gate, console and player of gateWorld: the console
// camera, the second style's light, the music, the options panel with its address book (its home-base
// title "EarthText"), the gate HUD and the pick-up message.
void gateWorldManagerPieces(engine::Scene& scene, const GateWorldLayout& layout);

// Where a world's position reset puts the player when its point stands high over the ground: a glass
// floor under the point, through which he sees the gate below, on a column on the side away from the
// gate. It has no kerb: he steps off it to come down.
void resetLookout(engine::Scene& scene, engine::Vec3 point, engine::Vec3 gate, float groundTop);

// The gate worlds' HUD on the control layer: "Reglages" (Options) in the top-right corner, the console
// camera's button "Oeil" on the right edge (its x is the gate's to set: 721.2 in view, 1721.2 out), the
// objectives banner "Style 2" with "ObjectifTitle" and "ObjectifText" in the top-left corner and the
// pick-up message "Style 2 Success" with "SuccessText" at the top; the banners show only while they hold
// text. Their fade states come with the world's extras.
void gateHud(engine::Scene& scene, engine::SceneObject& ui);
// The objectives banner "Style 2" alone, with its animator still without states.
engine::SceneObject& objectivesBanner(engine::Scene& scene, engine::SceneObject& ui);
// The place for the module icons the world's extras add, left of the options button; made before the
// panels so that they open over the icons.
engine::SceneObject& hudIcons(engine::Scene& scene, engine::SceneObject& ui);
// The aiming mark "Target" in the middle of the screen, under the panels that open over it, and out of
// sight while the console's close-up is on.
void aimingMark(engine::Scene& scene, engine::SceneObject& ui);
// The desktop's pause menu "PauseMenu", opened by Escape: Resume, the volume, the look's speed and Quit,
// in the middle of a canvas "PauseLayer" of its own over every other.
void pauseMenu(engine::Scene& scene);

}  // namespace scenes::kit
