#pragma once

#include <array>
#include <string>

#include "game/core/world_table.h"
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

// What a world's gate-style switch keeps beside its gate state. The phase `Transit` is never set afresh
// at a scene's start, so a world entered again in the same run starts in the phase it was left in.
struct StyleSwitchState {
  LightRef LightGateTeleport, LightkelpadTeleport;
  SoundRef UlmariSound;
  SpriteRef LogoHaldor, LogoPHAREL;
  ObjectRef ImageSelectGate, ImageSelectGate2;
  ButtonRef ButtonSelectGate, ButtonSelectGate2;
  std::string Transit;  // empty until the first switch of the run, then one of flags::kTransit...
};
StyleSwitchState& styleSwitchState(World world);

// What a world's power-module pickup keeps beside its gate state: the module's zone, the HUD's two
// module icons, the count over all worlds, the icons' and the second style's pictures, its button's
// image and the padlock over it.
struct ModulePickupState {
  ObjectRef Vexcoreone, Vexcore1, Vexcore2;
  int FindVexcore = 0;
  SpriteRef VexcoreOn, VexcoreOFF, LogoPHAREL, LogoPHARELOff;
  ObjectRef ImageSelectGate2, Canedas;
};
ModulePickupState& modulePickupState(World world);

// What only the space level keeps beside its gate state (`gateState(World::Space)`, whose dial, status,
// horizon, story and world parts hold the rest: the count and the 36 glyph flags, the three gate flags,
// the burst and sequence fields, the cloak request and state, the banner, the travel video's flag and
// the music). The space gate has 36 glyph meshes, nine chevron pairs and sequences of its own lengths.
// Arrays are indexed as the things are numbered: Button<n> at Button[n] ([0] unused), Chevron<k>1 and
// Chevron<k>2 at Chevron[k][0] and [1], Opening<k>, Closing<k> at [k], Horizon<k> at Horizon[k].
struct SpaceLevelExtras {
  static constexpr int kGlyphs = 36;
  static constexpr int kChevronPairs = 9;
  static constexpr int kOpeningFrames = 14;  // Opening0 .. Opening13
  static constexpr int kClosingFrames = 25;  // Closing0 .. Closing24
  static constexpr int kHorizonFrames = 28;  // Horizon1 .. Horizon28

  bool Sequenceengaged = false;  // the automatic dial was started and its gate has not closed since
  bool NewPyrmoth = false;       // the first enemy capital ship is not active
  bool OneTime = false;          // the reinforcements were started in this visit
  bool CanInvisible = false;     // the cloak energy is above 0
  bool Invortex = false;         // the player entered the open horizon; nothing in the level clears it
  std::string SkarvelDeath;      // copy of the stored "SkarvelDeath"
  // The visit (its scene's load time) whose start found the first capital ship: only then does its
  // absence call the reinforcements, also once it is destroyed or a later start no longer finds it.
  double PyrmothVisit = -1.0;

  std::array<ObjectRef, kGlyphs + 1> Button{};
  std::array<std::array<ObjectRef, 2>, kChevronPairs> Chevron{};
  ObjectRef PlayerVehicle, Pyrmoth, Pyrmoth1, Pyrmoth2, KorvashPrefab, KorvashPrefab2, KorvashPrefab3;
  // The flight HUD that leaves the screen when the ship enters the horizon.
  ObjectRef PrimaryFireButton, FlightControlStickBg, RollButtons, SecondaryFireButton, ThrottleSlider,
      CameraButton, Health, HUDCursorTrue, Reticle, AutoDialButton, InvisibleButton;
  SoundRef ChevronMerovan, SkarvelLoop, HyperWindow;
  std::array<MaterialRef, kOpeningFrames> Opening{};
  std::array<MaterialRef, kClosingFrames> Closing{};
  std::array<MaterialRef, kHorizonFrames + 1> Horizon{};
  MaterialRef Auto26, White, Normal;
  SpriteRef Ouvert, Ferme;
};
SpaceLevelExtras& spaceLevelExtras();

}  // namespace game
