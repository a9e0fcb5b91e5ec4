/*
 * Swaps a world's gate between two styles by lifting one set of models away and lowering the
 * other. A selection records the wanted style and starts a beam, at once or after a reset of the
 * dialled address; the beam routine widens lights and adds emitters, then sets Transit to the move
 * value. The frame step moves the models while that value stands, and at the end stores the new
 * style and marks the swap done, which switches the beam off. Positions, thresholds and special
 * rules come from the world's table row.
 */
#include "game/extras/gate_style_switch.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/core/picture_paths.h"
#include "game/core/stored_keys.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
using enum World;
using engine::Vec3;

constexpr Vec3 kShown{1.0f};
constexpr Vec3 kShrunk{0.0f};
// The beam's emitters on the gate and on the console, [0] unused: found again every frame.
constexpr std::array<std::string_view, kBeamEmitters + 1> kGateEmitters = {
    "", "Pgate1", "Pgate2", "Pgate3", "Pgate4", "Pgate5", "Pgate6", "Pgate7", "Pgate8"};
constexpr std::array<std::string_view, kBeamEmitters + 1> kConsoleEmitters = {
    "", "Pkelpad1", "Pkelpad2", "Pkelpad3", "Pkelpad4", "Pkelpad5", "Pkelpad6", "Pkelpad7", "Pkelpad8"};

// TeleportGateCave is the reference member; every other row lists only where it differs.
const std::array<GateStyleRow, 8> kRows = {{
    {.className = "TeleportGateCave",
     .world = Cave,
     .gate1XZ = {-41.1f, -13.9f},
     .kelpad1XZ = {-23.3f, -6.3f},
     .gate2XZ = {-41.1f, -13.9f},
     .firstStyle = {3.3f, -1.69f, 103.3f},
     .secondStyle = {103.3f, -100.69f, 3.3f},
     .threshold = 232.14f},
    {.className = "TeleportGateDesert",
     .world = Desert,
     .gate1XZ = {395.7f, 568.0f},
     .kelpad1XZ = {392.0f, 557.63f},
     .gate2XZ = {395.7f, 568.0f},
     .firstStyle = {13.7f, 9.86f, 1300.7f},
     .secondStyle = {1300.7f, 100.29f, 13.7f},
     .threshold = 13.7f},
    {.className = "TeleportGateEgypt",
     .world = HomeWorld,
     .gate1XZ = {97.09f, 153.3f},
     .kelpad1XZ = {103.4f, 143.35f},
     .gate2XZ = {97.09f, 153.3f},
     .firstStyle = {232.14f, 225.157f, 1232.14f},
     .secondStyle = {1232.14f, 1225.157f, 232.14f},
     .threshold = 232.14f,
     .guard = StyleGuard::Ship},
    {.className = "TeleportGateForest",
     .world = Forest,
     .gate1XZ = {103.9f, 108.33f},
     .kelpad1XZ = {94.66f, 114.86f},
     .gate2XZ = {103.9f, 108.33f},
     .firstStyle = {29.3f, 25.78f, 1029.3f},
     .secondStyle = {1029.3f, 1025.78f, 29.3f},
     .threshold = 232.14f},
    {.className = "TeleportGateHunt",
     .world = Hunt,
     .gate1XZ = {3383.667f, 1342.72f},
     .kelpad1XZ = {3396.66f, 1345.4f},
     .gate2XZ = {3383.667f, 1342.72f},
     .firstStyle = {65.83f, 62.906f, 165.83f},
     .secondStyle = {165.83f, 162.906f, 65.83f},
     .threshold = 232.14f},
    {.className = "TeleportGateLave",
     .world = Lava,
     .gate1XZ = {226.6823f, 336.0526f},
     .kelpad1XZ = {237.47f, 342.22f},
     .gate2XZ = {226.6823f, 336.0526f},
     .firstStyle = {36.33f, 29.63f, 1036.33f},
     .secondStyle = {1036.33f, 1129.63f, 36.33f},
     .threshold = 232.14f},
    {.className = "TeleportGateHaldor",
     .world = HomeBase,
     .gate1XZ = {-9.77f, -59.68f},
     .kelpad1XZ = {},
     .gate2XZ = {-9.77f, -59.74f},
     .firstStyle = {4.09f, 0.0f, 400.09f},
     .secondStyle = {400.09f, 0.0f, 4.09f},
     .threshold = 232.14f,
     .hasConsole = false,
     .firstGateScale = Vec3(1.07561f),
     .secondGateScale = {0.718f, 0.81f, 0.72f},
     .guard = StyleGuard::Intro},
    {.className = "TeleportGateSnow",
     .world = Snow,
     .gate1XZ = {180.2f, 89.9f},
     .kelpad1XZ = {190.3909f, 80.34949f},
     .gate2XZ = {180.2f, 89.9f},
     .firstStyle = {3.4f, 0.11f, 300.4f},
     .secondStyle = {300.4f, 1000.11f, 3.4f},
     .threshold = 232.14f,
     .dimsBlueLightOnFirst = true},
}};

