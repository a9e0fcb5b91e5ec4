#pragma once

#include <map>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// A scene's sky and fog. Every scene starts from these defaults; its builder or components change them.
struct RenderSettings {
  Handle<Material> skyMaterial;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Vec4 fogColour{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStart = 0.0f;  // linear fog only
  float fogEnd = 300.0f;
  Vec4 ambientColour{0.2f, 0.2f, 0.2f, 1.0f};
};

// Keeps one RenderSettings per live scene, so a scene built in the background has its own while the
// current one still shows; a scene's settings go with it.
class RenderSystem : public EngineSystem {
 public:
  RenderSettings& settingsFor(const Scene& scene) { return settings_[&scene]; }
  void onSceneEnding(Engine& engine, Scene& scene) override;

 private:
  std::map<const Scene*, RenderSettings> settings_;
};

// The scene's settings, or null when no RenderSystem is installed.
RenderSettings* renderSettings(const Scene& scene);

}  // namespace engine
