#include "game/worlds/planets/planet_gate_rows.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_buttons.h"

namespace game {

namespace {
constexpr Need kRequired = Need::Required;

// Every first-style address a gate on the five gate worlds knows, in the order Hard compares them. The
// list includes each world's own address, which the own-address rule turns away before the list is read.
constexpr std::array<std::string_view, 8> kKnownAddresses = {
    "2630216282320",  "36171127312220", "385251634920",  "313181781220",
    "11143522271920", "1328811362420",  "3238115102720", "1612225273320"};

// These managers stop at the first missing object they need (one error line) and keep what they did
// before it; the options panels, the keys, the burst and the player may be missing.
constexpr StoredRead kCreationReads[] = {
    read<&StylePart::GateInPlace>(keys::kGateInPlace, flags::kGateOrvel)};
constexpr GateLookup kCreationLookups[] = {
    find<&WorldPart::FirstCamera>("MainCamera", kRequired),
    find<&WorldPart::SecondCamera>("SecondCamera", kRequired),
    find<&PanelsPart::OrvelOption>("OrvelOption"),
    find<&PanelsPart::TessanOption>("TessanOption"),
    find<&HorizonPart::cube>("Vortex0"),
    find<&PanelsPart::Options>("Options"),
    find<&WorldPart::Player>("RigidBodyFPSController"),
    find<&HorizonPart::CloseGate>("CloseGate", kRequired),
    find<&StoryPart::ObjectifTitle>("ObjectifTitle", kRequired),
    find<&StoryPart::ObjectifText>("ObjectifText", kRequired),
    find<&StoryPart::Objectif>("Style 2", kRequired),
};
constexpr GateLookup kStartLookups[] = {
    find<&StoryPart::SuccessTextAnimation>("Style 2 Success", kRequired),
    find<&StoryPart::SuccessText>("SuccessText", kRequired),
    find<&HorizonPart::BlueLight>("BlueLight", kRequired),
    find<&HorizonPart::GreyLight>("GreyLight", kRequired),
    find<&WorldPart::Music1>("Music1", kRequired),
    find<&WorldPart::Music2>("Music2", kRequired),
    find<&HorizonPart::cube>("Vortex0", kRequired),
};

// What the five gate worlds share and the home world does not: one step counter for the three horizon
// sequences, a faster burst, a brighter open horizon, the options slide without a tutorial page, keys
// free of the story, every visit an arrival, and the push-out on this frame's player. Each world adds
// its own address, ring yaw, arrival zone, push step and reset point.
constexpr GateRow planetGate(std::string_view ownAddress, float ringYaw, ArrivalPolicy::Zone zone,
                             engine::Vec3 pushStep, engine::Vec3 resetPoint) {
  return GateRow{
      .ownAddress = ownAddress,
      .hardList = kKnownAddresses,
      .ring = {.startAngle = 94.4f, .yaw = ringYaw},
      .sequences =
          {
              .counters = SequencePolicy::Counters::Shared,
              .openLight = 7.0f,
              // Maximum 0.1 then minimum 0.101: the loop is out of earshot either way.
              .travelLoopMax = 0.1f,
              .travelLoopMin = 0.101f,
              .startLight = 7.0f,
          },
      .burst = {.growth = 0.07f, .shrink = 0.07f},
      // All 38 pressed flags at the start, not only the first seven: a key left pressed on an earlier
      // visit would otherwise ignore presses until the next reset.
      .keys = {.padsAtCreation = false, .allPressedFlagsAtStart = true, .need = kRequired},
      .arrival =
          {
              .arrivesEveryVisit = true,
              .closingAtStart = ArrivalPolicy::Closing::Always,
              .walkOutZone = zone,
              .walkOutStep = pushStep,
              .walkOutAfterLookups = true,
          },
      .panels = {.resetPosition = resetPoint},
      .startMusic = &WorldPart::Music1,
      .breathClock = GateRow::Clock::Own,
      .setUp =
          {
              .creation = {.reads = kCreationReads, .lookups = kCreationLookups},
              .start = {.lookups = kStartLookups, .buttons = kGateButtons, .buttonsNeed = kRequired},
          },
  };
}

constexpr GateRow kCaveGate = planetGate("11143522271920", 140.0f, {.maxX = -39.85778f, .maxZ = -12.33598f},
                                         {0.05f, 0.0f, 0.05f}, {-40.51907f, 0.457195f, -12.28662f});
constexpr GateRow kDesertGate =
    planetGate("1328811362420", -90.0f, {.minZ = 565.0f}, {0.0f, 0.0f, -0.5f}, {395.7f, 10.78631f, 564.9f});
constexpr GateRow kForestGate = planetGate("36171127312220", 73.0f, {.minX = 102.2868f, .maxZ = 110.2688f},
                                           {-0.05f, 0.0f, 0.05f}, {102.5498f, 26.39642f, 110.3001f});
constexpr GateRow kHuntGate = planetGate("3238115102720", 187.0f, {.maxX = 3385.632f, .minZ = 1341.595f},
                                         {0.05f, 0.0f, -0.05f}, {3390.87f, 64.30532f, 1341.939f});
// The lava world's reset point lies inside its arrival zone, and its closing logs its counter.
constexpr GateRow kLavaGate = [] {
  GateRow row = planetGate("385251634920", 135.8f, {.maxX = 228.1591f, .maxZ = 338.4557f},
                           {0.05f, 0.0f, 0.05f}, {226.39f, 33.13421f, 337.41f});
  row.sequences.closingStepLog = "VortexMat : {}";
  return row;
}();
}  // namespace

const GateRow& planetGateRow(World world) {
  switch (world) {
    case World::Cave:
      return kCaveGate;
    case World::Desert:
      return kDesertGate;
    case World::Hunt:
      return kHuntGate;
    case World::Lava:
      return kLavaGate;
    default:
      return kForestGate;
  }
}

}  // namespace game
