#pragma once

#include "engine/scene/component.h"
#include "engine/video/video_player.h"
#include "game/gate/world_gate_state.h"
#include "game/travel/travel_video.h"

namespace game {

// The trip home from the space level, on the trigger volume of the space gate's horizon. Every visit
// marks the level as where the game is and picks a travel clip; anything touching the horizon sends the
// level's radar dark for the rest of the visit; the player's ship going into the open horizon leaves
// the flight HUD behind, is held still while the clip plays, and lands on the home world after the
// clip's length and a second, or two presses of the skip button. Its creation step is the gate's.
class TriggerSpace : public engine::ComponentOf<TriggerSpace> {
 public:
  // Class-wide: the player's ship, looked up on every frame.
  static ObjectRef& Player();

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onFrame() override;

  void SkipVideoOnButton();

  // Set in the scene.
  engine::Handle<engine::VideoPlayer> Video;
  TravelClipSet clips;

  int NewTravel = 0;
  double lenghtvideo = 0.0;
  float timer = 0.0f;
  int skipvideo = 0;
  float px = 0.0f, py = 0.0f, pz = 0.0f;  // the ship's local position when it went in

 private:
  void findHud();
};

}  // namespace game
