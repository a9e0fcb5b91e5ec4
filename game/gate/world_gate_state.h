#pragma once

#include <array>
#include <string>

#include "game/shared/refs.h"

namespace engine {
class AnimationPlayer;
class ParticleSystem;
}  // namespace engine

namespace game {

inline constexpr int kGlyphKeys = 38;
inline constexpr int kFullDial = 7;
inline constexpr int kChevronPairs = 7;
inline constexpr int kOpeningFrames = 15;
inline constexpr int kHorizonFrames = 28;
inline constexpr int kClosingFrames = 24;
// The opening, open and closing materials and the idle one: what the horizon loads by path.
inline constexpr int kHorizonMaterialLoads = kOpeningFrames + kHorizonFrames + kClosingFrames + 1;
inline constexpr int kDialogues = 8;
// Where every gate model's burst waits between bursts: this far below its ring (in the ring's own units), a
// second burst as far above it.
inline constexpr float kBurstRestY = -103.51f;
// The snow world's mission steps: the swarm is out (the keys are held), and every machine is gone.
inline constexpr int kSwarmPhase = 2;
inline constexpr int kSwarmGone = 3;

// The address being dialled, the console's keys, the ring and the chevrons. The 38 keys and the chevron
// pairs are arrays indexed as they are numbered: key N at [N] ([0] unused), Chevron<k>1 and Chevron<k>2 at
// Chevron[k][0] and Chevron[k][1], the press sound of the n-th glyph at Press[n].
struct DialPart {
  int AdressCount = 0;
  std::string TotalAdress;
  std::array<bool, kGlyphKeys + 1> Touch{};
  bool checktouch = false;  // a glyph was just entered; the gate gives its feedback and clears it
  bool AutoDial = false;    // an automatic dial runs: manual presses are ignored
  // Moves on at every reset and start: an automatic dial started before it is stale and stops.
  unsigned dialGeneration = 0;
  bool stoplock = false;  // the automatic dialer holds the ring while a chevron locks, where a gate listens
  bool CheckGateRorate = false;
  std::string difficulty;

  std::array<ObjectRef, kGlyphKeys + 1> Symbole{}, SymboleP{}, SymboleOpen{};
  std::array<float, kGlyphKeys + 1> SymboleZ{}, SymboleZOpen{};

  ObjectRef glyph;   // the ring "Ring.001"
  float ro = 0.0f;   // degrees turned in the current revolution
  float ro2 = 0.0f;  // the ring's angle

  std::array<std::array<ObjectRef, 2>, kChevronPairs> Chevron{};
  std::array<LightRef, kChevronPairs> ChevronLight{};  // gates whose chevrons are lamps lit by range
  MaterialRef NewRed, Normal;
  LightRef LightCenterKelpad;

  std::array<SoundRef, kFullDial + 1> Press{};
  SoundRef Startrotate, GateRotate, lockchevron, KelpadFail;
};

// Whether the gate is locked, opening, open or closing, and whether a reset is asked for. Anyone may
// read these; they change only through the named transitions below, so every way a gate moves from one
// phase to the next can be found by its name. The opening and the closing can run in the same frames.
class GateStatus {
 public:
  bool GateEnclenche() const { return GateEnclenche_; }        // the ring has locked on the seventh glyph
  bool openGate() const { return openGate_; }                  // the opening sequence runs
  bool GateOpen() const { return GateOpen_; }                  // the horizon is open and traversable
  bool ClosingGate() const { return ClosingGate_; }            // the closing sequence runs
  bool ResetKelpad() const { return ResetKelpad_; }            // the dial is to be cleared
  bool GateOpenWithIris() const { return GateOpenWithIris_; }  // opened behind a closed iris: no burst
  // Opening or open: the horizon's collider is wanted and a new dial must wait.
  bool horizonBusy() const { return openGate_ || GateOpen_; }

