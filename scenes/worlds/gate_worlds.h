#pragma once

#include <string_view>

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

// The gate worlds a trip leads to, and the scenes a trip passes through.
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

// The destination worlds and the travel-video scenes, replacing the shells.
void registerTravelScenes(engine::SceneRegistry& registry);

}  // namespace scenes
