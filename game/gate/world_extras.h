#pragma once

#include <array>
#include <string>

#include "game/gate/world_gate_state.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace game {

using ParticlesRef = engine::Handle<engine::ParticleSystem>;
using SpriteRef = engine::Handle<engine::Sprite>;

// The home base's iris, beside its gate state: the shield that closes in front of the horizon.
struct IrisState {
  std::string IrisStatus;         // one of the flags::kIris... words
  bool CloseIrisAtStart = false;  // the one closing after an arrival has been started
  ObjectRef Iris;                 // its collider blocks the horizon while the iris is closed or closing
  SoundRef IrisOpen, IrisClose;
};
IrisState& irisState();

// What else only the home base has beside its gate state: the air blasts and lock sounds of its dial,
// its alarm and music, the intro story's hologram, portrait and sounds, and the iris button. Arrays are
// indexed as the things are numbered ([0] unused).
struct HomeBaseExtras {
  std::array<ParticlesRef, 5> AirGate{};  // AirGate1 .. AirGate4, round the gate while it is dialled
  std::array<SoundRef, kFullDial + 1> ChevronLocked{};  // Chevron1Locked .. Chevron7Locked
  SoundRef Alarm, Music4, Music7;
  ObjectRef PrefabZorvath, PrefabZorvathTransparant;  // the villain's hologram and its unused twin
  ObjectRef ImagePortrait;                            // the speaker's frame beside the dialogue
  SpriteRef CadreCallory, CadreZorvath;
  SoundRef UlmariHologram, Backsoundhologram, Zorvath;
  bool DeInvisible = false;                // asks the hologram's fader to fade it out
  TextRef MirekDialogue, CalloryDialogue;  // the label the story types into, as NewMirekDialogue
  ObjectRef Canvas, Panel1, Panel2;
  ObjectRef ImageButtonIris;
  ButtonRef ButtonIris;
};
HomeBaseExtras& homeBaseExtras();

}  // namespace game
