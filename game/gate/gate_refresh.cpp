// Phases 1, 2, 3, 14, 15 and 16: what the step looks up again every frame, and where the player stands.
#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/first_style_gate.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kBreathTime = 0.005f;
constexpr float kPanelStep = 100.0f;
constexpr float kPanelSink = 0.05f;
constexpr float kPanelSecondPage = -1800.0f;
constexpr float kPanelFirstPage = -100.0f;
constexpr float kConsoleReach = 2.0f;
constexpr float kOrusShown = 721.2f;
constexpr float kOrusHidden = 1721.2f;
constexpr engine::Vec3 kSeatReach{2.0f, 2.0f, 3.0f};
constexpr std::string_view kPlayerName = "RigidBodyFPSController";
constexpr std::string_view kViewPivotName = "ViewPivot";
constexpr std::string_view kQuoteState = "18-All";

// Paths exactly as the content names them, built once.
struct HorizonPaths {
  std::array<std::string, kOpeningFrames> opening;
  std::array<std::string, kHorizonFrames + 1> horizon;
  std::array<std::string, kClosingFrames> closing;
  std::string idle = "Materials\\Other\\Water4Advanced";
  HorizonPaths() {
    for (int k = 0; k < kOpeningFrames; ++k) opening[static_cast<std::size_t>(k)] = fmt::format("Materials\\Opening\\Opening{:03}", k);
    for (int k = 1; k <= kHorizonFrames; ++k) horizon[static_cast<std::size_t>(k)] = fmt::format("Materials\\Horizon\\Horizon{}", k);
    for (int k = 0; k < kClosingFrames; ++k) closing[static_cast<std::size_t>(k)] = fmt::format("Materials\\Closing\\Closing{:03}", k);
  }
};
const HorizonPaths& horizonPaths() {
  static const HorizonPaths paths;
  return paths;
}

struct KeyNames {
  std::array<std::string, kGlyphKeys + 1> rest, pad, lit;
  KeyNames() {
    for (int n = 1; n <= kGlyphKeys; ++n) {
      const auto i = static_cast<std::size_t>(n);
      rest[i] = std::to_string(n);
      pad[i] = rest[i] + "P";
      lit[i] = rest[i] + "Open";
    }
  }
};
const KeyNames& keyNames() {
  static const KeyNames names;
  return names;
}

bool within(engine::Vec3 a, engine::Vec3 b, engine::Vec3 reach) {
  const engine::Vec3 d = glm::abs(a - b);
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}
}  // namespace

FirstStyleGate::FirstStyleGate(engine::Component& host, WorldGateState& state, const FirstStyleWorld& world,
                               FirstStyleHooks& hooks)
    : host_(host), s_(state), world_(world), hooks_(hooks) {}

engine::Scene& FirstStyleGate::scene() const { return host_.scene(); }
float FirstStyleGate::frameTime() const { return host_.time().deltaTime; }

void FirstStyleGate::runFrame() {
  firstRefreshes();
  if (!world_.walkOutAfterLookups) walkOutCheck();
  lookups();
  if (world_.walkOutAfterLookups) walkOutCheck();
  burst();
  openingSequence();
  openHorizon();
  closingSequence();
  pointerInput();
  ringSpin();
  resetDial();
  pressFeedback();
  ringSoundStop();
  seventhChevron();
  optionsSlide();
  consoleProximity();
  if (world_.seatProximity) seatProximity();
}

void FirstStyleGate::firstRefreshes() {
  s_.ship.ViewPivot = objectNamed(scene(), kViewPivotName);
  if (s_.style.GateInPlace != flags::kGateOrvel) setIntensity(s_.horizon.BlueLight, 0.0f);
  // Read with the default the start step uses: without it a fresh installation's full dial is neither
  // accepted nor rejected and the console hangs.
  s_.dial.difficulty = host_.settings().getString(keys::kDifficulty, difficulty::kEasy);
  float* clock = hooks_.breathTimer();
  float& timer = clock != nullptr ? *clock : s_.horizon.TimerSouffle;
  timer += frameTime();
  if (auto* breath = hooks_.breathEffect().get()) {
    if (timer <= kBreathTime) {
      breath->play();
    } else {
      breath->stop();
    }
  }
  s_.world.PlayerRigid = componentNamed<engine::Rigidbody>(scene(), kPlayerName);
}

void FirstStyleGate::walkOutCheck() {
  engine::SceneObject* player = s_.world.Player.get();
  if (player == nullptr) return;
  const engine::Vec3 p = player->localPosition();
  bool* arriving = hooks_.arrivalFlag();
  const bool inArrival = arriving != nullptr ? *arriving : s_.world.Invortex == flags::kLowerTrue;
  if (world_.walkOutZone.contains(p) && inArrival) {
    player->setLocalPosition(p + world_.walkOutStep);
  } else if (arriving != nullptr) {
    *arriving = false;
  } else {
    s_.world.Invortex = flags::kLowerFalse;
  }
}

