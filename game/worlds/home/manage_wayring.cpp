/*
 * Describes the home world's gate as constant data and adds the part of its start that the data
 * does not cover. The tables of stored values, object lookups and button bindings feed
 * kHomeWorldGate, split into a creation step and a start step, and the constructor hands that row
 * and the home world's state to the shared manager. startWorld works on the same state and moves
 * panels found by the start lookups, so those have to run first. The wave mission repeats the
 * creation step with this row, so the creation tables must give the same result when applied
 * twice.
 */
#include "game/worlds/home/manage_wayring.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_buttons.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/worlds/home/home_gate_row.h"

namespace game {

namespace {
namespace names = gate_names;

// Used in two ways by startWorld: as a fixed local x for one dialogue panel, and as a shift from
// the current x for the other.
constexpr float kDialogueAway = 2000.0f;

// Hard opens on the six worlds beyond the home world; neither the world's own address nor the home base's.
constexpr auto kHomeWorldHardList = firstStyleAddresses(
    std::array{World::Forest, World::Lava, World::Snow, World::Cave, World::Desert, World::Hunt});

using M = FirstStyleManager;

constexpr StoredRead kCreationReads[] = {
    read<&StylePart::GateInPlace>(keys::kGateInPlace, flags::kGateOrvel),
    read<&StoryPart::StoryMirekFinish>(keys::kStoryMirekFinish, flags::kFalse),
    read<&StoryPart::StoryQuenbyFinish>(keys::kStoryQuenbyFinish, flags::kFalse),
    read<&ShipPart::AlreadySkarvelStart>(keys::kAlreadySkarvelStart, flags::kFalse),
    read<&PanelsPart::AlreadyTutorialShow>(keys::kAlreadyTutorialShow, flags::kFalse),
    read<&PanelsPart::CloseTutorial>(keys::kCloseTutorial, flags::kFalse),
    read<&ShipPart::FromSkarvel>(keys::kFromSkarvel, flags::kFalse),
};
// One object name may fill two fields: kPlayer serves Player and PlayerRigid, kCameraButton serves
// ImageOrus and ButtonOrus. Renaming such an object in the scene affects both fields.
constexpr GateLookup kCreationLookups[] = {
    find<&WorldPart::FirstCamera>(names::kMainCamera),
    find<&WorldPart::SecondCamera>(names::kSecondCamera),
    find<&WorldPart::ThridCamera>(names::kThridCamera),
    find<&PanelsPart::OrvelOption>(names::kOrvelOption),
    find<&PanelsPart::TessanOption>(names::kTessanOption),
    find<&PanelsPart::Tutorial>(names::kTutorial),
    find<&PanelsPart::FlecheDroiteTuto>(names::kTutorialPageRight),
    find<&HorizonPart::cube>(names::kBurst),
    find<&PanelsPart::Options>(names::kOptions),
    find<&WorldPart::Player>(names::kPlayer),
    find<&WorldPart::PlayerRigid>(names::kPlayer),
    find<&HorizonPart::CloseGate>(names::kCloseGate),
    find<&PanelsPart::ImageOrus>(names::kCameraButton),
    find<&PanelsPart::ButtonOrus>(names::kCameraButton),
    find<&StoryPart::ObjectifTitle>(names::kObjectifTitle),
    find<&StoryPart::ObjectifText>(names::kObjectifText),
    find<&StoryPart::Objectif>(names::kObjectifBanner),
    find<&StoryPart::Quote>(names::kQuote),
};

// Kept out of the creation tables, so the wave mission's repeat of the creation step does not
// apply it again.
constexpr StoredRead kStartReads[] = {
    read<&WorldPart::Invortex>(keys::kInvortex, flags::kFalse),
};
constexpr GateLookup kStartLookups[] = {
    find<&ShipPart::Component25_1>(names::kShipSeat),
    find<&ShipPart::PorteSkarvel>(names::kShipDoor),
    find<&ShipPart::ButtonPorteSkarvel>(names::kShipDoor),
    find<&StoryPart::Dialogue>(names::kDialogue),
    find<&StoryPart::NewDialogue>(names::kNewDialogue),
    find<&StoryPart::SuccessTextAnimation>(names::kSuccessBanner),
    find<&StoryPart::SuccessText>(names::kSuccessText),
    find<&StoryPart::Pyrmoth>(names::kPyrmoth),
    find<&StoryPart::VerticalIconExclamationMark3D>(names::kExclamationMark),
    find<&PanelsPart::Options>(names::kOptions),
    find<&HorizonPart::BlueLight>(names::kBlueLight),
    find<&HorizonPart::GreyLight>(names::kGreyLight),
    find<&WorldPart::Music1>(names::kMusic1),
    find<&WorldPart::Music2>(names::kMusic2),
    find<&WorldPart::Music3>(names::kMusic3),
    find<&WorldPart::Music5>(names::kMusic5),
};
// The buttons of every gate world, and the tutorial's and the dialogues'. The address book's "<" also
// leads back to the tutorial when the tutorial's ">" brought the panel there: without it the book would
// be a one-way door, the panel held on it for the rest of the visit.
constexpr auto kStartButtons = withGateButtons(std::array<GateButton, 4>{
    bind<&PanelsPart::ImageButtonQuitTuto, &PanelsPart::ButtonQuitTuto, &M::CloseTutorialFunc>(
        names::kQuitTutorial),
    bind<&PanelsPart::FlecheDroiteTuto, &PanelsPart::BFlecheDroiteTuto, &M::ChangeOptionPlus1Tuto>(
        names::kTutorialPageRight),
    bind<&PanelsPart::FlecheGauche, &PanelsPart::BFlecheGauche, &M::ChangeOptionMoins1Tuto>(names::kPageLeft),
    bind<&StoryPart::ButtonContinueDialogue, &ManageWayring::ChangeDialogueButton>(names::kContinueDialogue),
});
}  // namespace

// constinit makes the compiler reject the row if it would need initialising at run time, so each
// table and value in it has to stay a constant expression. The walk-out step raises x and lowers
// z, towards the zone's maxX and minZ, so its signs and those two bounds belong together.
constinit const GateRow kHomeWorldGate{
    .ownAddress = worldInfo(World::HomeWorld).firstStyleAddress,
    .hardList = kHomeWorldHardList,
    .opening = {.keysHeldBy = OpeningPolicy::StoryHold::WaveMission},
    .ring = {.startAngle = 94.4f, .locksAsItReaches360 = true},
    // A key left pressed by a dial cut short by a reload would refuse its glyph on the next visit.
    .keys = {.allPressedFlagsAtStart = true},
    .arrival =
        {
            .placement = ArrivalPolicy::Placement::ByArrival,
            .arrivalPosition = kHomeWorldArrival,
            .arrivalEuler = kHomeWorldArrivalEuler,
            .startPosition = kHomeWorldStart,
            .startEuler = kHomeWorldStartEuler,
            .shipReturnTakesOver = true,
            .closingAtStart = ArrivalPolicy::Closing::OnArrival,
            .walkOutZone = {.maxX = 97.45178f, .minZ = 150.8924f},
            .walkOutStep = {0.05f, 0.0f, -0.05f},
        },
    .panels =
        {
            .tutorialPage = true,
            .returnMoves = 2,
            .logsPageChange = true,
            .earthTitleLabel = names::kEarthPlanetName,
            .resetPosition = {95.54f, 213.152f, 58.129f},
            .resetEuler = engine::Vec3{0.0f, 2.576f, 0.0f},
            .seatProximity = true,
        },
    .startMusic = &WorldPart::Music2,
    .setUp =
        {
            .creation = {.reads = kCreationReads, .lookups = kCreationLookups},
            .start = {.reads = kStartReads, .lookups = kStartLookups, .buttons = kStartButtons},
        },
};

// state() runs before the base is constructed, which is allowed only because it is static and
// touches no member of this object.
ManageWayring::ManageWayring() : ComponentOf(state(), kHomeWorldGate) {}

// The wave mission reaches the same object through gateState(World::HomeWorld), so what either
// side writes is seen by the other.
WorldGateState& ManageWayring::state() {
  return gateState(World::HomeWorld);
}

void ManageWayring::startWorld() {
  WorldGateState& s = worldState();
  engine::SettingsStore& store = settings();
  store.setString(keys::kDansleVortex, flags::kFalse);
  setLocalX(s.story.Dialogue, -kDialogueAway);
  // This move is relative: a panel at x 300 goes to -1700, and a second run on the same panel
  // would take it to -3700. Without a panel the move is skipped.
  if (auto* d = s.story.NewDialogue.get())
    setLocalX(s.story.NewDialogue, d->localPosition().x - kDialogueAway);
  // The state outlives the scene, so a flag raised on an earlier visit, such as number 6 from the
  // wave mission's hand-over, would still be pending. The clearing has to precede the next line,
  // or dialogue 1 would be wiped too.
  s.story.DialogueInProgress.fill(false);
  s.story.DialogueInProgress[1] = true;
  ShowTutorial();

  // A missing key reads as kFaux, the value that lets the block below run. The block stores kVrai,
  // so later starts skip it for as long as the store keeps that value.
  AsReset = store.getString(keys::kAsReset, flags::kFaux);
  if (AsReset == flags::kFaux) {
    AsReset = flags::kVrai;
    store.setString(keys::kAsReset, flags::kVrai);
    log().info("dans egypte " + AsReset);
    (void)store.getString(keys::kAsReset, flags::kFaux);
    log().info("dans egypte2 " + AsReset);
  }
}

}  // namespace game
