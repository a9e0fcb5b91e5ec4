#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/world/held_subscription.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace game::zeltra {

class GameAgent;
class Vehicle;

using OnRumbleEventHandler = Event<float>;  // the frame's shake level

// A straight line from `from` at 0 to `to` at 1.
Curve straightCurve(float from, float to);

// One timed source of shake: an explosion, a warp.
struct Rumble {
  bool distanceBased = false;  // falls off with the distance from the listener
  engine::Vec3 position{0.0f};
  float maxLevel = 0.0f;
  float duration = 0.0f;   // seconds; callers give more than 0
  Curve rumbleCurve;       // strength over the rumble's normalised time
  float startTime = 0.0f;  // game clock at creation

  Rumble(bool distanceBased, engine::Vec3 position, float maxLevel, float duration, Curve rumbleCurve,
         float startTime);
};

// Works out one shake level a frame from the timed rumbles and the strongest single-frame contribution,
// and hands it to every listener (the shakers). Levels combine by maximum, never by sum.
class RumbleManager : public engine::ComponentOf<RumbleManager> {
 public:
  static constexpr float kMinBroadcastLevel = 0.00001f;

  engine::Handle<engine::SceneObject> listener;  // distances are measured from here
  float maxEffectDistance = 1000.0f;
  Curve rumbleDistanceFalloff = straightCurve(1.0f, 0.0f);  // strength over distance / maxEffectDistance
  OnRumbleEventHandler onRumble;

  static RumbleManager* Instance() { return instance_.get(); }
  float CurrentLevel() const { return currentLevel; }
  const std::vector<Rumble>& Rumbles() const { return rumbles; }

  void onCreate() override;
  void onFrame() override;

  void AddRumble(bool distanceBased, engine::Vec3 position, float maxLevel, float duration,
                 Curve rumbleCurve);
  // Contributions within one frame combine by maximum.
  void AddSingleFrameRumble(float singleFrameRumbleLevel);
  void SetListener(engine::SceneObject* newListener);

 protected:
  std::vector<Rumble> rumbles;
  float currentLevel = 0.0f;
  float currentSingleFrameRumbleStrength = 0.0f;

 private:
  float levelOf(const Rumble& rumble, float elapsed) const;

  inline static SceneWideInstance<RumbleManager> instance_;
};

// A rumble manager that listens from wherever the player's pilot is: the vehicle it enters becomes the
// listener.
class TamrikRumbleManager : public engine::ComponentOf<TamrikRumbleManager, RumbleManager> {
 public:
  engine::Handle<GameAgent> listenerGameAgent;
  bool setFirstPlayerAsListener = true;

  GameAgent* ListenerGameAgent() const { return listenerGameAgent.get(); }

  void onCreate() override;
  using RumbleManager::SetListener;
  void SetListener(GameAgent* agent);
  virtual void SetListener(Vehicle* listenerVehicle);

 private:
  HeldSubscription<GameAgent, Vehicle*> enteredVehicle_{&GameAgent::onEnteredVehicle};
};

}  // namespace game::zeltra
