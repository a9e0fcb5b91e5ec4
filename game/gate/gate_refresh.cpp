// Phases 1, 2, 3, 14, 15 and 16: what the step looks up again every frame, and where the player stands;
// and the pieces of the set-up steps that find the console.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/address_book.h"
#include "game/gate/console_content.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_names.h"
#include "game/shared/held_loads.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
namespace names = gate_names;

// The breath effect plays while its timer is at or below this many seconds; firstRefreshes stops
// it on every later frame.
constexpr float kBreathTime = 0.005f;
constexpr float kPanelStep = 100.0f;
constexpr float kPanelSink = 0.05f;
// The slide tests x before each move of 100, so the panel comes to rest one step past this limit:
// from -100 it passes the test 18 times, the last at -1800, and stops at -1900.
constexpr float kPanelSecondPage = -1800.0f;
// The way back also overshoots by one step: the panel still moves at -100 and rests at 0.
constexpr float kPanelFirstPage = -100.0f;
constexpr float kConsoleReach = 2.0f;
constexpr float kOrusShown = 721.2f;
constexpr float kOrusHidden = 1721.2f;
constexpr engine::Vec3 kSeatReach{2.0f, 2.0f, 3.0f};
constexpr std::string_view kQuoteState = "18-All";

// What phase 3 finds again on every frame, whatever the world. "Vortex1" is only in gates with a
// second burst.
constexpr GateLookup kFrameLookups[] = {
    find<&PanelsPart::OrvelOption>(names::kOrvelOption),
    find<&PanelsPart::TessanOption>(names::kTessanOption),
    find<&HorizonPart::cube>(names::kBurst),
    find<&HorizonPart::cube1>(names::kSecondBurst),
    find<&HorizonPart::BlueLight>(names::kBlueLight),
    find<&DialPart::LightCenterKelpad>(names::kCentreLight),
    find<&HorizonPart::Cylinder>(names::kHorizon),
    find<&DiscoveryPart::SymboleEgypt>(names::kSandSymbole),
    find<&DiscoveryPart::SymboleForest>(names::kForestSymbole),
    find<&DiscoveryPart::SymboleLave>(names::kVolcanoSymbole),
    find<&DiscoveryPart::SymboleSnow>(names::kIceSymbole),
    find<&DiscoveryPart::SymboleCave>(names::kCaveSymbole),
    find<&DiscoveryPart::SymboleHunt>(names::kHuntSymbole),
    find<&DiscoveryPart::SymboleDesert>(names::kDesertSymbole),
    find<&DiscoveryPart::SymboleEarth>(names::kEarthSymbole),
    find<&DiscoveryPart::UnkonwSymboleLave>(names::kUnknowVolcano),
    find<&DiscoveryPart::UnkonwSymboleSnow>(names::kUnknowIce),
    find<&DiscoveryPart::UnkonwSymboleCave>(names::kUnknowCave),
    find<&DiscoveryPart::UnkonwSymboleHunt>(names::kUnknowHunt),
    find<&DiscoveryPart::UnkonwSymboleDesert>(names::kUnknowDesert),
    find<&DiscoveryPart::UnkonwSymboleEarth>(names::kUnknowEarth),
    find<&StoryPart::NewMirekDialogue>(names::kNewMirekDialogue),
    find<&StoryPart::ObjectifTitle>(names::kObjectifTitle),
    find<&StoryPart::ObjectifText>(names::kObjectifText),
    find<&WorldPart::Player>(names::kPlayer),
    find<&DialPart::Startrotate>(names::kStartRotate),
    find<&DialPart::KelpadFail>(names::kKelpadFail),
    find<&DialPart::GateRotate>(names::kGateRotate),
    find<&HorizonPart::OpenGate>(names::kOpenGate),
    find<&HorizonPart::CloseGate>(names::kCloseGate),
    find<&DialPart::lockchevron>(names::kLockChevron),
    find<&HorizonPart::VortexLoop>(names::kVortexLoop),
    find<&WorldPart::BruitTraversee>(names::kBruitTraversee),
    find<&ShipPart::SkarvelStartUp>(names::kSkarvelStartUp),
    find<&ShipPart::SkarvelDoors>(names::kSkarvelDoors),
    find<&StoryPart::ring_transporter>(names::kRingTransporter),
    find<&StoryPart::glimskiffcloak2>(names::kGlimskiffcloak2),
    find<&DialPart::glyph>(names::kRing),
};

