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
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/worlds/home/home_gate_row.h"

namespace game {

namespace {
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
constexpr GateLookup kCreationLookups[] = {
    find<&WorldPart::FirstCamera>("MainCamera"),
    find<&WorldPart::SecondCamera>("SecondCamera"),
    find<&WorldPart::ThridCamera>("ThridCamera"),
    find<&PanelsPart::OrvelOption>("OrvelOption"),
    find<&PanelsPart::TessanOption>("TessanOption"),
    find<&PanelsPart::Tutorial>("Tutorial"),
    find<&PanelsPart::FlecheDroiteTuto>("FlecheDroiteTuto"),
    find<&HorizonPart::cube>("Vortex0"),
    find<&PanelsPart::Options>("Options"),
    find<&WorldPart::Player>("RigidBodyFPSController"),
    find<&WorldPart::PlayerRigid>("RigidBodyFPSController"),
    find<&HorizonPart::CloseGate>("CloseGate"),
    find<&PanelsPart::ImageOrus>("Oeil"),
    find<&PanelsPart::ButtonOrus>("Oeil"),
    find<&StoryPart::ObjectifTitle>("ObjectifTitle"),
    find<&StoryPart::ObjectifText>("ObjectifText"),
    find<&StoryPart::Objectif>("Style 2"),
    find<&StoryPart::Quote>("Style"),
};

constexpr StoredRead kStartReads[] = {
    read<&WorldPart::Invortex>(keys::kInvortex, flags::kFalse),
};
constexpr GateLookup kStartLookups[] = {
    find<&ShipPart::Component25_1>("PositionSiegeSkarvel"),
    find<&ShipPart::PorteSkarvel>("skarvelfbxv13"),
    find<&ShipPart::ButtonPorteSkarvel>("skarvelfbxv13"),
    find<&StoryPart::Dialogue>("Dialogue"),
    find<&StoryPart::NewDialogue>("NewDialogue"),
    find<&StoryPart::SuccessTextAnimation>("Style 2 Success"),
    find<&StoryPart::SuccessText>("SuccessText"),
    find<&StoryPart::Pyrmoth>("Pyrmoth"),
    find<&StoryPart::VerticalIconExclamationMark3D>("VerticalIconExclamationMark3D"),
    find<&PanelsPart::Options>("Options"),
    find<&HorizonPart::BlueLight>("BlueLight"),
    find<&HorizonPart::GreyLight>("GreyLight"),
    find<&WorldPart::Music1>("Music1"),
    find<&WorldPart::Music2>("Music2"),
    find<&WorldPart::Music3>("Music3"),
    find<&WorldPart::Music5>("Music5"),
};
// The buttons of every gate world, and the tutorial's and the dialogues'.
constexpr auto kStartButtons = withGateButtons(std::array<GateButton, 3>{
    bind<&PanelsPart::ImageButtonQuitTuto, &PanelsPart::ButtonQuitTuto, &M::CloseTutorialFunc>("QuitTuto"),
    bind<&PanelsPart::FlecheDroiteTuto, &PanelsPart::BFlecheDroiteTuto, &M::ChangeOptionPlus1Tuto>(
        "FlecheDroiteTuto"),
    bind<&StoryPart::ButtonContinueDialogue, &ManageWayring::ChangeDialogueButton>("ButtonContinueDialogue"),
});
}  // namespace

constinit const GateRow kHomeWorldGate{
    .ownAddress = worldInfo(World::HomeWorld).firstStyleAddress,
    .hardList = kHomeWorldHardList,
    .opening = {.keysHeldBy = OpeningPolicy::StoryHold::WaveMission},
    .ring = {.startAngle = 94.4f},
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
            .earthTitleLabel = "EarthPlanetName",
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

ManageWayring::ManageWayring() : ComponentOf(state(), kHomeWorldGate) {}

WorldGateState& ManageWayring::state() {
  return gateState(World::HomeWorld);
}

void ManageWayring::startWorld() {
  WorldGateState& s = worldState();
  engine::SettingsStore& store = settings();
  store.setString(keys::kDansleVortex, flags::kFalse);
  setLocalX(s.story.Dialogue, -kDialogueAway);
  if (auto* d = s.story.NewDialogue.get())
    setLocalX(s.story.NewDialogue, d->localPosition().x - kDialogueAway);
  s.story.DialogueInProgress.fill(false);
  s.story.DialogueInProgress[1] = true;
  ShowTutorial();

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
