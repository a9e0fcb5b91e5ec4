/*
 * Drives the gate of a planet world through creation, start and frame steps, with the world's
 * differences taken from a constant row. Creation finds the cameras, panels and labels and resets
 * the counters; start binds the buttons, loads materials, prepares lights and console, and ends by
 * beginning a closing. Each frame, and each gate operation, goes through a gate object built on
 * the spot from the world's state and row, while the option buttons forward to shared functions on
 * that same state. Most lookups are strict, so a missing scene object stops the step at that
 * point.
 */
#include "game/worlds/planets/manage_wayring_worlds.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/ui/text_label.h"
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
  // The handle is empty but carries a description naming the object, which tells this case apart
  // from a missing object.
  return engine::Handle<T>::missing("component on \"" + std::string(name) + "\"");
}

// Pairs a scene object's name with the member function its click runs.
struct ButtonBinding {
  std::string_view name;
  void (PlanetWayring::*operation)();
};
// Three buttons share ShowOptions. Each name must exist in the scene, because bindButtons requires
// the object.
constexpr ButtonBinding kButtons[] = {
    {"Oeil", &PlanetWayring::SwitchCamera},
    {"Quit", &PlanetWayring::ShowOptions},
    {"Quit2", &PlanetWayring::ShowOptions},
    {"Reglages", &PlanetWayring::ShowOptions},
    {"ButtonResetPosition", &PlanetWayring::ResetPosition},
    {"FlecheGauche", &PlanetWayring::ChangeOptionMoins1},
    {"FlecheDroite", &PlanetWayring::ChangeOptionPlus1},
};
// Has to stay equal to the camera entry's name in kButtons; bindButtons compares the two to decide
// which object to keep in ImageOrus.
constexpr std::string_view kCameraButton = "Oeil";
}  // namespace

// The forest row serves as the default, so World::Forest and any world not listed both get it.
const FirstStyleWorld& planetGateRow(World world) {
  switch (world) {
    case World::Cave: return kCaveGate;
    case World::Desert: return kDesertGate;
    case World::Hunt: return kHuntGate;
    case World::Lava: return kLavaGate;
    default: return kForestGate;
  }
}

// A new gate object is made on each call, so nothing should be stored in it between calls; lasting
// values belong in the world state.
FirstStyleGate PlanetWayring::gate() {
  return FirstStyleGate(*this, worldState(), *row_, *this);
}

void PlanetWayring::onCreate() {
  WorldGateState& s = worldState();
  const engine::Scene& sc = scene();
  s.world.FirstCamera = componentOfRequired<engine::Camera>(sc, "MainCamera");
  s.world.SecondCamera = componentOfRequired<engine::Camera>(sc, "SecondCamera");
  // Both cameras are set explicitly so that each visit begins with the first view, whichever was
  // active before.
  s.world.FirstCamera->setEnabled(true);
  s.world.SecondCamera->setEnabled(false);
  // When no gate style has been stored, Orvel is used.
  s.style.GateInPlace = settings().getString(keys::kGateInPlace, flags::kGateOrvel);
  s.panels.OrvelOption = objectNamed(sc, "OrvelOption");
  s.panels.TessanOption = objectNamed(sc, "TessanOption");
  s.panels.PanelOptionNumber = 1;
  s.dial.AdressCount = 0;
  gate().findKeys(false);
  // This lookup is not checked here; onStart calls require() on the handle before moving the
  // object.
  s.horizon.cube = objectNamed(sc, "Vortex0");
  s.panels.Options = objectNamed(sc, "Options");
  s.world.Player = objectNamed(sc, "RigidBodyFPSController");
  // The world state survives between visits, so these values are reset by hand and not left to a
  // constructor.
  s.horizon.VortexMat = 0;
  TimerSouffle = 0.0f;
  s.panels.OptionShow = false;
  s.horizon.CloseGate = componentOfRequired<engine::SoundSource>(sc, "CloseGate");
  s.story.ObjectifTitle = componentOfRequired<engine::TextLabel>(sc, "ObjectifTitle");
  s.story.ObjectifText = componentOfRequired<engine::TextLabel>(sc, "ObjectifText");
  s.story.Objectif = componentOfRequired<engine::Animator>(sc, "Style 2");
}