void FirstStyleGate::findKeys(bool withPads) {
  const KeyNames& names = keyNames();
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    s_.dial.Symbole[n] = objectNamed(scene(), names.rest[n]);
    if (withPads) s_.dial.SymboleP[n] = objectNamed(scene(), names.pad[n]);
    s_.dial.SymboleOpen[n] = objectNamed(scene(), names.lit[n]);
  }
}

void FirstStyleGate::readyConsole(bool allPressedFlags, bool keysRequired) {
  s_.dial.checktouch = s_.horizon.vortex = s_.horizon.Sens = false;
  s_.status.settle();
  const std::size_t cleared = allPressedFlags ? kGlyphKeys : 7;
  for (std::size_t n = 1; n <= cleared; ++n) s_.dial.Touch[n] = false;
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    s_.dial.SymboleZ[n] = kKeyDepths[n];
    s_.dial.SymboleZOpen[n] = kKeyDepths[n] - kHiddenKeyDepth;
  }
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    if (keysRequired) s_.dial.Symbole[n].require();
    setLocalZ(s_.dial.Symbole[n], s_.dial.SymboleZ[n]);
    if (keysRequired) s_.dial.SymboleOpen[n].require();
    setLocalZ(s_.dial.SymboleOpen[n], s_.dial.SymboleZOpen[n]);
  }
}

void FirstStyleGate::findChevrons() {
  for (std::size_t k = 0; k < kChevronLampNames.size(); ++k) {
    s_.dial.Chevron[k][0] = objectNamed(scene(), kChevronLampNames[k][0]);
    s_.dial.Chevron[k][1] = objectNamed(scene(), kChevronLampNames[k][1]);
  }
}

void FirstStyleGate::loadHorizonMaterials() {
  engine::Resources& res = host_.engine().resources();
  const HorizonPaths& paths = horizonPaths();
  for (std::size_t k = 0; k < paths.opening.size(); ++k)
    s_.horizon.Opening[k] = res.load<engine::Material>(paths.opening[k]);
  for (std::size_t k = 1; k < paths.horizon.size(); ++k)
    s_.horizon.Horizon[k] = res.load<engine::Material>(paths.horizon[k]);
  for (std::size_t k = 0; k < paths.closing.size(); ++k)
    s_.horizon.Closing[k] = res.load<engine::Material>(paths.closing[k]);
  s_.horizon.None = res.load<engine::Material>(paths.idle);
}

