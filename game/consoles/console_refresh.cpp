// What the console looks up again every frame, and the planet list with its discovery.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_helpers.h"
#include "game/consoles/console_names.h"
#include "game/consoles/second_style_console.h"
#include "game/core/stored_keys.h"
#include "game/shared/held_loads.h"
#include "game/shared/kept_lookups.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace names = console_names;

namespace {
constexpr float kListShown = 0.0f;
constexpr float kListAway = -2000.0f;

// The flags the discovery reads and writes back, in order, with their defaults and the scene that marks
// each. The first two live in the world's gate state, the others in the console's.
struct DiscoveryRow {
  // Settings key under which the flag is stored.
  std::string_view key;
  // Text the flag takes when the store has no value for the key.
  std::string_view fallback;
  // Scene name that turns the flag from false to true when the console starts there.
  std::string_view scene;
};
// The row order must match the pointer list in DiscoverPlanet, which pairs the two by index.
// Reordering only one of them would save one planet's flag under another planet's key.
constexpr std::array<DiscoveryRow, 8> kDiscoveryRows = {{
    {keys::kPlanetEgypt, flags::kLowerTrue, scenes::kHomeWorld},
    {keys::kPlanetForest, flags::kLowerTrue, scenes::kForest},
    {keys::kPlanetLave, flags::kLowerFalse, scenes::kLava},
    {keys::kPlanetSnow, flags::kLowerFalse, scenes::kSnow},
    {keys::kPlanetCave, flags::kLowerFalse, scenes::kCave},
    {keys::kPlanetDesert, flags::kLowerFalse, scenes::kDesert},
    {keys::kPlanetHunt, flags::kLowerFalse, scenes::kHunt},
    {keys::kPlanetEarth, flags::kLowerFalse, names::kEarthDiscoveryScene},
}};
}  // namespace

// Runs from onCreate, which may paint the buttons with the unlit sprites straight after, and again
// from refresh on every frame. Slot 0 stays empty because glyphs are numbered from 1.
void SecondStyleConsole::loadGlyphSprites() {
  const names::Numbered& n = names::numbered();
  engine::Resources& res = engine().resources();
  for (int g = 1; g <= kConsoleGlyphs; ++g)
    c_->GlyphLit[g] = loadHeld(res, held_.GlyphLit[g], n.litSprite[g]);
  for (int g = 1; g <= kConsoleGlyphs; ++g)
    c_->GlyphUnlit[g] = loadHeld(res, held_.GlyphUnlit[g], n.unlitSprite[g]);
}

// Does the full lookup by name, which refresh runs only when it has no kept set for the scene. A
// field added here must also be added to carryFrameObjects, or later frames will not set it again.
void SecondStyleConsole::findFrameObjects() {
  const names::Numbered& n = names::numbered();
  const engine::Scene& sc = scene();
  // Same order and length as names::kSounds, whose size bounds the loop below. A name added there
  // without a pointer here would make the loop read past this array.
  SoundRef* sounds[] = {&c_->PressConsole1,     &c_->PressConsole2,          &c_->Velmor_Gate_Step1,
                        &c_->Velmor_Gate_Step2, &c_->Velmor_Gate_RotateLoop, &c_->VelmorGateFail,
                        &c_->VelmorChevron};
  for (std::size_t i = 0; i < names::kSounds.size(); ++i)
    *sounds[i] = componentNamed<engine::SoundSource>(sc, names::kSounds[i]);
  c_->ScroolViewCommand1 = objectNamed(sc, names::kTab1Panel);
  c_->ScroolViewCommand2 = objectNamed(sc, names::kTab2Panel);
  for (int k = 0; k < kChevronLightPairs; ++k) {
    c_->Chevron[k][0] = objectNamed(sc, n.chevron[k][0]);
    c_->Chevron[k][1] = objectNamed(sc, n.chevron[k][1]);
  }
  for (int g = 1; g <= kConsoleGlyphs; ++g) c_->RGlyph[g] = objectNamed(sc, n.ringSymbol[g]);
  if (row_->lookups.horizon == LookupPolicy::Horizon::AtStart) {
    // The horizon was found at the start; the third panel and the titles are looked up here instead.
    c_->PanelSelectGateVelmor = objectNamed(sc, names::kTab3Panel);
    for (int t = 1; t <= kConsoleTabs; ++t) {
      c_->TextVelmor[t] = componentNamed<engine::TextLabel>(sc, names::kPlainTitles[t]);
      c_->TextVelmorAncien[t] = componentNamed<engine::TextLabel>(sc, names::kAncientTitles[t]);
    }
    return;
  }
  // Consoles that find their horizon every frame get it here with the burst. Their third panel and
  // titles remain the ones onStart found.
  c_->CylinderVelmor = componentNamed<engine::Renderer>(sc, names::kHorizon);
  c_->VortexVelmor0 = objectNamed(sc, names::kBurst);
}