void play(const ParticlesRef& p) {
  if (auto* e = p.get()) e->play();
}
void stopEmitter(const ParticlesRef& p) {
  if (auto* e = p.get()) e->stop();
}
void setScale(const ObjectRef& o, Vec3 scale) {
  if (auto* p = o.get()) p->setLocalScale(scale);
}
// A missing model reads as height 0, which is below every row's threshold, so moveModels finishes
// the swap instead of waiting for it.
float localY(const ObjectRef& o) {
  const auto* p = o.get();
  return p != nullptr ? p->localPosition().y : 0.0f;
}
void raise(const ObjectRef& o, float by) {
  setLocalY(o, localY(o) + by);
}
void showLogo(const ObjectRef& button, const SpriteRef& logo) {
  if (auto* o = button.get()) {
    if (auto* image = o->getComponent<engine::Image>()) image->sprite = logo;
  }
}
}  // namespace

std::span<const GateStyleRow> gateStyleRows() {
  return kRows;
}

// A world without a row gets the first one, the cave's, so the returned row's world can differ
// from the one asked for.
const GateStyleRow& gateStyleRow(World world) {
  const auto* row = std::ranges::find(kRows, world, &GateStyleRow::world);
  return row != kRows.end() ? *row : kRows.front();
}

WorldGateState& GateStyleSwitch::gate() const {
  return gateState(row_->world);
}

void GateStyleSwitch::findModels() {
  StylePart& style = gate().style;
  style.Gate1 = objectNamed(scene(), "FinalGateV2 1");
  style.Gate2 = objectNamed(scene(), "Corvane_Wayring");
  if (row_->hasConsole) style.Kelpad1 = objectNamed(scene(), "FinalKelpadV3");
}

void GateStyleSwitch::findBeam() {
  // Slot 0 is skipped so that an emitter's index equals the number in its name.
  for (int n = 1; n <= kBeamEmitters; ++n) {
    Pgate[n] = componentNamed<engine::ParticleSystem>(scene(), kGateEmitters[n]);
    if (row_->hasConsole) Pkelpad[n] = componentNamed<engine::ParticleSystem>(scene(), kConsoleEmitters[n]);
  }
  StyleSwitchState& shared = this->shared();
  shared.LightGateTeleport = componentNamed<engine::Light>(scene(), "LightGateTeleport");
  if (row_->hasConsole)
    shared.LightkelpadTeleport = componentNamed<engine::Light>(scene(), "LightkelpadTeleport");
  shared.UlmariSound = componentNamed<engine::SoundSource>(scene(), "UlmariSound");
}

// Gathers what onStart uses: it places the models and puts one of the loaded logos on the options
// button.
void GateStyleSwitch::onCreate() {
  findBeam();
  findModels();
  gate().style.Reglages = objectNamed(scene(), "Reglages");
  StyleSwitchState& shared = this->shared();
  shared.LogoHaldor = engine().resources().load<engine::Sprite>(pictures::kFirstStyleLogo);
  shared.LogoPHAREL = engine().resources().load<engine::Sprite>(pictures::kSecondStyleLogo);
}

void GateStyleSwitch::place(const StyleHeights& heights) {
  StylePart& style = gate().style;
  // The XZ pairs have two components, so their y member holds the z coordinate.
  setLocal(style.Gate1, {row_->gate1XZ.x, heights.gate1, row_->gate1XZ.y});
  if (row_->hasConsole) setLocal(style.Kelpad1, {row_->kelpad1XZ.x, heights.kelpad1, row_->kelpad1XZ.y});
  setLocal(style.Gate2, {row_->gate2XZ.x, heights.gate2, row_->gate2XZ.y});
}

void GateStyleSwitch::onStart() {
  StylePart& style = gate().style;
  StyleSwitchState& shared = this->shared();
  style.GateInPlace = settings().getString(keys::kGateInPlace, flags::kGateOrvel);
  // Any other stored value leaves the models where the scene put them.
  if (style.GateInPlace == flags::kGateOrvel) {
    place(row_->firstStyle);
    showLogo(style.Reglages, shared.LogoHaldor);
  } else if (style.GateInPlace == flags::kGateTessan) {
    place(row_->secondStyle);
    showLogo(style.Reglages, shared.LogoPHAREL);
  }
  const engine::Handle<GateStyleSwitch> self(this);
  bindButton(scene(), "ImageSelectGate", &shared.ImageSelectGate, shared.ButtonSelectGate, self,
             &GateStyleSwitch::SelectGateOrvel);
  bindButton(scene(), "Tessan", &shared.ImageSelectGate2, shared.ButtonSelectGate2, self,
             &GateStyleSwitch::SelectGateTessan);
}

