#include "game/worlds/standalone/manage_wayring2.h"

#include "engine/engine.h"
#include "game/core/stored_keys.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

WorldGateState& ManageWayring2::state() {
  static WorldGateState gate;
  return gate;
}

FirstStyleGate ManageWayring2::gate() { return FirstStyleGate(*this, state(), kStandaloneGate, *this); }

void ManageWayring2::onCreate() {
  WorldGateState& s = state();
  const engine::Scene& sc = scene();
  s.FirstCamera = componentNamed<engine::Camera>(sc, "MainCamera");
  s.SecondCamera = componentNamed<engine::Camera>(sc, "SecondCamera");
  if (auto* c = s.FirstCamera.get()) c->setEnabled(true);
  if (auto* c = s.SecondCamera.get()) c->setEnabled(false);
  s.GateInPlace = settings().getString(keys::kGateInPlace, flags::kGateOrvel);
  s.OrvelOption = objectNamed(sc, "OrvelOption");
  s.TessanOption = objectNamed(sc, "TessanOption");
  s.PanelOptionNumber = 1;
  s.AdressCount = 0;
  gate().findKeys(true);
  s.cube = objectNamed(sc, "Vortex0");
  s.cube1 = objectNamed(sc, "Vortex1");
  s.Options = objectNamed(sc, "Options");
  s.Player = objectNamed(sc, "RigidBodyFPSController");
  s.VortexMat = 0;
  TimerSouffle = 0.0f;
  s.OptionShow = false;
  s.CloseGate = componentNamed<engine::SoundSource>(sc, "CloseGate");
}

void ManageWayring2::onStart() {
  WorldGateState& s = state();
  const engine::Scene& sc = scene();
  const engine::Handle<ManageWayring2> self(this);
  auto bind = [&](std::string_view name, ObjectRef& image, ButtonRef& button, void (ManageWayring2::*operation)()) {
    bindButton(sc, name, &image, button, self, operation);
  };
  bind("Oeil", s.ImageOrus, s.ButtonOrus, &ManageWayring2::SwitchCamera);
  bind("Quit", s.ImageButtonQuit, s.ButtonQuit, &ManageWayring2::ShowOptions);
  bind("Quit2", s.ImageButtonQuit2, s.ButtonQuit2, &ManageWayring2::ShowOptions);
  bind("Reglages", s.ImageButtonReglage, s.ButtonReglage, &ManageWayring2::ShowOptions);
  bind("ButtonResetPosition", s.ImageResetPosition, s.ButtonResetPosition, &ManageWayring2::ResetPosition);
  bind("FlecheGauche", s.FlecheGauche, s.BFlecheGauche, &ManageWayring2::ChangeOptionMoins1);
  bind("FlecheDroite", s.FlecheDroite, s.BFlecheDroite, &ManageWayring2::ChangeOptionPlus1);

  s.ro = 0.0f;
  s.ro2 = kStandaloneGate.ringStartAngle;
  ShowOptions();
  s.AdressCount = 0;
  DiscoverPlanet();
  s.Options = objectNamed(sc, "Options");
  s.difficulty = settings().getString(keys::kDifficulty, difficulty::kEasy);
  s.TotalAdress.clear();
  s.BlueLight = componentNamed<engine::Light>(sc, "BlueLight");
  // Nothing ever sets this manager's arrival flag: the player always starts at the one point.
  if (auto* player = s.Player.get()) {
    player->setLocalPosition(kStandaloneGate.startPosition);
    player->setEulerAngles(kStandaloneGate.startEuler);
  }
  s.ClosingGate = false;
  s.Music1 = componentNamed<engine::SoundSource>(sc, "Music1");
  s.Music2 = componentNamed<engine::SoundSource>(sc, "Music2");
  playUnlessPlaying(s.Music2);
  setLocalY(s.cube, FirstStyleGate::kBurstHiddenY);
  setLocalY(s.cube1, -FirstStyleGate::kBurstHiddenY);
  gate().readyConsole();
}

void ManageWayring2::onFrame() { gate().runFrame(); }

void ManageWayring2::ShowOptions() { options::showOptions(state()); }
void ManageWayring2::DiscoverPlanet() {
  SceneName = scene().name();
  options::discoverPlanet(state(), settings(), SceneName, /*withEarth=*/false);
}
void ManageWayring2::HideDisplay() { options::hideDisplay(state(), /*withEarth=*/false); }
void ManageWayring2::ResetPosition() {
  options::resetPosition(state(), kStandaloneGate.resetPosition, kStandaloneGate.resetEuler);
}
void ManageWayring2::ChangeOptionPlus1() { options::changeOptionPlus1(state()); }
void ManageWayring2::ChangeOptionMoins1() { options::changeOptionMoins1(state()); }
void ManageWayring2::SwitchCamera() { options::switchCamera(state()); }

}  // namespace game