// Tests an axis-aligned box, not a distance, with the bounds included. With a reach of 2 on each
// axis, a point off by 2 on x and 2 on z still counts as near, though it is about 2.83 away.
bool within(engine::Vec3 a, engine::Vec3 b, engine::Vec3 reach) {
  const engine::Vec3 d = glm::abs(a - b);
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}
}  // namespace

std::span<const GateLookup> FirstStyleGate::everyFrameLookups() {
  return kFrameLookups;
}

FirstStyleGate::FirstStyleGate(FirstStyleManager& manager)
    : host_(manager), s_(manager.worldState()), row_(manager.row()) {}

engine::Scene& FirstStyleGate::scene() const {
  return host_.scene();
}
float FirstStyleGate::frameTime() const {
  return host_.time().deltaTime;
}

// The order carries state from step to step. ringSpin clears CheckGateRorate once the ring has
// locked, so ringSoundStop ends the rotation loop in that same frame, and seventhChevron has to
// follow ringSpin to see the lock without a frame's delay. pressFeedback raises the flag before
// ringSoundStop reads it, so a rotation just scheduled by the first glyph is not cancelled. Steps
// ahead of lookups() work with the objects found on the previous frame.
void FirstStyleGate::runFrame() {
  firstRefreshes();
  if (!row_.arrival.walkOutAfterLookups) walkOutCheck();
  lookups();
  if (row_.arrival.walkOutAfterLookups) walkOutCheck();
  burst();
  openingSequence();
  openHorizon();
  closingSequence();
  autoClose();
  pointerInput();
  ringSpin();
  resetDial();
  pressFeedback();
  ringSoundStop();
  seventhChevron();
  optionsSlide();
  if (row_.panels.consoleProximity) consoleProximity();
  if (row_.panels.seatProximity) seatProximity();
}

void FirstStyleGate::firstRefreshes() {
  s_.ship.ViewPivot = objectNamed(scene(), names::kViewPivot);
  // The light is put out before the sequence steps run, so outside an Orvel gate a brightness
  // lasts only if it is set again on each frame. The light used here is the one found by an
  // earlier lookup.
  if (s_.style.GateInPlace != flags::kGateOrvel) setIntensity(s_.horizon.BlueLight, 0.0f);
  // Read with the default the start step uses: without it a fresh installation's full dial is neither
  // accepted nor rejected and the console hangs.
  s_.dial.difficulty = row_.opening.fixedDifficulty.empty()
                           ? host_.settings().getString(keys::kDifficulty, difficulty::kEasy)
                           : std::string(row_.opening.fixedDifficulty);
  // A reference, so the time is added to whichever clock the row selects. It advances before the
  // test below and nothing here resets it: starting from zero, a first frame longer than 5 ms
  // already goes to stop().
  float& timer = row_.breathClock == GateRow::Clock::Own ? host_.TimerSouffle : s_.horizon.TimerSouffle;
  timer += frameTime();
  if (auto* breath = host_.SouffleFX.get()) {
    if (timer <= kBreathTime) {
      breath->play();
    } else {
      breath->stop();
    }
  }
  s_.world.PlayerRigid = componentNamed<engine::Rigidbody>(scene(), names::kPlayer);
}

// Pushes an arriving player by a fixed step per frame, not scaled by frame time, until the
// position leaves the zone; the next check then clears the arrival. Without a player it returns
// early and Invortex keeps its value, so the walk-out can still happen once the player is found.
void FirstStyleGate::walkOutCheck() {
  engine::SceneObject* player = s_.world.Player.get();
  if (player == nullptr) return;
  const engine::Vec3 p = player->localPosition();
  if (row_.arrival.walkOutZone.contains(p) && s_.world.Invortex == flags::kLowerTrue) {
    player->setLocalPosition(p + row_.arrival.walkOutStep);
  } else {
    // Reached on every frame without a walk-out, not just on the one that ends it, so
    // arrivalCleared() has to tolerate repeated calls.
    host_.arrivalCleared();
    s_.world.Invortex = flags::kLowerFalse;
  }
}