  void lockRing() { GateEnclenche_ = true; }
  void unlockRing() { GateEnclenche_ = false; }
  void beginOpening() { openGate_ = true; }
  void markOpeningBehindIris(bool behindIris) { GateOpenWithIris_ = behindIris; }
  void finishOpening() {
    openGate_ = false;
    GateOpen_ = true;
  }
  // An opening cut short closes too; the dial itself is cleared by the reset the closer asks for.
  void beginClosing() {
    openGate_ = false;
    GateOpen_ = false;
    ClosingGate_ = true;
  }
  void finishClosing() {
    ClosingGate_ = false;
    GateOpenWithIris_ = false;
  }
  // A closing asked for while the horizon still counts as open until the closing's first frame.
  void requestClosing() { ClosingGate_ = true; }
  // The horizon stops being traversable; an opening or a closing that runs goes on (the space gate).
  void shutHorizon() { GateOpen_ = false; }
  void requestReset() { ResetKelpad_ = true; }
  // As a reset or a start step leaves the gate: nothing locked, opening, open or asked for; a closing
  // runs on.
  void settle() {
    openGate_ = false;
    GateOpen_ = false;
    GateEnclenche_ = false;
    ResetKelpad_ = false;
  }

 private:
  bool GateEnclenche_ = false;
  bool openGate_ = false;
  bool GateOpen_ = false;
  bool ClosingGate_ = false;
  bool ResetKelpad_ = false;
  bool GateOpenWithIris_ = false;
};

// The event horizon: the burst, the three material sequences with their counters, lights and sounds.
// Opening<k> at Opening[k], Horizon<k> at Horizon[k] ([0] unused), Closing<k> at Closing[k].
struct HorizonPart {
  bool vortex = false;  // the burst has reached full size
  float AuMax = 0.0f;   // seconds the burst has held full size
  float delta = 0.0f;   // the accumulator the sequences share
  int VortexMatOpening = 0;
  int VortexMatOpen = 0;
  int VortexMatClosing = 0;
  int VortexMat = 0;  // the one counter of gates whose three sequences share it
  bool Sens = false;  // the open horizon runs back down
  float TimerSouffle = 0.0f;
  float TimerGateOpen = 0.0f;  // seconds open, where a gate closes itself

