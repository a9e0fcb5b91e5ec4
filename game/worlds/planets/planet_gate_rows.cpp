#include "game/worlds/planets/planet_gate_rows.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/gate/gate_buttons.h"
#include "game/gate/gate_world_row.h"

namespace game {

namespace {
// Every first-style address a gate on the five gate worlds knows, in the order Hard compares them. The
// list includes each world's own address, which the own-address rule turns away before the list is read.
constexpr const auto& kKnownAddresses = kGateWorldAddresses;

// The five gate worlds: the gate worlds' row, free of the story, with the options slide without a
// tutorial page, on the world's own address. Each world adds its ring yaw, arrival zone, push step and
// reset point.
constexpr GateRow planetGate(World world, float ringYaw, ArrivalPolicy::Zone zone, engine::Vec3 pushStep,
                             engine::Vec3 resetPoint) {
  return GateRow{
      .ownAddress = worldInfo(world).firstStyleAddress,
      .hardList = kKnownAddresses,
      .ring = {.startAngle = 94.4f, .yaw = ringYaw},
      .sequences = kGateWorldSequences,
      .burst = kGateWorldBurst,
      // All 38 pressed flags at the start, not only the first seven: a key left pressed on an earlier
      // visit would otherwise ignore presses until the next reset.
      .keys = {.padsAtCreation = false, .allPressedFlagsAtStart = true, .need = Need::Required},
      .arrival = gateWorldArrival(zone, pushStep),
      .panels = {.resetPosition = resetPoint},
      .startMusic = &WorldPart::Music1,
      .breathClock = GateRow::Clock::Own,
      .setUp =
          {
              .creation = {.reads = kGateWorldCreationReads, .lookups = kGateWorldCreationLookups},
              .start = {.lookups = kGateWorldStartLookups,
                        .buttons = kGateButtons,
                        .buttonsNeed = Need::Required},
          },
  };
}

constexpr GateRow kCaveGate = planetGate(World::Cave, 140.0f, {.maxX = -39.85778f, .maxZ = -12.33598f},
                                         {0.05f, 0.0f, 0.05f}, {-40.51907f, 0.457195f, -12.28662f});
constexpr GateRow kDesertGate =
    planetGate(World::Desert, -90.0f, {.minZ = 565.0f}, {0.0f, 0.0f, -0.5f}, {395.7f, 10.78631f, 564.9f});
constexpr GateRow kForestGate = planetGate(World::Forest, 73.0f, {.minX = 102.2868f, .maxZ = 110.2688f},
                                           {-0.05f, 0.0f, 0.05f}, {102.5498f, 26.39642f, 110.3001f});
constexpr GateRow kHuntGate = planetGate(World::Hunt, 187.0f, {.maxX = 3385.632f, .minZ = 1341.595f},
                                         {0.05f, 0.0f, -0.05f}, {3390.87f, 64.30532f, 1341.939f});
// The lava world's reset point lies inside its arrival zone, and its closing logs its counter.
constexpr GateRow kLavaGate = [] {
  GateRow row = planetGate(World::Lava, 135.8f, {.maxX = 228.1591f, .maxZ = 338.4557f}, {0.05f, 0.0f, 0.05f},
                           {226.39f, 33.13421f, 337.41f});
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