// Writes to the state it is given rather than to s_. Keys count from 1, so slot 0 of each array is
// left alone, and without withPads the SymboleP entries keep their earlier values.
void FirstStyleGate::findKeys(const engine::Scene& scene, WorldGateState& s, bool withPads) {
  const names::Numbered& numbered = names::numbered();
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    s.dial.Symbole[n] = objectNamed(scene, numbered.key[n]);
    if (withPads) s.dial.SymboleP[n] = objectNamed(scene, numbered.pad[n]);
    s.dial.SymboleOpen[n] = objectNamed(scene, numbered.lit[n]);
  }
}

// Returns the dial to its untouched state, then places the keys if the row has a depth table.
// Without one it returns early, leaving SymboleZ, SymboleZOpen and the key positions as they were.
void FirstStyleGate::readyConsole() {
  s_.dial.checktouch = s_.horizon.vortex = s_.horizon.Sens = false;
  s_.status.settle();
  const std::size_t cleared = row_.keys.allPressedFlagsAtStart ? kGlyphKeys : kFullDial;
  for (std::size_t n = 1; n <= cleared; ++n) s_.dial.Touch[n] = false;
  if (!row_.keys.depthTable) return;
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    s_.dial.SymboleZ[n] = kKeyDepths[n];
    // The lit twin gets the same depth less kHiddenKeyDepth, which keeps every pair the same
    // distance apart whatever the key's own depth.
    s_.dial.SymboleZOpen[n] = kKeyDepths[n] - kHiddenKeyDepth;
  }
  const bool required = row_.keys.need == Need::Required;
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    // The requirement is checked right before each move, key first and then twin, so the keys
    // ahead of a missing one have already been placed.
    if (required) s_.dial.Symbole[n].require();
    setLocalZ(s_.dial.Symbole[n], s_.dial.SymboleZ[n]);
    if (required) s_.dial.SymboleOpen[n].require();
    setLocalZ(s_.dial.SymboleOpen[n], s_.dial.SymboleZOpen[n]);
  }
}

// Pairs count from 0 here while glyphs count from 1: lightPair takes the glyph count less one, and
// the seventh pair is index 6.
void FirstStyleGate::findChevrons() {
  for (std::size_t k = 0; k < kChevronLampNames.size(); ++k) {
    s_.dial.Chevron[k][0] = objectNamed(scene(), kChevronLampNames[k][0]);
    s_.dial.Chevron[k][1] = objectNamed(scene(), kChevronLampNames[k][1]);
  }
}

void FirstStyleGate::loadHorizonMaterials() {
  engine::Resources& res = host_.engine().resources();
  const names::Numbered& paths = names::numbered();
  // Each material takes the next held slot, so a slot belongs to a path purely by its position in
  // this sequence. Keep the order of the loads the same on every call, and keep
  // heldHorizonMaterials large enough for all of them: a new load needs a new slot.
  auto held = host_.heldHorizonMaterials.begin();
  auto load = [&](MaterialRef& field, std::string_view path) { field = loadHeld(res, *held++, path); };
  for (std::size_t k = 0; k < paths.opening.size(); ++k) load(s_.horizon.Opening[k], paths.opening[k]);
  // Horizon counts from 1, unlike Opening and Closing, so entry 0 is neither loaded nor given a
  // slot.
  for (std::size_t k = 1; k < paths.horizon.size(); ++k) load(s_.horizon.Horizon[k], paths.horizon[k]);
  for (std::size_t k = 0; k < paths.closing.size(); ++k) load(s_.horizon.Closing[k], paths.closing[k]);
  load(s_.horizon.None, row_.sequences.idleMaterial);
}

// Fills s_ from the scene, either completely or, with onlyUnkept, just the table entries that have
// no carry function and so must be searched for on each frame. The row's table runs after the
// common one, so its result stands where both set the same field.
void FirstStyleGate::findFrameObjects(bool onlyUnkept) {
  const engine::Scene& sc = scene();
  for (const std::span<const GateLookup> table : {everyFrameLookups(), row_.frameLookups}) {
    for (const GateLookup& l : table) {
      if (!onlyUnkept || l.carry == nullptr) l.assign(s_, sc, l.name, l.need);
    }
  }
  // Everything below is searched for only on a full pass. carryFrameObjects must copy each of
  // these fields, or they would not be refreshed on frames that use the kept results.
  if (onlyUnkept) return;
  findKeys(sc, s_, false);
  const names::Numbered& numbered = names::numbered();
  if (row_.chevrons.kind == ChevronPolicy::Kind::Lights) {
    for (std::size_t k = 0; k < numbered.lamp.size(); ++k)
      s_.dial.ChevronLight[k] = componentNamed<engine::Light>(sc, numbered.lamp[k]);
  }
  for (std::size_t n = 1; n <= kFullDial; ++n)
    s_.dial.Press[n] = componentNamed<engine::SoundSource>(sc, numbered.press[n]);
  s_.discovery.UnkonwPlanetEarth = componentNamed<engine::TextLabel>(sc, row_.panels.earthTitleLabel);
}

