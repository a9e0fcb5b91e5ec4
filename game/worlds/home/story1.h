#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/gate/world_gate_state.h"
#include "game/story/wave_mission_state.h"

namespace game {

// The home world's wave mission: once the story character's fifth dialogue (or StartScenario1) has set
// the mothership descending, it lands, four waves of three soldiers follow (the fourth through the gate,
// which the mission opens and closes by itself), and when every soldier is dead the ship climbs away and
// the banner sends the player back to the story character. It runs the home world's gate creation step
// as its own and works on the home world's gate state and the wave mission's state.
class Story1 : public engine::ComponentOf<Story1> {
 public:
  struct prefabs {
    ObjectRef KorvashPrefab;  // the soldier template; its root carries a ShootingAiTut
  };
  struct spawnpoints {
    ObjectRef KorvashSpawnPoint;
  };

  static WaveMissionState& mission() { return waveMission(); }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // A button's way into the mission: the ship descends; unlike the fifth dialogue it leaves the marker
  // and the banner alone.
  void StartScenario1();

  engine::Routine NewWaveStart();   // the pause before a wave
  engine::Routine NewWaveStart1();  // the fourth wave's gate sequence
  engine::Routine NewWaveStart2();  // the hand-over to the story character
  engine::Routine FelicitationShow();

  prefabs Prefabs;
  spawnpoints Spawnpoints;   // waves 1 to 3
  spawnpoints Spawnpoints2;  // wave 4, at the gate

 private:
  void showWaves();
  void departure();
  void descent();
  void spawn();
  void gateBlock();
};

}  // namespace game
