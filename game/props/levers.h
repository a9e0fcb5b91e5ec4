#pragma once

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

// Hands over to the first level as soon as it starts, and goes along with it.
class GameManager : public engine::ComponentOf<GameManager> {
 public:
  void onStart() override;
};

// A lever that raises a statue: the player must see it and release E, or tap it. Once. The prompt shows
// while he stands near it as well.
class LeverLogic : public engine::ComponentOf<LeverLogic> {
 public:
  engine::Handle<engine::Animator> StatueAnimatorToEnable;
  engine::Handle<engine::Animator> LeverAnimator;
  engine::Handle<engine::SceneObject> Player;
  float Distance = 3.0f;
  engine::Handle<engine::SceneObject> PopUp;  // its renderer shows the prompt
  bool canActivate = false;
  bool finish = false;

  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onLateFrame() override;

  void OnBecameVisible();
  void OnBecameInvisible();
  void Activate();
  void Show();
  void Hide();

 private:
  // True while some enabled camera has the lever in front of it and inside its view.
  bool seenByACamera() const;
  // A press this frame lands on the lever or on a part of it.
  bool tappedOn() const;
  bool m_Visible = false;
};

// Spikes that drop from the ceiling the first time the player passes under them.
class SpikesCeiling : public engine::ComponentOf<SpikesCeiling> {
 public:
  engine::Handle<engine::Animator> SpikesCeilingAnimator;
  bool On = true;

  void onTriggerEnter(engine::Collider& other) override;
};

// A sarcophagus whose lid opens the first time anything touches its trigger.
class SarcophagusTrigger : public engine::ComponentOf<SarcophagusTrigger> {
 public:
  engine::Handle<engine::Animator> Sarcophagus;
  bool canOpen = true;

  void onTriggerEnter(engine::Collider& other) override;
};

class DayNight_Manager : public engine::ComponentOf<DayNight_Manager> {
 public:
  engine::Handle<engine::Material> daySkybox;
  engine::Handle<engine::Material> nightSkybox;
  engine::Handle<engine::SceneObject> day;
  engine::Handle<engine::SceneObject> night;

  void SwitchToDay();
  void SwitchToNight();
};

// Tapping the lever swaps day and night.
class DayNightLever : public engine::ComponentOf<DayNightLever> {
 public:
  engine::Handle<DayNight_Manager> manager;
  bool isDay = false;

  void onFrame() override;
  void OnMouseDown();
};

inline constexpr const char* kActivateLeverTrigger = "ActivateLever";
inline constexpr const char* kActivateStatueTrigger = "ActivateStatue";
inline constexpr const char* kSpikesEnableTrigger = "Enable";
inline constexpr const char* kSarcophagusOpenParameter = "Open";
inline constexpr float kOneShotPropLinger = 10.0f;  // seconds before a used prop's trigger goes
inline constexpr int kFirstLevelBuildIndex = 1;

}  // namespace game
