#pragma once

#include <array>
#include <string_view>

#include "game/gate/world_gate_state.h"

namespace game {

inline constexpr int kWaves = 4;
inline constexpr int kSoldiersPerWave = 3;
inline constexpr int kWaveSoldiers = kWaves * kSoldiersPerWave;

// One soldier of the mission, numbered by the count of soldiers spawned before it: the post it holds,
// the object it faces there, and whether it comes through the gate.
struct WaveSoldier {
  int wave;
  std::string_view post;
  std::string_view faces;
  bool throughGate;
};

// The fourth wave faces where the third does, and its second post is spelt with three ones.
inline constexpr std::array<WaveSoldier, kWaveSoldiers> kWaveTable = {{
    {1, "DevantPorte1", "DevantPorte11", false},
    {1, "DevantPorte2", "DevantPorte21", false},
    {1, "DevantPorte3", "DevantPorte31", false},
    {2, "DevantPorte4", "DevantPorte41", false},
    {2, "DevantPorte5", "DevantPorte51", false},
    {2, "DevantPorte6", "DevantPorte61", false},
    {3, "DevantPorte7", "DevantPorte71", false},
    {3, "DevantPorte8", "DevantPorte81", false},
    {3, "DevantPorte9", "DevantPorte91", false},
    {4, "DevantPorte10", "DevantPorte71", true},
    {4, "DevantPorte111", "DevantPorte81", true},
    {4, "DevantPorte12", "DevantPorte91", true},
}};

// The post and look-at objects, in the order the mission's start step finds them.
inline constexpr std::array<std::string_view, 21> kPostNames = {
    "DevantPorte1",  "DevantPorte11",  "DevantPorte21", "DevantPorte31", "DevantPorte41", "DevantPorte51",
    "DevantPorte61", "DevantPorte71",  "DevantPorte81", "DevantPorte91", "DevantPorte2",  "DevantPorte3",
    "DevantPorte4",  "DevantPorte5",   "DevantPorte6",  "DevantPorte7",  "DevantPorte8",  "DevantPorte9",
    "DevantPorte10", "DevantPorte111", "DevantPorte12"};

// What the wave mission and its soldiers share: the waves' counters and flags, the shared sight range,
// the posts and the wave panel. It lives as long as the program; the mission's start step sets most of
// it afresh at every load of the home world, but the shared sight range only ever grows.
struct WaveMissionState {
  bool KorvashAppear = false;  // a wave is being spawned, one soldier a frame
  int KorvashWave = 0;
  int KorvashNumber = 0;  // soldiers spawned so far
  int KorvashTotal = 0;   // soldiers alive
  int MaxWave = kWaves;
  bool Endwave = false;           // all twelve are out
  bool ShowFelicitation = false;  // the end banner has been started
  bool ManageGate = false;        // the fourth wave's gate sequence is asked for
  bool GateStep1 = false;         // and has started
  bool EndManageGate = false;     // the fourth wave may come through
  float GlobalSightRange = 0.0f;  // added to every counted soldier's sight; never lowered

  std::array<ObjectRef, kPostNames.size()> DevantPorte{};  // in kPostNames order
  SoundRef lockchevron;
  TextRef WaveNumberText;
  ButtonRef WaveButton;
  SoundRef ShipLanding;

  // The post or look-at object of that name, or an empty handle for a name that is none of them.
  ObjectRef post(std::string_view name) const;
};

WaveMissionState& waveMission();

}  // namespace game
