#include "game/worlds/home/manage_wayring.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr const char* kLitLamp = "Materials\\Other\\Wayring_Lock_L2";
constexpr const char* kUnlitLamp = "Materials\\Other\\Wayring_Lock_L_Red";
constexpr float kDialogueAway = 2000.0f;
}  // namespace

WorldGateState& ManageWayring::state() {
  return gateState(World::HomeWorld);
}

FirstStyleGate ManageWayring::gate() { return FirstStyleGate(*this, state(), kHomeWorldGate, *this); }

void ManageWayring::onCreate() {
  WorldGateState& s = state();
  engine::SettingsStore& store = settings();
  const engine::Scene& sc = scene();
  s.world.FirstCamera = componentNamed<engine::Camera>(sc, "MainCamera");
  s.world.SecondCamera = componentNamed<engine::Camera>(sc, "SecondCamera");
  s.world.ThridCamera = componentNamed<engine::Camera>(sc, "ThridCamera");
  if (auto* c = s.world.FirstCamera.get()) c->setEnabled(true);
  if (auto* c = s.world.SecondCamera.get()) c->setEnabled(false);

  s.style.GateInPlace = store.getString(keys::kGateInPlace, flags::kGateOrvel);
  s.story.StoryMirekFinish = store.getString(keys::kStoryMirekFinish, flags::kFalse);
  s.story.StoryQuenbyFinish = store.getString(keys::kStoryQuenbyFinish, flags::kFalse);
  s.ship.AlreadySkarvelStart = store.getString(keys::kAlreadySkarvelStart, flags::kFalse);
  s.panels.AlreadyTutorialShow = store.getString(keys::kAlreadyTutorialShow, flags::kFalse);
  s.panels.CloseTutorial = store.getString(keys::kCloseTutorial, flags::kFalse);

  s.panels.OrvelOption = objectNamed(sc, "OrvelOption");
  s.panels.TessanOption = objectNamed(sc, "TessanOption");
  s.panels.Tutorial = objectNamed(sc, "Tutorial");
  s.panels.FlecheDroiteTuto = objectNamed(sc, "FlecheDroiteTuto");
  s.panels.PanelOptionNumber = 1;
  s.panels.PanelOptionNumberTuto = 1;
  s.dial.AdressCount = 0;
  gate().findKeys(true);
  s.horizon.cube = objectNamed(sc, "Vortex0");
  s.panels.Options = objectNamed(sc, "Options");
  s.world.Player = objectNamed(sc, "RigidBodyFPSController");
  s.world.PlayerRigid = componentNamed<engine::Rigidbody>(sc, "RigidBodyFPSController");
  s.horizon.VortexMatClosing = 0;
  s.horizon.VortexMatOpening = 0;
  s.horizon.VortexMatOpen = 0;
  s.horizon.TimerSouffle = 0.0f;
  s.panels.OptionShow = false;
  s.panels.TutorialShow = true;
  s.horizon.CloseGate = componentNamed<engine::SoundSource>(sc, "CloseGate");
  s.panels.ImageOrus = objectNamed(sc, "Oeil");
  s.panels.ButtonOrus = componentNamed<engine::Button>(sc, "Oeil");
  s.ship.FromSkarvel = store.getString(keys::kFromSkarvel, flags::kFalse);
  s.story.ObjectifTitle = componentNamed<engine::TextLabel>(sc, "ObjectifTitle");
  s.story.ObjectifText = componentNamed<engine::TextLabel>(sc, "ObjectifText");
  s.story.Objectif = componentNamed<engine::Animator>(sc, "Style 2");
  s.story.Quote = componentNamed<engine::Animator>(sc, "Style");
}

void ManageWayring::bindButtons() {
  WorldGateState& s = state();
  const engine::Scene& sc = scene();
  const engine::Handle<ManageWayring> self(this);
  auto bind = [&](std::string_view name, ObjectRef* image, ButtonRef& button, void (ManageWayring::*operation)()) {
    bindButton(sc, name, image, button, self, operation);
  };
  bind("Oeil", &s.panels.ImageOrus, s.panels.ButtonOrus, &ManageWayring::SwitchCamera);
  bind("Quit", &s.panels.ImageButtonQuit, s.panels.ButtonQuit, &ManageWayring::ShowOptions);
  bind("Quit2", &s.panels.ImageButtonQuit2, s.panels.ButtonQuit2, &ManageWayring::ShowOptions);
  bind("QuitTuto", &s.panels.ImageButtonQuitTuto, s.panels.ButtonQuitTuto, &ManageWayring::CloseTutorialFunc);
  bind("Reglages", &s.panels.ImageButtonReglage, s.panels.ButtonReglage, &ManageWayring::ShowOptions);
  bind("ButtonResetPosition", &s.panels.ImageResetPosition, s.panels.ButtonResetPosition,
       &ManageWayring::ResetPosition);
  bind("FlecheGauche", &s.panels.FlecheGauche, s.panels.BFlecheGauche, &ManageWayring::ChangeOptionMoins1);
  bind("FlecheDroite", &s.panels.FlecheDroite, s.panels.BFlecheDroite, &ManageWayring::ChangeOptionPlus1);
  bind("FlecheDroiteTuto", &s.panels.FlecheDroiteTuto, s.panels.BFlecheDroiteTuto,
       &ManageWayring::ChangeOptionPlus1Tuto);
  bind("ButtonContinueDialogue", nullptr, s.story.ButtonContinueDialogue,
       &ManageWayring::ChangeDialogueButton);
}

