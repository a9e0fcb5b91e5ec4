#pragma once

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace game {

enum class FadeState { FadeDark, FadeBright };

// A zone that darkens the sky, the sun and the fog while the player is inside and brightens them again
// on the way out. Each fade starts from whatever the values are now, so turning back midway is smooth.
class AtmoXfade : public engine::ComponentOf<AtmoXfade> {
 public:
  engine::Handle<engine::Material> skyMat;
  engine::Vec4 skyBright{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Vec4 skyDark{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<engine::Light> dirLight;
  engine::Vec4 lightBright{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Vec4 lightDark{0.0f, 0.0f, 0.0f, 1.0f};
  float minLightIntensity = 0.2f;
  float maxLightIntensity = 0.85f;
  float curIntensity = 0.0f;
  bool useRenderFog = true;
  engine::Vec4 fogBright{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Vec4 fogDark{0.0f, 0.0f, 0.0f, 1.0f};
  float minFog = 0.004f;
  float maxFog = 0.02f;
  FadeState fadeState = FadeState::FadeBright;
  float fadeTime = 80.0f;  // seconds for t to run from 0 to 1

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine fade(FadeState direction);
  void fadeStep(FadeState direction, float t);
};

// A sign that always faces the way the player's camera faces.
class LookAtCam : public engine::ComponentOf<LookAtCam> {
 public:
  engine::Handle<engine::SceneObject> cam;

  void onStart() override;
  void onFrame() override;
};

// A short-lived flash; the player's own one rides on the attack point until it goes a second later.
class Destroy : public engine::ComponentOf<Destroy> {
 public:
  engine::Handle<engine::SceneObject> attackPos;
  bool IsPlayerFlash = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void Destroyy();
};

// A map view: a tap on the map camera's part of the screen sends the agent to the spot under it.
class MoveAiAgent : public engine::ComponentOf<MoveAiAgent> {
 public:
  engine::Handle<engine::Camera> mapCam;
  engine::Handle<engine::NavAgent> agent;

  void onFrame() override;
};

inline constexpr const char* kSkyTint = "_Tint";
inline constexpr const char* kPlayerCameraName = "PlayerCamera";
inline constexpr const char* kAttackPointName = "AttackPointtt";
inline constexpr float kFlashLifetime = 1.0f;

}  // namespace game
