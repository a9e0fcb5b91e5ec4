#pragma once

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace game {

inline constexpr int kGlyphKeys = 38;
inline constexpr int kChevronPairs = 7;
inline constexpr int kOpeningFrames = 15;
inline constexpr int kHorizonFrames = 28;
inline constexpr int kClosingFrames = 24;

using ObjectRef = engine::Handle<engine::SceneObject>;
using SoundRef = engine::Handle<engine::SoundSource>;
using LightRef = engine::Handle<engine::Light>;
using MaterialRef = engine::Handle<engine::Material>;
using TextRef = engine::Handle<engine::TextLabel>;
using ButtonRef = engine::Handle<engine::Button>;

// The blackboard of one first-style gate world: the dial, the gate's flags and counters, the style,
// the planet flags and every object, sound, light and material the gate and its companions use. One
// instance per gate-manager class, living as long as the program (it keeps its values across scene
// loads; references into a scene that has been left simply read empty). Field names are the ones the
// whole game uses for these values; the 38 keys, the chevron pairs and the numbered materials are
// arrays indexed as they are numbered (key N at [N], Opening<k> at [k], Horizon<k> at [k]).
struct WorldGateState {
  // Dial input.
  int AdressCount = 0;
  std::string TotalAdress;
  std::array<bool, kGlyphKeys + 1> Touch{};  // Touch[N] for key N; [0] unused
  bool checktouch = false;
  bool AutoDial = false;
  bool ResetKelpad = false;
  ObjectRef glyph;  // the ring "Ring.001"

  // Gate status and sequence counters.
  bool GateEnclenche = false;
  bool openGate = false;
  bool GateOpen = false;
  bool ClosingGate = false;
  bool CheckGateRorate = false;
  bool vortex = false;
  float AuMax = 0.0f;
  float delta = 0.0f;
  int VortexMatOpening = 0;
  int VortexMatOpen = 0;
  int VortexMatClosing = 0;
  int VortexMat = 0;  // the one counter of managers that share it between the three sequences
  bool Sens = false;
  float TimerSouffle = 0.0f;
  float ro = 0.0f;
  float ro2 = 0.0f;
  bool esplay = false;
  std::string Invortex;
  std::string difficulty;
  int Story1Step = 0;

  // Gate style.
  std::string GateInPlace;
  std::string GateSelected;
  ObjectRef Gate1, Gate2, Kelpad1, Reglages;
  ObjectRef OrvelOption, TessanOption;
  int TessanCommandButtonSelected = 0;
  LightRef BlueLight, GreyLight;

  // Discovery and modules.
  std::string planetEgypt, planetForest, planetLave, planetSnow, planetCave, planetHunt, planetDesert, planetEarth;
  std::string FindEgyptVexcore, Success2Vexcore;
  ObjectRef SymboleEgypt, SymboleForest, SymboleLave, SymboleSnow, SymboleCave, SymboleHunt, SymboleDesert,
      SymboleEarth;
  TextRef UnkonwSymboleLave, UnkonwSymboleSnow, UnkonwSymboleCave, UnkonwSymboleHunt, UnkonwSymboleDesert,
      UnkonwSymboleEarth, UnkonwPlanetEarth;

  // Console keys: Symbole[N] at rest, SymboleP[N] its press pad, SymboleOpen[N] its lit twin, and their depths.
  std::array<ObjectRef, kGlyphKeys + 1> Symbole{}, SymboleP{}, SymboleOpen{};
  std::array<float, kGlyphKeys + 1> SymboleZ{}, SymboleZOpen{};

  // Chevrons: Chevron[k][0] and Chevron[k][1] are the pair lit for glyph k + 1 (Chevron01, Chevron02, ...).
  std::array<std::array<ObjectRef, 2>, kChevronPairs> Chevron{};
  MaterialRef NewRed, Normal;
  std::array<LightRef, kChevronPairs> ChevronLight{};  // gates whose chevrons are lamps lit by range
  LightRef LightCenterKelpad;

  // Horizon and burst.
  ObjectRef cube;
  ObjectRef cube1;  // a second burst that follows the first, where a gate has one
  engine::Handle<engine::Renderer> Cylinder;
  MaterialRef None;
  std::array<MaterialRef, kOpeningFrames> Opening{};
  std::array<MaterialRef, kHorizonFrames + 1> Horizon{};  // Horizon[1] .. Horizon[28]
  std::array<MaterialRef, kClosingFrames> Closing{};

  // Sounds.
  std::array<SoundRef, 8> Press{};  // Press[1] .. Press[7]
  SoundRef Startrotate, GateRotate, lockchevron, KelpadFail, OpenGate, CloseGate, VortexLoop, BruitTraversee;
  SoundRef Music1, Music2, Music3, Music5, ring_transporter, SkarvelStartUp, SkarvelDoors, glimskiffcloak2;

  // Player, cameras, panels and buttons.
  ObjectRef Player;
  engine::Handle<engine::Rigidbody> PlayerRigid;
  engine::Handle<engine::Camera> FirstCamera, SecondCamera, ThridCamera;
  ObjectRef Options, Tutorial;
  bool OptionShow = false;
  bool TutorialShow = false;
  int PanelOptionNumber = 0;
  int PanelOptionNumberTuto = 0;
  ObjectRef FlecheGauche, FlecheDroite, FlecheDroiteTuto;
  ButtonRef BFlecheGauche, BFlecheDroite, BFlecheDroiteTuto;
  ObjectRef ImageButtonQuit, ImageButtonQuit2, ImageButtonQuitTuto, ImageButtonReglage, ImageResetPosition;
  ButtonRef ButtonQuit, ButtonQuit2, ButtonQuitTuto, ButtonReglage, ButtonResetPosition;
  ObjectRef ImageOrus;
  ButtonRef ButtonOrus, ButtonContinueDialogue;

  // Objectives and messages.
  engine::Handle<engine::Animator> Objectif, Quote, SuccessTextAnimation;
  TextRef ObjectifTitle, ObjectifText, SuccessText;
  bool Alreadyobjectif = false;

  // Home-world story and dialogue.
  std::array<bool, 9> DialogueInProgress{};  // Dialogue1inprogress .. Dialogue8inprogress at [1] .. [8]
  ObjectRef Dialogue, NewDialogue;
  TextRef NewMirekDialogue;
  ObjectRef Pyrmoth, VerticalIconExclamationMark3D;
  bool PyrmothDescend = false;
  std::string StoryMirekFinish, StoryQuenbyFinish, AlreadyTutorialShow, CloseTutorial;
  bool Invisible = false;
  bool ReallyInvisible = false;

  // Gate ship.
  ObjectRef PorteSkarvel, Component25_1, ViewPivot;
  ButtonRef ButtonPorteSkarvel;
  std::string acoterdelachaiseSkarvel;
  std::string FromSkarvel;
  std::string AlreadySkarvelStart;
};

}  // namespace game