void ManageWayring::onStart() {
  WorldGateState& s = state();
  engine::SettingsStore& store = settings();
  const engine::Scene& sc = scene();
  s.ship.Component25_1 = objectNamed(sc, "PositionSiegeSkarvel");
  s.ship.PorteSkarvel = objectNamed(sc, "skarvelfbxv13");
  s.ship.ButtonPorteSkarvel = componentNamed<engine::Button>(sc, "skarvelfbxv13");
  store.setString(keys::kDansleVortex, flags::kFalse);
  bindButtons();

  gate().findChevrons();
  s.dial.NewRed = engine().resources().load<engine::Material>(kLitLamp);
  s.dial.Normal = engine().resources().load<engine::Material>(kUnlitLamp);

  s.story.Dialogue = objectNamed(sc, "Dialogue");
  setLocalX(s.story.Dialogue, -kDialogueAway);
  s.story.NewDialogue = objectNamed(sc, "NewDialogue");
  if (auto* d = s.story.NewDialogue.get())
    setLocalX(s.story.NewDialogue, d->localPosition().x - kDialogueAway);
  s.story.DialogueInProgress.fill(false);
  s.story.DialogueInProgress[1] = true;

  s.story.SuccessTextAnimation = componentNamed<engine::Animator>(sc, "Style 2 Success");
  s.story.SuccessText = componentNamed<engine::TextLabel>(sc, "SuccessText");
  s.story.Pyrmoth = objectNamed(sc, "Pyrmoth");
  s.story.VerticalIconExclamationMark3D = objectNamed(sc, "VerticalIconExclamationMark3D");
  s.dial.ro = 0.0f;
  s.dial.ro2 = kHomeWorldGate.ringStartAngle;
  ShowOptions();
  ShowTutorial();

  AsReset = store.getString(keys::kAsReset, flags::kFaux);
  if (AsReset == flags::kFaux) {
    AsReset = flags::kVrai;
    store.setString(keys::kAsReset, flags::kVrai);
    log().info("dans egypte " + AsReset);
    (void)store.getString(keys::kAsReset, flags::kFaux);
    log().info("dans egypte2 " + AsReset);
  }

  s.dial.AdressCount = 0;
  DiscoverPlanet();
  s.panels.Options = objectNamed(sc, "Options");
  s.dial.AutoDial = false;
  s.dial.difficulty = store.getString(keys::kDifficulty, difficulty::kEasy);
  s.dial.TotalAdress.clear();
  s.horizon.BlueLight = componentNamed<engine::Light>(sc, "BlueLight");
  s.horizon.GreyLight = componentNamed<engine::Light>(sc, "GreyLight");
  s.world.Invortex = store.getString(keys::kInvortex, flags::kFalse);
  placePlayer();

  s.world.Music1 = componentNamed<engine::SoundSource>(sc, "Music1");
  s.world.Music2 = componentNamed<engine::SoundSource>(sc, "Music2");
  s.world.Music3 = componentNamed<engine::SoundSource>(sc, "Music3");
  s.world.Music5 = componentNamed<engine::SoundSource>(sc, "Music5");
  playUnlessPlaying(s.world.Music2);
  setLocalY(s.horizon.cube, FirstStyleGate::kBurstHiddenY);

  gate().readyConsole();
}

void ManageWayring::placePlayer() {
  WorldGateState& s = state();
  // Back aboard the gate ship, the ship's return places the player.
  if (s.ship.FromSkarvel == flags::kTrue) return;
  engine::SceneObject* player = s.world.Player.get();
  if (s.world.Invortex == flags::kLowerTrue) {
    if (player != nullptr) {
      player->setLocalPosition(kHomeWorldGate.arrivalPosition);
      player->setEulerAngles(kHomeWorldGate.arrivalEuler);
    }
    s.horizon.VortexMatClosing = 0;
    s.status.beginClosing();
  } else {
    if (player != nullptr) {
      player->setLocalPosition(kHomeWorldGate.startPosition);
      player->setEulerAngles(kHomeWorldGate.startEuler);
    }
    s.status.finishClosing();
  }
}

void ManageWayring::onFrame() { gate().runFrame(); }

void ManageWayring::ShowOptions() { options::showOptions(state()); }
void ManageWayring::ShowTutorial() { options::showTutorial(state(), settings()); }
void ManageWayring::CloseTutorialFunc() { ShowTutorial(); }
void ManageWayring::DiscoverPlanet() {
  SceneName = scene().name();
  options::discoverPlanet(state(), settings(), SceneName);
}
void ManageWayring::HideDisplay() { options::hideDisplay(state()); }
void ManageWayring::ResetPosition() {
  options::resetPosition(state(), kHomeWorldGate.resetPosition, kHomeWorldGate.resetEuler);
}
void ManageWayring::ChangeOptionPlus1() { options::changeOptionPlus1(state(), log()); }
void ManageWayring::ChangeOptionMoins1() { options::changeOptionMoins1(state()); }
void ManageWayring::ChangeOptionPlus1Tuto() { options::changeOptionPlus1Tuto(state()); }
void ManageWayring::ChangeOptionMoins1Tuto() { options::changeOptionMoins1Tuto(state()); }
void ManageWayring::SwitchCamera() { options::switchCamera(state()); }

}  // namespace game
