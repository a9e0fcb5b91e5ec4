#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "game/core/world_table.h"
#include "game/travel/travel_video.h"

namespace engine {
class Scene;
class SceneObject;
class SceneRegistry;
}  // namespace engine

namespace scenes::kit {

// The six travel clips at "Videos\Travel" ... "Videos\TravelVelmor": lengths only, headless.
game::TravelClipSet travelClips(engine::Scene& scene);

// The travel side of a world's first-style gate, on the gate built by firstStyleGate: the horizon
// "Cylinder" gets its trigger volume, the world's travel trigger and (where the world has one) its
// collider switch; a video player "Video" waits for the trip and a canvas "TravelCanvas" of its own
// holds the skip button "PanelButton", so that it stays while "UI" is moved away.
void gateTravel(engine::Scene& scene, engine::SceneObject& gate, game::World world);
void homeWorldTravel(engine::Scene& scene, engine::SceneObject& gate);
// The second style's horizon gets a trigger volume whose events go to the world's one travel trigger,
// on the first style's horizon "Cylinder".
void secondHorizonTravel(engine::Scene& scene, engine::SceneObject& horizon);

// What a destination world's placeholder is built from.
struct GateWorldLayout {
  game::World world;
  engine::Vec3 gatePosition;
  engine::Vec3 startPoint;
  float startYaw = 0.0f;
  engine::Vec4 groundColour;
};
// The ground, the gate with its sounds, travel and console, the start point "StartPoint" with the
// mobile player on it, and the control layer "UI". Returns the gate.
engine::SceneObject& gateWorld(engine::Scene& scene, const GateWorldLayout& layout);

}  // namespace scenes::kit
