#pragma once

#include <array>

#include "game/core/stored_keys.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_row.h"
#include "game/gate/gate_setup.h"

namespace game {

// What the first-style gates of the worlds beyond the home world share (the five planets and the snow
// world), and the home world does not: one step counter for the three horizon sequences with a brighter
// open horizon, a faster burst, every visit an arrival pushed out on this frame's player, and the set-up
// they all run. Each world's row adds its own address, ring, arrival zone and reset point.
inline constexpr SequencePolicy kGateWorldSequences{
    .counters = SequencePolicy::Counters::Shared,
    .openLight = 7.0f,
    // Maximum 0.1 then minimum 0.101: the loop is out of earshot either way.
    .travelLoopMax = 0.1f,
    .travelLoopMin = 0.101f,
    .startLight = 7.0f,
};
inline constexpr BurstPolicy kGateWorldBurst{.growth = 0.07f, .shrink = 0.07f};

constexpr ArrivalPolicy gateWorldArrival(ArrivalPolicy::Zone zone, engine::Vec3 pushStep) {
  return {
      .arrivesEveryVisit = true,
      .closingAtStart = ArrivalPolicy::Closing::Always,
      .walkOutZone = zone,
      .walkOutStep = pushStep,
      .walkOutAfterLookups = true,
  };
}

// These managers stop at the first missing object they need (one error line) and keep what they did
// before it; the options panels, the keys, the burst and the player may be missing.
inline constexpr std::array kGateWorldCreationReads{
    read<&StylePart::GateInPlace>(keys::kGateInPlace, flags::kGateOrvel)};
inline constexpr std::array kGateWorldCreationLookups{
    find<&WorldPart::FirstCamera>(gate_names::kMainCamera, Need::Required),
    find<&WorldPart::SecondCamera>(gate_names::kSecondCamera, Need::Required),
    find<&PanelsPart::OrvelOption>(gate_names::kOrvelOption),
    find<&PanelsPart::TessanOption>(gate_names::kTessanOption),
    find<&HorizonPart::cube>(gate_names::kBurst),
    find<&PanelsPart::Options>(gate_names::kOptions),
    find<&WorldPart::Player>(gate_names::kPlayer),
    find<&HorizonPart::CloseGate>(gate_names::kCloseGate, Need::Required),
    find<&StoryPart::ObjectifTitle>(gate_names::kObjectifTitle, Need::Required),
    find<&StoryPart::ObjectifText>(gate_names::kObjectifText, Need::Required),
    find<&StoryPart::Objectif>(gate_names::kObjectifBanner, Need::Required),
};
inline constexpr std::array kGateWorldStartLookups{
    find<&StoryPart::SuccessTextAnimation>(gate_names::kSuccessBanner, Need::Required),
    find<&StoryPart::SuccessText>(gate_names::kSuccessText, Need::Required),
    find<&HorizonPart::BlueLight>(gate_names::kBlueLight, Need::Required),
    find<&HorizonPart::GreyLight>(gate_names::kGreyLight, Need::Required),
    find<&WorldPart::Music1>(gate_names::kMusic1, Need::Required),
    find<&WorldPart::Music2>(gate_names::kMusic2, Need::Required),
    find<&HorizonPart::cube>(gate_names::kBurst, Need::Required),
};

}  // namespace game
