/*
 * Assigns a default-constructed value over each of the five class-wide states, so timers and the
 * shared sight range return to zero too.
 */
#include "game/story/story_states.h"

#include "game/story/story_soldier.h"
#include "game/story/take_damage.h"
#include "game/story/wave_mission_state.h"

namespace game {

void resetStoryStates() {
  waveMission() = WaveMissionState{};
  TakeDamage::state() = PlayerHitPoints{};
  ShootingAiTut::shared() = SoldierShared{};
  ShootingAiTutSkelder::shared() = SoldierShared{};
  ShootingAiTutKorvash::shared() = SoldierShared{};
}

}  // namespace game