  ObjectRef cube;   // the burst "Vortex0"
  ObjectRef cube1;  // a second burst that follows the first, where a gate has one
  RendererRef Cylinder;
  MaterialRef None;
  std::array<MaterialRef, kOpeningFrames> Opening{};
  std::array<MaterialRef, kHorizonFrames + 1> Horizon{};
  std::array<MaterialRef, kClosingFrames> Closing{};
  LightRef BlueLight, GreyLight;
  SoundRef OpenGate, CloseGate, VortexLoop;
};

// Which gate style stands and the objects the style switch swaps.
struct StylePart {
  std::string GateInPlace;
  std::string GateSelected;
  ObjectRef Gate1, Gate2, Kelpad1, Reglages;
  int TessanCommandButtonSelected = 0;
};

// The options panel with its pages and tutorial, and the buttons the start step binds.
struct PanelsPart {
  ObjectRef Options, Tutorial, OrvelOption, TessanOption;
  bool OptionShow = false;  // set while the panel is hidden: the next toggle opens it
  bool TutorialShow = false;
  int PanelOptionNumber = 0;
  int PanelOptionNumberTuto = 0;
  std::string AlreadyTutorialShow, CloseTutorial;
  ObjectRef FlecheGauche, FlecheDroite, FlecheDroiteTuto;
  ButtonRef BFlecheGauche, BFlecheDroite, BFlecheDroiteTuto;
  ObjectRef ImageButtonQuit, ImageButtonQuit2, ImageButtonQuitTuto, ImageButtonReglage, ImageResetPosition;
  ButtonRef ButtonQuit, ButtonQuit2, ButtonQuitTuto, ButtonReglage, ButtonResetPosition;
  ObjectRef ImageOrus;
  ButtonRef ButtonOrus;
};

// The worlds found so far, their entries in the address book, and the power modules.
struct DiscoveryPart {
  std::string planetEgypt, planetForest, planetLave, planetSnow, planetCave, planetHunt, planetDesert,
      planetEarth;
  // This world's module taken ("Find") or not ("NotFind"): its own Find<World>Vexcore, under its stored key.
  std::string FindWorldVexcore;
  std::string Success2Vexcore;  // "Yes" once the second style's unlock has been shown
  ObjectRef SymboleEgypt, SymboleForest, SymboleLave, SymboleSnow, SymboleCave, SymboleHunt, SymboleDesert,
      SymboleEarth;
  TextRef UnkonwSymboleLave, UnkonwSymboleSnow, UnkonwSymboleCave, UnkonwSymboleHunt, UnkonwSymboleDesert,
      UnkonwSymboleEarth, UnkonwPlanetEarth;
};

// Dialogues, missions and the banners they write. Dialogue<n>inprogress is DialogueInProgress[n].
struct StoryPart {
  int Story1Step = 0;     // the home world's wave mission
  int story2Step = 0;     // the snow world's mission
  std::string FirstTime;  // the home base's intro story
  float Timer1Scenario = 0.0f;
  std::array<bool, kDialogues + 1> DialogueInProgress{};
  ObjectRef Dialogue, NewDialogue;
  TextRef NewMirekDialogue;
  ButtonRef ButtonContinueDialogue;
  ObjectRef Pyrmoth, VerticalIconExclamationMark3D;
  bool PyrmothDescend = false;
  std::string StoryMirekFinish, StoryQuenbyFinish;
  AnimatorRef Objectif, Quote, SuccessTextAnimation;
  TextRef ObjectifTitle, ObjectifText, SuccessText;
  bool Alreadyobjectif = false;
  bool Invisible = false;
  bool ReallyInvisible = false;
  SoundRef ring_transporter, glimskiffcloak2;

  // The snow world's mission: its story character, and the bomber that crashes in view of the follow
  // camera, with its smoke and fire, its crash clip and sound, and the crash view's clock.
  ObjectRef QuenbyOK, Drevan;
  TextRef QuenbyDialogue;
  engine::Handle<engine::AnimationPlayer> DrevanCrash;
  engine::Handle<engine::ParticleSystem> DrevanFumee1, DrevanFumee2;
  SoundRef CrashShip;
  float TimerDrevanCrash = 0.0f;  // seconds
  bool BoolDrevanCrask = false;   // the crash view's clock runs
};

// The home world's gate ship and its seat.
struct ShipPart {
  ObjectRef PorteSkarvel, Component25_1, ViewPivot;
  ButtonRef ButtonPorteSkarvel;
  std::string acoterdelachaiseSkarvel;
  std::string FromSkarvel;
  std::string AlreadySkarvelStart;
  SoundRef SkarvelStartUp, SkarvelDoors;
};

// The world around the gate: the player with his arrival and departure, the cameras, the music.
struct WorldPart {
  ObjectRef Player;
  RigidbodyRef PlayerRigid;
  CameraRef FirstCamera, SecondCamera, ThridCamera, FollowCamera;
  // "true" from an arrival through the gate until the player has walked clear of it, else "false".
  std::string Invortex;
  bool esplay = false;  // the travel video plays
  SoundRef BruitTraversee;
  SoundRef Music1, Music2, Music3, Music5;
};

// The blackboard of one first-style gate world: what its gate manager and every companion of the world
// read and write. One per world, living as long as the program (it keeps its values across scene loads;
// references into a scene that has been left read empty). The field names are the ones the whole game
// uses for these values, grouped by concern.
struct WorldGateState {
  DialPart dial;
  GateStatus status;
  HorizonPart horizon;
  StylePart style;
  PanelsPart panels;
  DiscoveryPart discovery;
  StoryPart story;
  ShipPart ship;
  WorldPart world;
};

}  // namespace game