void PlanetWayring::bindButtons() {
  WorldGateState& s = worldState();
  const engine::Scene& sc = scene();
  // The click handler holds a handle to the manager instead of a raw pointer. If the manager is
  // gone when a click arrives, get() returns null and the click does nothing.
  const engine::Handle<PlanetWayring> self(this);
  for (const ButtonBinding& binding : kButtons) {
    ObjectRef object = objectNamed(sc, binding.name);
    // Stops at the first missing button, leaving the ones after it in the table unbound.
    object.require();
    if (binding.name == kCameraButton) s.panels.ImageOrus = object;
    engine::Handle<engine::Button> button = componentNamed<engine::Button>(sc, binding.name);
    // The operation is copied into the handler, so each button keeps its own target.
    button->addClickHandler([self, operation = binding.operation] {
      if (PlanetWayring* manager = self.get()) (manager->*operation)();
    });
  }
}

void PlanetWayring::onStart() {
  WorldGateState& s = worldState();
  const engine::Scene& sc = scene();
  bindButtons();
  s.story.SuccessTextAnimation = componentOfRequired<engine::Animator>(sc, "Style 2 Success");
  s.story.SuccessText = componentOfRequired<engine::TextLabel>(sc, "SuccessText");
  gate().findChevrons();
  s.dial.NewRed = engine().resources().load<engine::Material>(kLitLampMaterial);
  s.dial.Normal = engine().resources().load<engine::Material>(kUnlitLampMaterial);
  // The ring's two angles start apart: ro at zero, ro2 at the world's own start angle from the
  // row.
  s.dial.ro = 0.0f;
  s.dial.ro2 = row_->ringStartAngle;
  ShowOptions();
  DiscoverPlanet();
  s.dial.AutoDial = false;
  s.dial.difficulty = settings().getString(keys::kDifficulty, difficulty::kEasy);
  s.dial.TotalAdress.clear();
  s.horizon.BlueLight = componentOfRequired<engine::Light>(sc, "BlueLight");
  s.horizon.GreyLight = componentOfRequired<engine::Light>(sc, "GreyLight");
  s.world.Music1 = componentOfRequired<engine::SoundSource>(sc, "Music1");
  s.world.Music2 = componentOfRequired<engine::SoundSource>(sc, "Music2");
  // Music that is already playing is left alone, so it does not start over.
  if (!s.world.Music1->isPlaying()) s.world.Music1->play();
  s.horizon.cube.require();
  setLocalY(s.horizon.cube, FirstStyleGate::kBurstHiddenY);
  // The status is first settled as closed; beginClosing is called only at the end, when lights and
  // keys are ready.
  s.status.finishClosing();
  s.world.Invortex = flags::kLowerTrue;
  // Only the light of the style in place is set. With Orvel, the blue light gets intensity 7 and
  // the grey one keeps what it had.
  if (s.style.GateInPlace == flags::kGateOrvel) s.horizon.BlueLight->setIntensity(kInstalledGateLight);
  if (s.style.GateInPlace == flags::kGateTessan) s.horizon.GreyLight->setIntensity(kInstalledGateLight);
  // All 38 pressed flags, not only the first seven: a key left pressed on an earlier visit would
  // otherwise ignore presses until the next reset.
  gate().readyConsole(/*allPressedFlags=*/true, /*keysRequired=*/true);
  // Last: every visit starts with the horizon closing behind the player.
  s.status.beginClosing();
}

void PlanetWayring::onFrame() { gate().runFrame(); }

// Logs only for worlds whose row asks for it; step 3 would give "VortexMat : 3".
void PlanetWayring::onClosingStep(int step) {
  if (row_->logsClosingStep) log().info(fmt::format("VortexMat : {}", step));
}

void PlanetWayring::ShowOptions() {
  options::showOptions(worldState());
}
// The target point comes from the row, so each world returns the player to its own spot.
void PlanetWayring::ResetPosition() {
  options::resetPosition(worldState(), row_->resetPosition);
}
void PlanetWayring::ChangeOptionPlus1() {
  options::changeOptionPlus1(worldState());
}
void PlanetWayring::ChangeOptionMoins1() {
  options::changeOptionMoins1(worldState());
}
void PlanetWayring::SwitchCamera() {
  options::switchCamera(worldState());
}
void PlanetWayring::DiscoverPlanet() {
  // The scene's name is kept in the member and also passed on as the planet to discover.
  SceneName = scene().name();
  options::discoverPlanet(worldState(), settings(), SceneName);
}
void PlanetWayring::HideDisplay() {
  options::hideDisplay(worldState());
}

}  // namespace game
