#include "game/worlds/home/manage_wayring.h"

#include "engine/engine.h"
#include "game/core/stored_keys.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr const char* kLitLamp = "Materials\\Other\\Wayring_Lock_L2";
constexpr const char* kUnlitLamp = "Materials\\Other\\Wayring_Lock_L_Red";
constexpr float kDialogueAway = 2000.0f;
}  // namespace

WorldGateState& ManageWayring::state() {
  static WorldGateState gate;
  return gate;
}

FirstStyleGate ManageWayring::gate() { return FirstStyleGate(*this, state(), kHomeWorldGate, *this); }

void ManageWayring::onCreate() {
  WorldGateState& s = state();
  engine::SettingsStore& store = settings();
  const engine::Scene& sc = scene();
  s.FirstCamera = componentNamed<engine::Camera>(sc, "MainCamera");
  s.SecondCamera = componentNamed<engine::Camera>(sc, "SecondCamera");
  s.ThridCamera = componentNamed<engine::Camera>(sc, "ThridCamera");
  if (auto* c = s.FirstCamera.get()) c->setEnabled(true);
  if (auto* c = s.SecondCamera.get()) c->setEnabled(false);

  s.GateInPlace = store.getString(keys::kGateInPlace, flags::kGateOrvel);
  s.StoryMirekFinish = store.getString(keys::kStoryMirekFinish, flags::kFalse);
  s.StoryQuenbyFinish = store.getString(keys::kStoryQuenbyFinish, flags::kFalse);
  s.AlreadySkarvelStart = store.getString(keys::kAlreadySkarvelStart, flags::kFalse);
  s.AlreadyTutorialShow = store.getString(keys::kAlreadyTutorialShow, flags::kFalse);
  s.CloseTutorial = store.getString(keys::kCloseTutorial, flags::kFalse);

  s.OrvelOption = objectNamed(sc, "OrvelOption");
  s.TessanOption = objectNamed(sc, "TessanOption");
  s.Tutorial = objectNamed(sc, "Tutorial");
  s.FlecheDroiteTuto = objectNamed(sc, "FlecheDroiteTuto");
  s.PanelOptionNumber = 1;
  s.PanelOptionNumberTuto = 1;
  s.AdressCount = 0;
  gate().findKeys(true);
  s.cube = objectNamed(sc, "Vortex0");
  s.Options = objectNamed(sc, "Options");
  s.Player = objectNamed(sc, "RigidBodyFPSController");
  s.PlayerRigid = componentNamed<engine::Rigidbody>(sc, "RigidBodyFPSController");
  s.VortexMatClosing = 0;
  s.VortexMatOpening = 0;
  s.VortexMatOpen = 0;
  s.TimerSouffle = 0.0f;
  s.OptionShow = false;
  s.TutorialShow = true;
  s.CloseGate = componentNamed<engine::SoundSource>(sc, "CloseGate");
  s.ImageOrus = objectNamed(sc, "Oeil");
  s.ButtonOrus = componentNamed<engine::Button>(sc, "Oeil");
  s.FromSkarvel = store.getString(keys::kFromSkarvel, flags::kFalse);
  s.ObjectifTitle = componentNamed<engine::TextLabel>(sc, "ObjectifTitle");
  s.ObjectifText = componentNamed<engine::TextLabel>(sc, "ObjectifText");
  s.Objectif = componentNamed<engine::Animator>(sc, "Style 2");
  s.Quote = componentNamed<engine::Animator>(sc, "Style");
}

