#include "game/worlds/planets/manage_wayring_worlds.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "game/core/stored_keys.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kInstalledGateLight = 7.0f;

// The object must be there (a checked use: the step stops with one error line); its component may be
// missing and leaves the field empty.
template <class T>
engine::Handle<T> componentOfRequired(const engine::Scene& scene, std::string_view name) {
  engine::SceneObject& object = objectNamed(scene, name).require();
  if (T* c = object.getComponent<T>()) return engine::Handle<T>(c);
  return engine::Handle<T>::missing("component on \"" + std::string(name) + "\"");
}

struct ButtonBinding {
  std::string_view name;
  void (PlanetWayring::*operation)();
};
constexpr ButtonBinding kButtons[] = {
    {"Oeil", &PlanetWayring::SwitchCamera},
    {"Quit", &PlanetWayring::ShowOptions},
    {"Quit2", &PlanetWayring::ShowOptions},
    {"Reglages", &PlanetWayring::ShowOptions},
    {"ButtonResetPosition", &PlanetWayring::ResetPosition},
    {"FlecheGauche", &PlanetWayring::ChangeOptionMoins1},
    {"FlecheDroite", &PlanetWayring::ChangeOptionPlus1},
};
constexpr std::string_view kCameraButton = "Oeil";
}  // namespace

const FirstStyleWorld& planetGateRow(World world) {
  switch (world) {
    case World::Cave: return kCaveGate;
    case World::Desert: return kDesertGate;
    case World::Hunt: return kHuntGate;
    case World::Lava: return kLavaGate;
    default: return kForestGate;
  }
}

FirstStyleGate PlanetWayring::gate() { return FirstStyleGate(*this, gateState().gate, *row_, *this); }

void PlanetWayring::onCreate() {
  WorldGateState& s = gateState().gate;
  const engine::Scene& sc = scene();
  s.FirstCamera = componentOfRequired<engine::Camera>(sc, "MainCamera");
  s.SecondCamera = componentOfRequired<engine::Camera>(sc, "SecondCamera");
  s.FirstCamera->setEnabled(true);
  s.SecondCamera->setEnabled(false);
  s.GateInPlace = settings().getString(keys::kGateInPlace, flags::kGateOrvel);
  s.OrvelOption = objectNamed(sc, "OrvelOption");
  s.TessanOption = objectNamed(sc, "TessanOption");
  s.PanelOptionNumber = 1;
  s.AdressCount = 0;
  gate().findKeys(false);
  s.cube = objectNamed(sc, "Vortex0");
  s.Options = objectNamed(sc, "Options");
  s.Player = objectNamed(sc, "RigidBodyFPSController");
  s.VortexMat = 0;
  TimerSouffle = 0.0f;
  s.OptionShow = false;
  s.CloseGate = componentOfRequired<engine::SoundSource>(sc, "CloseGate");
  s.ObjectifTitle = componentOfRequired<engine::TextLabel>(sc, "ObjectifTitle");
  s.ObjectifText = componentOfRequired<engine::TextLabel>(sc, "ObjectifText");
  s.Objectif = componentOfRequired<engine::Animator>(sc, "Style 2");
}

void PlanetWayring::bindButtons() {
  WorldGateState& s = gateState().gate;
  const engine::Scene& sc = scene();
  const engine::Handle<PlanetWayring> self(this);
  for (const ButtonBinding& binding : kButtons) {
    ObjectRef object = objectNamed(sc, binding.name);
    object.require();
    if (binding.name == kCameraButton) s.ImageOrus = object;
    engine::Handle<engine::Button> button = componentNamed<engine::Button>(sc, binding.name);
    button->addClickHandler([self, operation = binding.operation] {
      if (PlanetWayring* manager = self.get()) (manager->*operation)();
    });
  }
}

void PlanetWayring::onStart() {
  PlanetGateState& planet = gateState();
  WorldGateState& s = planet.gate;
  const engine::Scene& sc = scene();
  bindButtons();
  s.SuccessTextAnimation = componentOfRequired<engine::Animator>(sc, "Style 2 Success");
  s.SuccessText = componentOfRequired<engine::TextLabel>(sc, "SuccessText");
  gate().findChevrons();
  s.NewRed = engine().resources().load<engine::Material>(kLitLampMaterial);
  s.Normal = engine().resources().load<engine::Material>(kUnlitLampMaterial);
  s.ro = 0.0f;
  s.ro2 = row_->ringStartAngle;
  ShowOptions();
  DiscoverPlanet();
  s.AutoDial = false;
  s.difficulty = settings().getString(keys::kDifficulty, difficulty::kEasy);
  s.TotalAdress.clear();
  s.BlueLight = componentOfRequired<engine::Light>(sc, "BlueLight");
  s.GreyLight = componentOfRequired<engine::Light>(sc, "GreyLight");
  s.Music1 = componentOfRequired<engine::SoundSource>(sc, "Music1");
  s.Music2 = componentOfRequired<engine::SoundSource>(sc, "Music2");
  if (!s.Music1->isPlaying()) s.Music1->play();
  s.cube.require();
  setLocalY(s.cube, FirstStyleGate::kBurstHiddenY);
  s.ClosingGate = false;
  planet.Invortex = true;
  if (s.GateInPlace == flags::kGateOrvel) s.BlueLight->setIntensity(kInstalledGateLight);
  if (s.GateInPlace == flags::kGateTessan) s.GreyLight->setIntensity(kInstalledGateLight);
  // All 38 pressed flags, not only the first seven: a key left pressed on an earlier visit would
  // otherwise ignore presses until the next reset.
  gate().readyConsole(/*allPressedFlags=*/true, /*keysRequired=*/true);
  // Last: every visit starts with the horizon closing behind the player.
  s.ClosingGate = true;
}

void PlanetWayring::onFrame() { gate().runFrame(); }

void PlanetWayring::onClosingStep(int step) {
  if (row_->logsClosingStep) log().info(fmt::format("VortexMat : {}", step));
}

void PlanetWayring::ShowOptions() { options::showOptions(gateState().gate); }
void PlanetWayring::ResetPosition() { options::resetPosition(gateState().gate, row_->resetPosition); }
void PlanetWayring::ChangeOptionPlus1() { options::changeOptionPlus1(gateState().gate); }
void PlanetWayring::ChangeOptionMoins1() { options::changeOptionMoins1(gateState().gate); }
void PlanetWayring::SwitchCamera() { options::switchCamera(gateState().gate); }
void PlanetWayring::DiscoverPlanet() {
  SceneName = scene().name();
  options::discoverPlanet(gateState().gate, settings(), SceneName);
}
void PlanetWayring::HideDisplay() { options::hideDisplay(gateState().gate); }

}  // namespace game
