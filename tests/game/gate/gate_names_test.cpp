#include "game/gate/gate_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "game/gate/console_content.h"
#include "game/gate/first_style_gate.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home_base/home_base_gate_row.h"
#include "game/worlds/planets/planet_gate_rows.h"
#include "game/worlds/snow/snow_gate_row.h"
#include "game/worlds/standalone/standalone_gate_row.h"
#include "scenes/worlds/standalone_gate.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

namespace names = gate_names;

// A first-style world's scene, its gate's row, and the optional lookups its scene leaves out; any
// other lookup must find its object, with the component its field keeps.
struct WorldLookups {
  const char* name;
  std::string_view scene;
  const GateRow* row;
  std::set<std::string_view> absent;
};

void PrintTo(const WorldLookups& w, std::ostream* out) {
  *out << w.name;
}

// What every gate looks for each frame that only the home world has: its story character's label, the
// gate ship's sounds and the cloak's.
const std::set<std::string_view> kHomeWorldOnly = {names::kNewMirekDialogue, names::kSkarvelStartUp,
                                                   names::kSkarvelDoors, names::kRingTransporter,
                                                   names::kGlimskiffcloak2};
std::set<std::string_view> with(std::set<std::string_view> set,
                                std::initializer_list<std::string_view> more) {
  set.insert(more);
  return set;
}

const WorldLookups kWorldsLookups[] = {
    // No gate but the standalone one has a second burst.
    {"HomeWorld", scenes::kHomeWorld, &kHomeWorldGate, {names::kSecondBurst}},
    {"Forest", scenes::kForest, &planetGateRow(World::Forest), with(kHomeWorldOnly, {names::kSecondBurst})},
    {"Lava", scenes::kLava, &planetGateRow(World::Lava), with(kHomeWorldOnly, {names::kSecondBurst})},
    {"Cave", scenes::kCave, &planetGateRow(World::Cave), with(kHomeWorldOnly, {names::kSecondBurst})},
    {"Desert", scenes::kDesert, &planetGateRow(World::Desert), with(kHomeWorldOnly, {names::kSecondBurst})},
    {"Hunt", scenes::kHunt, &planetGateRow(World::Hunt), with(kHomeWorldOnly, {names::kSecondBurst})},
    {"Snow", scenes::kSnow, &kSnowWorldGate, with(kHomeWorldOnly, {names::kSecondBurst})},
    // The base keeps the ship's sounds, unused; its console has no centre key.
    {"HomeBase",
     scenes::kHomeBase,
     &kHomeBaseGate,
     {names::kSecondBurst, names::kCentreLight, names::kNewMirekDialogue, names::kGlimskiffcloak2}},
    // The older gate's address book has no home base.
    {"Standalone", ::scenes::kStandaloneGateScene, &kStandaloneGate,
     with(kHomeWorldOnly, {names::kEarthSymbole, names::kUnknowEarth})},
};

class GateNamesTest : public testing::HomeWorldFixture, public ::testing::WithParamInterface<WorldLookups> {
 protected:
  void SetUp() override { engine_.loadScene(std::string(GetParam().scene)); }

  // Runs each lookup on the scene as built into a state of its own; a miss is a failure unless the
  // world's data lists it, and a listed name must be missed.
  void expectFound(const char* step, std::span<const GateLookup> lookups) {
    for (const GateLookup& l : lookups) {
      l.assign(found_, scene(), l.name, Need::Optional);
      if (l.holds(found_)) continue;
      const bool listed = GetParam().absent.contains(l.name);
      EXPECT_TRUE(listed && l.need == Need::Optional) << step << " lookup " << l.name;
      missed_.insert(l.name);
    }
  }
  void expectButtons(std::span<const GateButton> buttons) {
    for (const GateButton& b : buttons) {
      const engine::SceneObject* o = scene().findAny(b.name);
      EXPECT_TRUE(o != nullptr && o->getComponent<engine::Button>() != nullptr) << "button " << b.name;
    }
  }
  template <class T>
  void expectComponent(std::string_view name) {
    const engine::SceneObject* o = scene().findAny(name);
    EXPECT_TRUE(o != nullptr && o->getComponent<T>() != nullptr) << name;
  }

  WorldGateState found_;
  std::set<std::string_view> missed_;
};

TEST_P(GateNamesTest, EveryLookupOfTheRowFindsItsObjectInTheWorldsScene) {
  const GateRow& row = *GetParam().row;
  expectFound("creation", row.setUp.creation.lookups);
  expectFound("start", row.setUp.start.lookups);
  expectFound("frame", row.frameLookups);
  expectFound("every frame", FirstStyleGate::everyFrameLookups());
  expectButtons(row.setUp.creation.buttons);
  expectButtons(row.setUp.start.buttons);
  for (std::string_view name : GetParam().absent)
    EXPECT_TRUE(missed_.contains(name)) << name << " is listed as absent, but no lookup misses it";
}

TEST_P(GateNamesTest, TheNumberedKeysSoundsAndChevronsAreInTheWorldsScene) {
  const GateRow& row = *GetParam().row;
  const names::Numbered& numbered = names::numbered();
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    for (const std::string& name : {numbered.key[n], numbered.pad[n], numbered.lit[n]})
      EXPECT_NE(scene().findAny(name), nullptr) << name;
  }
  if (row.chevrons.pressSounds) {
    for (std::size_t n = 1; n <= kFullDial; ++n) expectComponent<engine::SoundSource>(numbered.press[n]);
  }
  if (row.chevrons.kind == ChevronPolicy::Kind::Lights) {
    for (const std::string& lamp : numbered.lamp) expectComponent<engine::Light>(lamp);
  } else {
    for (const auto& pair : kChevronLampNames) {
      for (std::string_view lamp : pair) EXPECT_NE(scene().findAny(lamp), nullptr) << lamp;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Worlds, GateNamesTest, ::testing::ValuesIn(kWorldsLookups),
                         [](const ::testing::TestParamInfo<WorldLookups>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace game