// Refused when this style already stands or while the gate is open or closing. A refusal leaves
// GateSelected as it was, which guardStep relies on to try again.
void GateStyleSwitch::SelectGateOrvel() {
  const WorldGateState& s = gate();
  if (s.style.GateInPlace == flags::kGateOrvel) return;
  if (s.status.ClosingGate() || s.status.GateOpen()) return;
  // Such a row dims the light when the choice is made; for the others it waits until moveModels
  // ends the swap.
  if (row_->dimsBlueLightOnFirst) setIntensity(s.horizon.BlueLight, 0.0f);
  select(flags::kGateOrvel, shared().LogoHaldor);
}

void GateStyleSwitch::SelectGateTessan() {
  const WorldGateState& s = gate();
  if (s.style.GateInPlace == flags::kGateTessan) return;
  if (s.status.ClosingGate() || s.status.GateOpen()) return;
  select(flags::kGateTessan, shared().LogoPHAREL);
}

// An undialled gate that is not opening starts the beam directly; with glyphs dialled, a reset is
// requested and the beam follows after the wait in StartCloseGate.
void GateStyleSwitch::select(std::string_view style, const SpriteRef& logo) {
  WorldGateState& s = gate();
  // Tells moveModels which way to move; GateInPlace keeps the old style until the swap ends.
  s.style.GateSelected = style;
  showLogo(s.style.Reglages, logo);
  if (s.dial.AdressCount == 0 && !s.status.openGate()) {
    StartTeleport();
    return;
  }
  // With no glyph dialled but the horizon opening, the choice and the logo stay and no beam starts.
  if (s.dial.AdressCount != 0) {
    s.status.requestReset();
    startRoutine(StartCloseGate());
  }
}

// Falls back to the free function when the scene has no manager or its manager serves another
// world. The two states are compared by address, so equal contents are not enough.
void GateStyleSwitch::hideOptions() {
  WorldGateState& s = gate();
  s.panels.OptionShow = false;
  // The world's own manager, so that the home base's rule for its intro holds here too.
  if (auto* manager = scene().findComponent<FirstStyleManager>();
      manager != nullptr && &manager->worldState() == &s) {
    manager->ShowOptions();
  } else {
    options::showOptions(s);
  }
}

void GateStyleSwitch::setBeamRange(float range) {
  setRange(shared().LightGateTeleport, range);
  setRange(shared().LightkelpadTeleport, range);
}

// Pkelpad is empty where there is no console; play tests the handle, so only the gate's emitter
// starts.
void GateStyleSwitch::playEmitters(int n) {
  play(Pgate[n]);
  play(Pkelpad[n]);
}

void GateStyleSwitch::StartTeleport() {
  WorldGateState& s = gate();
  playUnlessPlaying(shared().UlmariSound);
  hideOptions();
  setBeamRange(kBeamStartRange);
  startRoutine(TeleportEffect());
  // Set 1 starts without a wait; TeleportEffect adds sets 2 to 8.
  playEmitters(1);
  if (auto* loop = s.horizon.VortexLoop.get()) {
    loop->setMaxDistance(0.101f);
    loop->setMinDistance(0.1f);
  }
  s.status.finishClosing();  // a closing cut short by the beam; nothing opens behind an iris here
}

// Sixteen steps, each waiting before it acts, put the start of the move about 1.6 s after the
// start of the beam. Sets 2 to 8 alternate with ranges 4 to 10, then 11 and 12 follow.
engine::Routine GateStyleSwitch::TeleportEffect() {
  // Each step 0.1 s after the one before: a set of emitters more, or both lights a little wider.
  struct BeamStep {
    int emitters;  // 0: none
    float range;   // 0: unchanged
  };
  static constexpr std::array<BeamStep, 16> kBeam = {{{2, 0.0f},
                                                      {0, 4.0f},
                                                      {3, 0.0f},
                                                      {0, 5.0f},
                                                      {4, 0.0f},
                                                      {0, 6.0f},
                                                      {5, 0.0f},
                                                      {0, 7.0f},
                                                      {6, 0.0f},
                                                      {0, 8.0f},
                                                      {7, 0.0f},
                                                      {0, 9.0f},
                                                      {8, 0.0f},
                                                      {0, 10.0f},
                                                      {0, 11.0f},
                                                      {0, 12.0f}}};
  // Has to replace the done value: while that stands, onFrame zeroes the lights and stops the
  // emitters every frame.
  shared().Transit = flags::kTransitBeam;
  for (const BeamStep& step : kBeam) {
    co_await engine::waitSeconds(kBeamStepSeconds);
    if (step.emitters != 0) playEmitters(step.emitters);
    if (step.range != 0.0f) setBeamRange(step.range);
  }
  // Hands over to moveModels, which onFrame calls only while this value stands.
  shared().Transit = flags::kTransitMove;
}