void FirstStyleGate::lookups() {
  const engine::Scene& sc = scene();
  s_.panels.OrvelOption = objectNamed(sc, "OrvelOption");
  s_.panels.TessanOption = objectNamed(sc, "TessanOption");
  findKeys(false);
  s_.horizon.cube = objectNamed(sc, "Vortex0");
  s_.horizon.cube1 = objectNamed(sc, "Vortex1");  // only gates with a second burst have one
  s_.horizon.BlueLight = componentNamed<engine::Light>(sc, "BlueLight");
  s_.dial.LightCenterKelpad = componentNamed<engine::Light>(sc, "LightCenterKelpad");
  if (hooks_.chevronsAreLights()) {
    for (int k = 0; k < kChevronPairs; ++k) {
      s_.dial.ChevronLight[static_cast<std::size_t>(k)] =
          componentNamed<engine::Light>(sc, fmt::format("Lamp.{}12", k + 1));
    }
  }
  s_.horizon.Cylinder = componentNamed<engine::Renderer>(sc, "Cylinder");
  s_.discovery.SymboleEgypt = objectNamed(sc, "SandSymbole");
  s_.discovery.SymboleForest = objectNamed(sc, "ForestSymbole");
  s_.discovery.SymboleLave = objectNamed(sc, "VolcanoSymbole");
  s_.discovery.SymboleSnow = objectNamed(sc, "IceSymbole");
  s_.discovery.SymboleCave = objectNamed(sc, "CaveSymbole");
  s_.discovery.SymboleHunt = objectNamed(sc, "HuntSymbole");
  s_.discovery.SymboleDesert = objectNamed(sc, "DesertSymbole");
  s_.discovery.SymboleEarth = objectNamed(sc, "EarthSymbole");
  s_.discovery.UnkonwSymboleLave = componentNamed<engine::TextLabel>(sc, "UnknowVolcano");
  s_.discovery.UnkonwSymboleSnow = componentNamed<engine::TextLabel>(sc, "UnknowIce");
  s_.discovery.UnkonwSymboleCave = componentNamed<engine::TextLabel>(sc, "UnknowCave");
  s_.discovery.UnkonwSymboleHunt = componentNamed<engine::TextLabel>(sc, "UnknowHunt");
  s_.discovery.UnkonwSymboleDesert = componentNamed<engine::TextLabel>(sc, "UnknowDesert");
  s_.discovery.UnkonwSymboleEarth = componentNamed<engine::TextLabel>(sc, "UnknowEarth");
  s_.discovery.UnkonwPlanetEarth = componentNamed<engine::TextLabel>(sc, world_.earthTitleLabel);
  s_.story.NewMirekDialogue = componentNamed<engine::TextLabel>(sc, "NewMirekDialogue");
  s_.story.ObjectifTitle = componentNamed<engine::TextLabel>(sc, "ObjectifTitle");
  s_.story.ObjectifText = componentNamed<engine::TextLabel>(sc, "ObjectifText");
  if (auto* quote = s_.story.Quote.get()) quote->play(kQuoteState);
  hooks_.refreshAddressBook();
  s_.world.Player = objectNamed(sc, kPlayerName);
  for (int n = 1; n <= 7; ++n)
    s_.dial.Press[static_cast<std::size_t>(n)] =
        componentNamed<engine::SoundSource>(sc, fmt::format("Press{}", n));
  s_.dial.Startrotate = componentNamed<engine::SoundSource>(sc, "StartRotate");
  s_.dial.KelpadFail = componentNamed<engine::SoundSource>(sc, "KelpadFail");
  s_.dial.GateRotate = componentNamed<engine::SoundSource>(sc, "GateRotate");
  s_.horizon.OpenGate = componentNamed<engine::SoundSource>(sc, "OpenGate");
  s_.horizon.CloseGate = componentNamed<engine::SoundSource>(sc, "CloseGate");
  s_.dial.lockchevron = componentNamed<engine::SoundSource>(sc, "LockChevron");
  s_.horizon.VortexLoop = componentNamed<engine::SoundSource>(sc, "VortexLoop");
  s_.world.BruitTraversee = componentNamed<engine::SoundSource>(sc, "BruitTraversee");
  s_.ship.SkarvelStartUp = componentNamed<engine::SoundSource>(sc, "SkarvelStartUp");
  s_.ship.SkarvelDoors = componentNamed<engine::SoundSource>(sc, "SkarvelDoors");
  s_.story.ring_transporter = componentNamed<engine::SoundSource>(sc, "ring_transporter");
  s_.story.glimskiffcloak2 = componentNamed<engine::SoundSource>(sc, "glimskiffcloak2");
  s_.dial.glyph = objectNamed(sc, "Ring.001");
  loadHorizonMaterials();
}

void FirstStyleGate::optionsSlide() {
  engine::SceneObject* options = s_.panels.Options.get();
  if (options == nullptr) return;
  auto move = [&](float dx) {
    const engine::Vec3 p = options->localPosition();
    options->setLocalPosition({p.x + dx, p.y, p.z - kPanelSink});
  };
  auto x = [&] { return options->localPosition().x; };
  if (s_.panels.PanelOptionNumber == 2 && (!world_.tutorialPage || s_.panels.PanelOptionNumberTuto == 1) &&
      x() >= kPanelSecondPage) {
    move(-kPanelStep);
  }
  // The same test once or twice in a row: back to the first page at 100 or 200 a frame.
  const bool tutorialFirstPage = !world_.tutorialPage || s_.panels.PanelOptionNumberTuto == 1;
  for (int i = 0; i < world_.panelReturnMoves; ++i) {
    if (s_.panels.PanelOptionNumber == 1 && tutorialFirstPage && x() <= kPanelFirstPage) move(kPanelStep);
  }
  if (world_.tutorialPage && s_.panels.PanelOptionNumberTuto == 2 && s_.panels.PanelOptionNumber == 1 &&
      x() >= kPanelSecondPage) {
    move(-kPanelStep);
  }
}

void FirstStyleGate::consoleProximity() {
  const engine::SceneObject* player = s_.world.Player.get();
  const engine::SceneObject* console = s_.style.Kelpad1.get();
  // Nothing has set the console (the style switch does): it counts as far away.
  const bool near = player != nullptr && console != nullptr &&
                    within(player->position(), console->position(), engine::Vec3(kConsoleReach));
  if (near) {
    setLocalX(s_.panels.ImageOrus, kOrusShown);
    return;
  }
  setLocalX(s_.panels.ImageOrus, kOrusHidden);
  if (auto* first = s_.world.FirstCamera.get()) first->setEnabled(true);
  if (auto* second = s_.world.SecondCamera.get()) second->setEnabled(false);
}

void FirstStyleGate::seatProximity() {
  const engine::SceneObject* player = s_.world.Player.get();
  const engine::SceneObject* seat = s_.ship.Component25_1.get();
  const bool near = player != nullptr && seat != nullptr && within(player->position(), seat->position(), kSeatReach);
  s_.ship.acoterdelachaiseSkarvel = near ? flags::kOk : flags::kKo;
}

}  // namespace game
