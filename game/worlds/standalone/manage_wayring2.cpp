#include "game/worlds/standalone/manage_wayring2.h"

#include "engine/camera/camera.h"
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
  s.world.FirstCamera = componentNamed<engine::Camera>(sc, "MainCamera");
  s.world.SecondCamera = componentNamed<engine::Camera>(sc, "SecondCamera");
  if (auto* c = s.world.FirstCamera.get()) c->setEnabled(true);
  if (auto* c = s.world.SecondCamera.get()) c->setEnabled(false);
  s.style.GateInPlace = settings().getString(keys::kGateInPlace, flags::kGateOrvel);
  s.panels.OrvelOption = objectNamed(sc, "OrvelOption");
  s.panels.TessanOption = objectNamed(sc, "TessanOption");
  s.panels.PanelOptionNumber = 1;
  s.dial.AdressCount = 0;
  gate().findKeys(true);
  s.horizon.cube = objectNamed(sc, "Vortex0");
  s.horizon.cube1 = objectNamed(sc, "Vortex1");
  s.panels.Options = objectNamed(sc, "Options");
  s.world.Player = objectNamed(sc, "RigidBodyFPSController");
  s.horizon.VortexMat = 0;
  TimerSouffle = 0.0f;
  s.panels.OptionShow = false;
  s.horizon.CloseGate = componentNamed<engine::SoundSource>(sc, "CloseGate");
}

void ManageWayring2::onStart() {
  WorldGateState& s = state();
  const engine::Scene& sc = scene();
  const engine::Handle<ManageWayring2> self(this);
  auto bind = [&](std::string_view name, ObjectRef& image, ButtonRef& button, void (ManageWayring2::*operation)()) {
    bindButton(sc, name, &image, button, self, operation);
  };
  bind("Oeil", s.panels.ImageOrus, s.panels.ButtonOrus, &ManageWayring2::SwitchCamera);
  bind("Quit", s.panels.ImageButtonQuit, s.panels.ButtonQuit, &ManageWayring2::ShowOptions);
  bind("Quit2", s.panels.ImageButtonQuit2, s.panels.ButtonQuit2, &ManageWayring2::ShowOptions);
  bind("Reglages", s.panels.ImageButtonReglage, s.panels.ButtonReglage, &ManageWayring2::ShowOptions);
  bind("ButtonResetPosition", s.panels.ImageResetPosition, s.panels.ButtonResetPosition,
       &ManageWayring2::ResetPosition);
  bind("FlecheGauche", s.panels.FlecheGauche, s.panels.BFlecheGauche, &ManageWayring2::ChangeOptionMoins1);
  bind("FlecheDroite", s.panels.FlecheDroite, s.panels.BFlecheDroite, &ManageWayring2::ChangeOptionPlus1);

  s.dial.ro = 0.0f;
  s.dial.ro2 = kStandaloneGate.ringStartAngle;
  ShowOptions();
  s.dial.AdressCount = 0;
  DiscoverPlanet();
  s.panels.Options = objectNamed(sc, "Options");
  s.dial.difficulty = settings().getString(keys::kDifficulty, difficulty::kEasy);
  s.dial.TotalAdress.clear();
  s.horizon.BlueLight = componentNamed<engine::Light>(sc, "BlueLight");
  // Nothing ever sets this manager's arrival flag: the player always starts at the one point.
  if (auto* player = s.world.Player.get()) {
    player->setLocalPosition(kStandaloneGate.startPosition);
    player->setEulerAngles(kStandaloneGate.startEuler);
  }
  s.status.finishClosing();
  s.world.Music1 = componentNamed<engine::SoundSource>(sc, "Music1");
  s.world.Music2 = componentNamed<engine::SoundSource>(sc, "Music2");
  playUnlessPlaying(s.world.Music2);
  setLocalY(s.horizon.cube, FirstStyleGate::kBurstHiddenY);
  setLocalY(s.horizon.cube1, -FirstStyleGate::kBurstHiddenY);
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