void ManageWayring::bindButtons() {
  WorldGateState& s = state();
  const engine::Scene& sc = scene();
  const engine::Handle<ManageWayring> self(this);
  auto bind = [&](std::string_view name, ObjectRef* image, ButtonRef& button, void (ManageWayring::*operation)()) {
    bindButton(sc, name, image, button, self, operation);
  };
  bind("Oeil", &s.ImageOrus, s.ButtonOrus, &ManageWayring::SwitchCamera);
  bind("Quit", &s.ImageButtonQuit, s.ButtonQuit, &ManageWayring::ShowOptions);
  bind("Quit2", &s.ImageButtonQuit2, s.ButtonQuit2, &ManageWayring::ShowOptions);
  bind("QuitTuto", &s.ImageButtonQuitTuto, s.ButtonQuitTuto, &ManageWayring::CloseTutorialFunc);
  bind("Reglages", &s.ImageButtonReglage, s.ButtonReglage, &ManageWayring::ShowOptions);
  bind("ButtonResetPosition", &s.ImageResetPosition, s.ButtonResetPosition, &ManageWayring::ResetPosition);
  bind("FlecheGauche", &s.FlecheGauche, s.BFlecheGauche, &ManageWayring::ChangeOptionMoins1);
  bind("FlecheDroite", &s.FlecheDroite, s.BFlecheDroite, &ManageWayring::ChangeOptionPlus1);
  bind("FlecheDroiteTuto", &s.FlecheDroiteTuto, s.BFlecheDroiteTuto, &ManageWayring::ChangeOptionPlus1Tuto);
  bind("ButtonContinueDialogue", nullptr, s.ButtonContinueDialogue, &ManageWayring::ChangeDialogueButton);
}

void ManageWayring::onStart() {
  WorldGateState& s = state();
  engine::SettingsStore& store = settings();
  const engine::Scene& sc = scene();
  s.Component25_1 = objectNamed(sc, "PositionSiegeSkarvel");
  s.PorteSkarvel = objectNamed(sc, "skarvelfbxv13");
  s.ButtonPorteSkarvel = componentNamed<engine::Button>(sc, "skarvelfbxv13");
  store.setString(keys::kDansleVortex, flags::kFalse);
  bindButtons();

  gate().findChevrons();
  s.NewRed = engine().resources().load<engine::Material>(kLitLamp);
  s.Normal = engine().resources().load<engine::Material>(kUnlitLamp);

  s.Dialogue = objectNamed(sc, "Dialogue");
  setLocalX(s.Dialogue, -kDialogueAway);
  s.NewDialogue = objectNamed(sc, "NewDialogue");
  if (auto* d = s.NewDialogue.get()) setLocalX(s.NewDialogue, d->localPosition().x - kDialogueAway);
  s.DialogueInProgress.fill(false);
  s.DialogueInProgress[1] = true;

  s.SuccessTextAnimation = componentNamed<engine::Animator>(sc, "Style 2 Success");
  s.SuccessText = componentNamed<engine::TextLabel>(sc, "SuccessText");
  s.Pyrmoth = objectNamed(sc, "Pyrmoth");
  s.VerticalIconExclamationMark3D = objectNamed(sc, "VerticalIconExclamationMark3D");
  s.ro = 0.0f;
  s.ro2 = kHomeWorldGate.ringStartAngle;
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

  s.AdressCount = 0;
  DiscoverPlanet();
  s.Options = objectNamed(sc, "Options");
  s.AutoDial = false;
  s.difficulty = store.getString(keys::kDifficulty, difficulty::kEasy);
  s.TotalAdress.clear();
  s.BlueLight = componentNamed<engine::Light>(sc, "BlueLight");
  s.GreyLight = componentNamed<engine::Light>(sc, "GreyLight");
  s.Invortex = store.getString(keys::kInvortex, flags::kFalse);
  placePlayer();

  s.Music1 = componentNamed<engine::SoundSource>(sc, "Music1");
  s.Music2 = componentNamed<engine::SoundSource>(sc, "Music2");
  s.Music3 = componentNamed<engine::SoundSource>(sc, "Music3");
  s.Music5 = componentNamed<engine::SoundSource>(sc, "Music5");
  playUnlessPlaying(s.Music2);
  setLocalY(s.cube, FirstStyleGate::kBurstHiddenY);

  gate().readyConsole();
}

void ManageWayring::placePlayer() {
  WorldGateState& s = state();
  // Back aboard the gate ship, the ship's return places the player.
  if (s.FromSkarvel == flags::kTrue) return;
  engine::SceneObject* player = s.Player.get();
  if (s.Invortex == flags::kLowerTrue) {
    if (player != nullptr) {
      player->setLocalPosition(kHomeWorldGate.arrivalPosition);
      player->setEulerAngles(kHomeWorldGate.arrivalEuler);
    }
    s.VortexMatClosing = 0;
    s.ClosingGate = true;
  } else {
    if (player != nullptr) {
      player->setLocalPosition(kHomeWorldGate.startPosition);
      player->setEulerAngles(kHomeWorldGate.startEuler);
    }
    s.ClosingGate = false;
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
