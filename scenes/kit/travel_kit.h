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

namespace scenes {

void buildForestWorld(engine::Scene& scene);
void buildLavaWorld(engine::Scene& scene);
void buildSnowWorld(engine::Scene& scene);
void buildCaveWorld(engine::Scene& scene);
void buildDesertWorld(engine::Scene& scene);
void buildHuntWorld(engine::Scene& scene);
void buildHomeBase(engine::Scene& scene);
// The travel-video scene and the clip preview panel.
inline constexpr std::string_view kTravelVideoScene = "TravelVideo";
inline constexpr std::string_view kTravelPreviewScene = "TravelPreview";
void buildTravelVideo(engine::Scene& scene);
void buildTravelPreview(engine::Scene& scene);

// The destination worlds and the travel-video scene, replacing the shells.
void registerTravelScenes(engine::SceneRegistry& registry);
// The combat template's scenes ("WinScene", "LoseScene" and its practice level).
void registerTemplateScenes(engine::SceneRegistry& registry);
// The gun range of the parkour kit.
void registerPracticeRange(engine::SceneRegistry& registry);

}  // namespace scenes