// The counterpart of a full findFrameObjects pass, used in both directions: from s_ into the kept
// state after a search, and from the kept state into s_ on later frames. The pads are left out
// because the frame search does not look for them.
void FirstStyleGate::carryFrameObjects(const WorldGateState& from, WorldGateState& to) const {
  for (const std::span<const GateLookup> table : {everyFrameLookups(), row_.frameLookups}) {
    for (const GateLookup& l : table) {
      if (l.carry != nullptr) l.carry(from, to);
    }
  }
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    to.dial.Symbole[n] = from.dial.Symbole[n];
    to.dial.SymboleOpen[n] = from.dial.SymboleOpen[n];
  }
  if (row_.chevrons.kind == ChevronPolicy::Kind::Lights) to.dial.ChevronLight = from.dial.ChevronLight;
  for (std::size_t n = 1; n <= kFullDial; ++n) to.dial.Press[n] = from.dial.Press[n];
  to.discovery.UnkonwPlanetEarth = from.discovery.UnkonwPlanetEarth;
}

// Searches the whole set once for a scene and keeps the result; while that result is current, it
// copies the fields back and searches only for the entries that cannot be carried.
void FirstStyleGate::lookups() {
  // The fields are set every frame either way: another component may have written one since.
  if (const WorldGateState* found = host_.frameLookupsFound.current(scene())) {
    carryFrameObjects(*found, s_);
    findFrameObjects(/*onlyUnkept=*/true);
  } else {
    findFrameObjects(/*onlyUnkept=*/false);
    carryFrameObjects(s_, host_.frameLookupsFound.keep(scene()));
  }
  if (auto* quote = s_.story.Quote.get()) quote->play(kQuoteState);
  addressbook::hideDisplay(s_, row_.panels.earthEntry);
  loadHorizonMaterials();
}

// Moves the panel one step at a time towards the page that the option numbers select. The three
// tests need different number pairs, so only one direction can apply in a frame; on a tutorial
// gate with both numbers at 2, the panel stays put.
void FirstStyleGate::optionsSlide() {
  engine::SceneObject* options = s_.panels.Options.get();
  if (options == nullptr) return;
  auto move = [&](float dx) {
    const engine::Vec3 p = options->localPosition();
    options->setLocalPosition({p.x + dx, p.y, p.z - kPanelSink});
  };
  auto x = [&] { return options->localPosition().x; };
  const bool tutorialPage = row_.panels.tutorialPage;
  const bool tutorialFirstPage = !tutorialPage || s_.panels.PanelOptionNumberTuto == 1;
  if (s_.panels.PanelOptionNumber == 2 && tutorialFirstPage && x() >= kPanelSecondPage) move(-kPanelStep);
  // The same test once or twice in a row: back to the first page at 100 or 200 a frame.
  for (int i = 0; i < row_.panels.returnMoves; ++i) {
    // x is read again on each pass, so two moves a frame end at the same place as one: from -1900
    // the panel reaches -100 after nine frames, then 0, where the second test fails.
    if (s_.panels.PanelOptionNumber == 1 && tutorialFirstPage && x() <= kPanelFirstPage) move(kPanelStep);
  }
  if (tutorialPage && s_.panels.PanelOptionNumberTuto == 2 && s_.panels.PanelOptionNumber == 1 &&
      x() >= kPanelSecondPage) {
    move(-kPanelStep);
  }
}

// Near the console the cameras are left as they are, so a switch to the second camera can last.
// Away from it, each frame enables the first camera and disables the second, which also brings the
// view back when the player walks off.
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
  const bool near =
      player != nullptr && seat != nullptr && within(player->position(), seat->position(), kSeatReach);
  // Written on every frame, so the flag falls back to kKo as soon as the player leaves the box or
  // either object is missing.
  s_.ship.acoterdelachaiseSkarvel = near ? flags::kOk : flags::kKo;
}

}  // namespace game
