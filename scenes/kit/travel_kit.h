#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "game/core/world_table.h"
#include "game/gate/gate_row.h"
#include "game/travel/travel_video.h"

namespace engine {
class Scene;
class VideoPlayer;
class SceneObject;
class SceneRegistry;
}  // namespace engine

namespace scenes::kit {

// The six travel clips at "Videos\Travel" ... "Videos\TravelVelmor": lengths only, headless.
game::TravelClipSet travelClips(engine::Scene& scene);

// What a trip is watched on: a video player "Video" that waits for the crossing, and the skip button
// "PanelButton" on a canvas "TravelCanvas" of its own, so that it stays while the HUD is moved away;
// the button shows only while the clip plays. Its clicks are the caller's to bind.
struct TravelScreen {
  engine::VideoPlayer& video;
  engine::SceneObject& skipButton;
};
TravelScreen travelScreen(engine::Scene& scene);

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
  // The ring's angles of the world's row; the gate stands so that they turn its ring in its plane.
  game::RingPolicy ring{};
  // The world's own sky; the engine's default one where it has none.
  std::optional<engine::Vec4> sky{};
  // The top of the ground round the gate.
  float groundTop = -1.5f;
};
// Where a gate world's horizon faces (level, of length 1) and its right as one looks at it.
engine::Vec3 gateFacing(const GateWorldLayout& layout);
engine::Vec3 gateRight(const GateWorldLayout& layout);
// A point on the ground `aside` metres to the gate's right (as one looks at it) and `beyond` metres
// behind it: where a world's landmark shows over the gate's shoulder from the arrival point.
engine::Vec3 besideGate(const GateWorldLayout& layout, float aside, float beyond);
// The console stands out in front of the gate and to one side, turned to the arrival point, so that the
// arriving player sees the keys and the whole ring side by side.
struct ConsolePlace {
  engine::Vec3 position;
  float yaw;
};
ConsolePlace consolePlace(const GateWorldLayout& layout);
// How far a standing player's centre is above the ground under him.
inline constexpr float kStandingHeight = 0.81f;
// The ground, the sun, the gate with its sounds, travel and console, the start point "StartPoint" with
// the mobile player on it, and the control layer "UI". Returns the gate.
engine::SceneObject& gateWorld(engine::Scene& scene, const GateWorldLayout& layout);

}  // namespace scenes::kit