// Hides the panel at once, then gives the requested reset two seconds before the beam starts.
engine::Routine GateStyleSwitch::StartCloseGate() {
  constexpr float kResetSeconds = 2.0f;
  hideOptions();
  co_await engine::waitSeconds(kResetSeconds);
  StartTeleport();
}

// Forces the first style where the row's rule asks for it: under the ship guard while the stored
// setting is true, under the intro guard while the story's FirstTime has the expected value.
void GateStyleSwitch::guardStep() {
  const WorldGateState& s = gate();
  bool wantsFirst = false;
  if (row_->guard == StyleGuard::Ship) {
    DansSkarvel = settings().getString(keys::kDansSkarvel, flags::kFalse);
    wantsFirst = DansSkarvel == flags::kTrue;
  } else if (row_->guard == StyleGuard::Intro) {
    wantsFirst = s.story.FirstTime == flags::kScenarioEnCours;
  }
  // While the gate is open or closing the call returns at once, so it is repeated until it takes.
  if (wantsFirst && s.style.GateInPlace != flags::kGateOrvel && s.style.GateSelected != flags::kGateOrvel) {
    // GateSelected is tested as well because GateInPlace changes only at the end of the swap;
    // without that test the beam would be started again every frame.
    SelectGateOrvel();
  }
}

// Does one frame of the swap. The outgoing models rise while the incoming ones drop, until the
// incoming gate is under the row's threshold; then it is set to its exact height, so overshoot
// does not matter. With the home world's first style placed at start, the second gate drops from
// 1232.14 until below 232.14 and is put at 232.14. In the cave it starts at 103.3, already under
// the threshold, so the swap ends in its first frame.
void GateStyleSwitch::moveModels() {
  WorldGateState& s = gate();
  StylePart& style = s.style;
  if (style.GateSelected == flags::kGateOrvel) {
    raise(style.Gate2, kModelRise);
    if (localY(style.Gate1) >= row_->threshold) {
      raise(style.Gate1, -kModelDrop);
      // The console has no test of its own: it drops with the gate and is set to its height when
      // the gate arrives.
      if (row_->hasConsole) raise(style.Kelpad1, -kModelDrop);
      return;
    }
    setLocalY(style.Gate1, row_->firstStyle.gate1);
    if (row_->hasConsole) setLocalY(style.Kelpad1, row_->firstStyle.kelpad1);
    setScale(style.Gate2, kShrunk);
    setScale(style.Gate1, row_->firstGateScale);
    if (row_->hasConsole) setScale(style.Kelpad1, kShown);
    // Ends the calls from onFrame; without it the outgoing gate would keep rising.
    shared().Transit = flags::kTransitDone;
    style.GateInPlace = flags::kGateOrvel;
    // Stored only now, so a game ended in mid-swap starts again with the old style.
    settings().setString(keys::kGateInPlace, flags::kGateOrvel);
    setIntensity(s.horizon.BlueLight, 0.0f);
  } else if (style.GateSelected == flags::kGateTessan) {
    raise(style.Gate1, kModelRise);
    if (row_->hasConsole) raise(style.Kelpad1, kModelRise);
    if (localY(style.Gate2) >= row_->threshold) {
      raise(style.Gate2, -kModelDrop);
      return;
    }
    setLocalY(style.Gate2, row_->secondStyle.gate2);
    setScale(style.Gate2, row_->secondGateScale);
    setScale(style.Gate1, kShrunk);
    if (row_->hasConsole) setScale(style.Kelpad1, kShrunk);
    shared().Transit = flags::kTransitDone;
    style.GateInPlace = flags::kGateTessan;
    settings().setString(keys::kGateInPlace, flags::kGateTessan);
    setIntensity(s.horizon.GreyLight, 0.0f);
  }
}

// The handles are refreshed before moveModels uses them. The two Transit tests are separate, so a
// swap that finishes in this frame also has its beam switched off in it.
void GateStyleSwitch::onFrame() {
  guardStep();
  findBeam();
  findModels();
  if (shared().Transit == flags::kTransitMove) moveModels();
  // The done value stays until the next beam, so this repeats every frame in between.
  if (shared().Transit == flags::kTransitDone) {
    setBeamRange(0.0f);
    for (int n = 1; n <= kBeamEmitters; ++n) {
      stopEmitter(Pgate[n]);
      stopEmitter(Pkelpad[n]);
    }
  }
}

}  // namespace game
