#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/shared/shader_names.h"

namespace game {

enum class eColor { Red, Yellow, Green, Blue };

// A control-room lamp: glows in its colour while on.
class ButtonLamp : public engine::ComponentOf<ButtonLamp> {
 public:
  bool on = false;
  engine::Handle<engine::SceneObject> lamp;
  eColor lightColor = eColor::Red;

  void onStart() override;
  void onFrame() override;

  static engine::Vec4 emissionOf(bool on, eColor colour);

 private:
  engine::Handle<engine::Renderer> rend;
};

// Flickers its lamps: each one on or off at random every interval seconds, from startTime on.
class ControlAnimateLights : public engine::ComponentOf<ControlAnimateLights> {
 public:
  std::vector<engine::Handle<ButtonLamp>> controls;
  float interval = 1.0f;
  float startTime = 1.0f;
  int result = 0;

  void onStart() override;
  void Run();
};

// A screen showing one tile of a 4 x 4 sheet while on.
class Monitor : public engine::ComponentOf<Monitor> {
 public:
  int screenImage = 0;
  bool on = false;
  engine::Handle<engine::SceneObject> screen;

  void onStart() override;
  void onFrame() override;

  static engine::Vec2 tileOffset(bool on, int screenImage);

 private:
  engine::Handle<engine::Renderer> rend;
};

// A door the player walks into: it fades out and, a second later, loads the scene of level_id. Once.
class Door_SceneChange : public engine::ComponentOf<Door_SceneChange> {
 public:
  engine::Handle<engine::Animator> _animator;
  int level_id = 0;
  bool canFade = true;

  void onTriggerEnter(engine::Collider& other) override;
};

// A spike pit: a red flash, and the player is back at the spawn point. Every time.
class SpikesDeath : public engine::ComponentOf<SpikesDeath> {
 public:
  engine::Handle<engine::Animator> FadeRed;
  engine::Handle<engine::SceneObject> Spawn;

  void onTriggerEnter(engine::Collider& other) override;
};

// In a frame where the primary pointer went down, the object that the main camera's ray through where
// the player points (a finger where it touches, a locked mouse through the crosshair) hits first; null
// in any other frame, without a camera, or when the ray meets nothing.
engine::SceneObject* objectPressed(const engine::Component& from,
                                   engine::TriggerHits triggers = engine::TriggerHits::Default);

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kFadeTrigger = "Fade";
inline constexpr const char* kEmissionColor = kEmissionColorProperty;
inline constexpr const char* kMainTexOffset = "_MainTex_Offset";
inline constexpr float kDoorLoadDelay = 1.0f;

}  // namespace game