// Copies just the fields findFrameObjects fills, and serves both directions: kept set to console,
// and console to kept set. Assigning the whole ConsoleState would also bring back old dial counts,
// pressed flags and timers: a set kept at AdressCount 0 would wipe out three glyphs dialed since.
void SecondStyleConsole::carryFrameObjects(const ConsoleState& from, ConsoleState& to) const {
  to.PressConsole1 = from.PressConsole1;
  to.PressConsole2 = from.PressConsole2;
  to.Velmor_Gate_Step1 = from.Velmor_Gate_Step1;
  to.Velmor_Gate_Step2 = from.Velmor_Gate_Step2;
  to.Velmor_Gate_RotateLoop = from.Velmor_Gate_RotateLoop;
  to.VelmorGateFail = from.VelmorGateFail;
  to.VelmorChevron = from.VelmorChevron;
  to.ScroolViewCommand1 = from.ScroolViewCommand1;
  to.ScroolViewCommand2 = from.ScroolViewCommand2;
  to.Chevron = from.Chevron;
  for (int g = 1; g <= kConsoleGlyphs; ++g) to.RGlyph[g] = from.RGlyph[g];
  // The same split as in findFrameObjects. A console that found its horizon and burst in onStart
  // never puts them in the kept set, so they must not be copied back from it.
  if (row_->lookups.horizon == LookupPolicy::Horizon::AtStart) {
    to.PanelSelectGateVelmor = from.PanelSelectGateVelmor;
    for (int t = 1; t <= kConsoleTabs; ++t) {
      to.TextVelmor[t] = from.TextVelmor[t];
      to.TextVelmorAncien[t] = from.TextVelmorAncien[t];
    }
    return;
  }
  to.CylinderVelmor = from.CylinderVelmor;
  to.VortexVelmor0 = from.VortexVelmor0;
}

// onFrame calls this before the gate, tab and activation blocks, so they work with references set
// in the same frame.
void SecondStyleConsole::refresh() {
  const names::Numbered& n = names::numbered();
  engine::Resources& res = engine().resources();
  loadGlyphSprites();
  // The fields are set every frame either way: another component may have written one since.
  if (const ConsoleState* found = frameObjectsFound_.current(scene())) {
    carryFrameObjects(*found, *c_);
  } else {
    // The lookup writes into the console's own state first, and the next line copies the result
    // into the kept set. In the opposite order the set would keep the references from before the
    // lookup.
    findFrameObjects();
    carryFrameObjects(*c_, frameObjectsFound_.keep(scene()));
  }
  c_->White = loadHeld(res, held_.White, names::kWhite);
  c_->Normal = loadHeld(res, held_.Normal, names::kNormal);
  for (int m = 1; m <= kOpeningMaterials; ++m)
    c_->OpeningVelmor[m] = loadHeld(res, held_.OpeningVelmor[m], n.opening[m]);
  for (int m = 1; m <= kRippleMaterials; ++m)
    c_->HorizonVelmor[m] = loadHeld(res, held_.HorizonVelmor[m], n.ripple[m]);
  for (int m = 1; m <= kClosingMaterials; ++m)
    c_->ClosingVelmor[m] = loadHeld(res, held_.ClosingVelmor[m], n.closing[m]);
  // Applied every frame, so the list follows a changed flag without a separate update call.
  HideDisplay();
}

// Works in three passes: read all flags, mark the current scene's planet, write all flags back.
// Each console class has its own copies of six flags, so the store is what carries a discovery to
// another console. For example, with nothing stored, a start in the lava scene reads planetLave as
// "false", turns it to "true" and stores it, while planetSnow is stored as "false".
void SecondStyleConsole::DiscoverPlanet() {
  // Pointers let one loop fill both the two flags in the world's state and the six in the
  // console's.
  std::string* flagsInOrder[] = {&world_->discovery.planetEgypt,
                                 &world_->discovery.planetForest,
                                 &c_->planetLave,
                                 &c_->planetSnow,
                                 &c_->planetCave,
                                 &c_->planetDesert,
                                 &c_->planetHunt,
                                 &c_->planetEarth};
  engine::SettingsStore& store = settings();
  for (std::size_t i = 0; i < kDiscoveryRows.size(); ++i)
    *flagsInOrder[i] = store.getString(kDiscoveryRows[i].key, kDiscoveryRows[i].fallback);
  const std::string& sceneName = scene().name();
  // Only "false" turns into "true": any other text already counts as found and stays as it is.
  for (std::size_t i = 0; i < kDiscoveryRows.size(); ++i) {
    if (*flagsInOrder[i] == flags::kLowerFalse && sceneName == kDiscoveryRows[i].scene)
      *flagsInOrder[i] = flags::kLowerTrue;
  }
  // Unchanged flags are written too, so after the first run every key has a stored value and the
  // fallbacks no longer apply.
  for (std::size_t i = 0; i < kDiscoveryRows.size(); ++i)
    store.setString(kDiscoveryRows[i].key, *flagsInOrder[i]);
}

void SecondStyleConsole::HideDisplay() {
  // Checking for a listener first avoids formatting a string on every frame that nobody reads.
  if (row_->logsPlanetLave && log().listened()) log().info(fmt::format("planetLave {}", c_->planetLave));
  for (int e = 0; e < kPlanetEntries; ++e) {
    // Discover and NotDiscover were filled from kPlanetListRows, which follows PlanetEntry order,
    // so the same index picks matching objects and flag.
    const auto entry = static_cast<PlanetEntry>(e);
    const bool hidden = planetFlag(*c_, entry) == flags::kLowerFalse;
    // An undiscovered entry's display is moved down to y -2000 rather than switched off, and comes
    // back to 0 once its flag is no longer "false".
    setLocalY(c_->Discover[e], hidden ? kListAway : kListShown);
    console::setText(c_->NotDiscover[e], hidden ? names::kUnknownAddress : "");
    // Earth alone has a title label that changes as well: while hidden it reads kUnknownPlanet,
    // afterwards kEarthPlanet.
    if (entry == PlanetEntry::Earth)
      console::setText(c_->NotDiscoverEarthTitle, hidden ? names::kUnknownPlanet : names::kEarthPlanet);
  }
}

}  // namespace game
