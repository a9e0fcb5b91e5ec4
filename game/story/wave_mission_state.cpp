/*
 * Holds the one mission state and finds posts by name: kPostNames and DevantPorte share an index,
 * so "DevantPorte11" at index 1 gives DevantPorte[1].
 */
#include "game/story/wave_mission_state.h"

#include <string>

namespace game {

ObjectRef WaveMissionState::post(std::string_view name) const {
  for (std::size_t i = 0; i < kPostNames.size(); ++i) {
    if (kPostNames[i] == name) return DevantPorte[i];
  }
  return ObjectRef::missing("object \"" + std::string(name) + "\"");
}

WaveMissionState& waveMission() {
  static WaveMissionState mission;
  return mission;
}

}  // namespace game
