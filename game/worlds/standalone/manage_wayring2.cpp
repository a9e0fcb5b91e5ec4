/*
 * Builds a gate that follows the home world's except where standaloneRow overwrites a field, and
 * runs the shared gate manager on it. The finished row is kept in kStandaloneGate, and the
 * constructor hands it to the base together with the state from state(). That state is one static
 * object, shared by all instances of the class.
 */
#include "game/worlds/standalone/manage_wayring2.h"

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_buttons.h"
#include "game/gate/gate_names.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/standalone/standalone_gate_row.h"

namespace game {

namespace {
namespace names = gate_names;

constexpr StoredRead kCreationReads[] = {
    read<&StylePart::GateInPlace>(keys::kGateInPlace, flags::kGateOrvel)};
constexpr GateLookup kCreationLookups[] = {
    find<&WorldPart::FirstCamera>(names::kMainCamera),
    find<&WorldPart::SecondCamera>(names::kSecondCamera),
    find<&PanelsPart::OrvelOption>(names::kOrvelOption),
    find<&PanelsPart::TessanOption>(names::kTessanOption),
    find<&HorizonPart::cube>(names::kBurst),
    find<&HorizonPart::cube1>(names::kSecondBurst),
    find<&PanelsPart::Options>(names::kOptions),
    find<&WorldPart::Player>(names::kPlayer),
    find<&HorizonPart::CloseGate>(names::kCloseGate),
};
constexpr GateLookup kStartLookups[] = {
    find<&PanelsPart::Options>(names::kOptions),
    find<&HorizonPart::BlueLight>(names::kBlueLight),
    find<&WorldPart::Music1>(names::kMusic1),
    find<&WorldPart::Music2>(names::kMusic2),
};

// The home world's gate where this one does not differ.
constexpr GateRow standaloneRow(const GateRow& home) {
  // Works on a copy, so the home row keeps its values; a field not assigned below follows the home
  // row when that changes.
  GateRow row = home;
  row.sequences.counters = SequencePolicy::Counters::Shared;
  row.sequences.closingSoundSteps = 1;
  row.sequences.silenceLoopDuringTravel = false;
  row.chevrons.kind = ChevronPolicy::Kind::Lights;
  // Nothing ever sets this manager's arrival flag: the player always starts at the one point.
  row.arrival.placement = ArrivalPolicy::Placement::Always;
  row.arrival.startPosition = kStandaloneStart;
  row.arrival.startEuler = kStandaloneStartEuler;
  row.arrival.shipReturnTakesOver = false;
  row.arrival.closingAtStart = ArrivalPolicy::Closing::Never;
  row.panels.tutorialPage = false;
  row.panels.returnMoves = 1;
  row.panels.logsPageChange = false;
  row.panels.earthEntry = false;
  row.panels.seatProximity = false;
  row.breathClock = GateRow::Clock::Own;
  // Replaces the whole set-up rather than adding to it: none of the home row's lookups carry over.
  row.setUp = {
      .creation = {.reads = kCreationReads, .lookups = kCreationLookups},
      .start = {.lookups = kStartLookups, .buttons = kGateButtons},
  };
  return row;
}
}  // namespace

// Copied once during static initialisation, so kHomeWorldGate must already hold its values by
// then.
const GateRow kStandaloneGate = standaloneRow(kHomeWorldGate);

// state() is static, so it can be called here before the base is built.
ManageWayring2::ManageWayring2() : ComponentOf(state(), kStandaloneGate) {}

WorldGateState& ManageWayring2::state() {
  static WorldGateState gate;
  return gate;
}

}  // namespace game
