/*
 * Sets up and runs the home base's gate by handing the shared first-style manager a constant row
 * of tables and policies, then adding the steps for the iris, the intro and the hologram. Creation
 * fills the class-wide state and clears its per-visit flags, the start step finds sounds and
 * effects and puts the iris in its open state, and each frame runs the base's own rules before the
 * shared ones. State sits in the gate state, the base's extras and the iris state rather than in
 * the manager, so it outlasts a scene and has to be reset on creation. Once the arrival is
 * cleared, the iris is toggled a single time.
 */
#include "game/worlds/home_base/manage_wayring_haldor.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "game/core/picture_paths.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_setup.h"
#include "game/gate/gate_states.h"
#include "game/gate/options_panel.h"
#include "game/shared/scene_helpers.h"
#include "game/story/typed_dialogue.h"
#include "game/worlds/home_base/home_base_gate_row.h"

namespace game {

namespace {
namespace names = gate_names;

// Panels are put away by moving them 2000 units down, not by disabling them, so whatever shows
// them again has to set their position.
constexpr engine::Vec3 kPanelAway{0.0f, -2000.0f, 0.0f};

using M = FirstStyleManager;
using H = ManageWayringHaldor;

// The row holds this function rather than the sound itself: the row is a compile-time constant,
// while the handle is found only at start. Reading the slot at call time gives the current handle,
// the last one that startWorld fills.
const SoundRef& seventhChevronLocked(const WorldGateState& /*s*/) {
  return homeBaseExtras().ChevronLocked[kFullDial];
}

constexpr StoredRead kCreationReads[] = {
    read<&StylePart::GateInPlace>(keys::kGateInPlace, flags::kGateOrvel),
    read<&StoryPart::FirstTime>(keys::kFirstTime, flags::kTrue),
    read<&ShipPart::FromSkarvel>(keys::kFromSkarvel, flags::kFalse),
};
// One table fills fields of several state structs, because each entry carries its own member
// pointer. The player's name appears twice to fill two different fields. Options and Music1 to
// Music4 are looked up again in kStartLookups, so a change to one of those entries usually needs
// the same change there.
constexpr GateLookup kCreationLookups[] = {
    find<&WorldPart::FirstCamera>(names::kMainCamera),
    find<&PanelsPart::OrvelOption>(names::kOrvelOption),
    find<&PanelsPart::TessanOption>(names::kTessanOption),
    find<&HomeBaseExtras::UlmariHologram>(names::kUlmariHologram),
    find<&HomeBaseExtras::Backsoundhologram>(names::kBacksoundhologram),
    find<&HomeBaseExtras::Zorvath>(names::kZorvath),
    find<&WorldPart::Music1>(names::kMusic1),
    find<&WorldPart::Music2>(names::kMusic2),
    find<&WorldPart::Music3>(names::kMusic3),
    find<&HomeBaseExtras::Music4>(names::kMusic4),
    find<&HomeBaseExtras::Music7>(names::kMusic7),
    find<&HomeBaseExtras::ImagePortrait>(names::kImagePortrait),
    find<&HomeBaseExtras::PrefabZorvath>(names::kZorvathHologram),
    find<&HomeBaseExtras::PrefabZorvathTransparant>(names::kZorvathHologramTwin),
    find<&HorizonPart::cube>(names::kBurst),
    find<&HorizonPart::cube1>(names::kSecondBurst),
    find<&HomeBaseExtras::Canvas>(names::kHomeBaseCanvas),
    find<&PanelsPart::Options>(names::kOptions),
    find<&WorldPart::Player>(names::kPlayer),
    find<&WorldPart::PlayerRigid>(names::kPlayer),
    find<&HorizonPart::CloseGate>(names::kCloseGate),
    find<&StoryPart::ObjectifTitle>(names::kObjectifTitle),
    find<&StoryPart::ObjectifText>(names::kObjectifText),
    find<&StoryPart::Objectif>(names::kObjectifBanner),
};

constexpr StoredRead kStartReads[] = {
    read<&WorldPart::Invortex>(keys::kInvortex, flags::kLowerTrue),
};
// The dialogue panel is both `Dialogue` and `NewDialogue`.
constexpr GateLookup kStartLookups[] = {
    find<&StoryPart::Dialogue>(names::kDialogue),     find<&PanelsPart::Options>(names::kOptions),
    find<&HorizonPart::BlueLight>(names::kBlueLight), find<&HorizonPart::GreyLight>(names::kGreyLight),
    find<&IrisState::Iris>(names::kIrisMesh),         find<&StoryPart::NewDialogue>(names::kDialogue),
    find<&WorldPart::Music1>(names::kMusic1),         find<&WorldPart::Music2>(names::kMusic2),
    find<&WorldPart::Music3>(names::kMusic3),         find<&HomeBaseExtras::Music4>(names::kMusic4),
    find<&HomeBaseExtras::Alarm>(names::kAlarm),
};
// No camera button; the iris button and the dialogue's continue button.
constexpr GateButton kStartButtons[] = {
    bind<&PanelsPart::ImageButtonQuit, &PanelsPart::ButtonQuit, &M::ShowOptions>(names::kQuit),
    bind<&PanelsPart::ImageButtonQuit2, &PanelsPart::ButtonQuit2, &M::ShowOptions>(names::kQuit2),
    bind<&PanelsPart::ImageButtonReglage, &PanelsPart::ButtonReglage, &M::ShowOptions>(names::kOptionsButton),
    bind<&HomeBaseExtras::ImageButtonIris, &HomeBaseExtras::ButtonIris, &H::AnimationIris>(
        names::kIrisButton),
    bind<&PanelsPart::ImageResetPosition, &PanelsPart::ButtonResetPosition, &M::ResetPosition>(
        names::kResetPosition),
    bind<&PanelsPart::FlecheGauche, &PanelsPart::BFlecheGauche, &M::ChangeOptionMoins1>(names::kPageLeft),
    bind<&PanelsPart::FlecheDroite, &PanelsPart::BFlecheDroite, &M::ChangeOptionPlus1>(names::kPageRight),
    bind<&StoryPart::ButtonContinueDialogue, &H::ChangeDialogueButton>(names::kContinueDialogue),
};
// Found again on every frame besides what every gate finds; the story types into "CalloryDialogue".
constexpr GateLookup kFrameLookups[] = {
    find<&IrisState::Iris>(names::kIrisMesh),
    find<&HomeBaseExtras::Panel1>(names::kPanel1),
    find<&HomeBaseExtras::Panel2>(names::kPanel2),
    find<&PanelsPart::FlecheGauche>(names::kPageLeft),
    find<&PanelsPart::FlecheDroite>(names::kPageRight),
    find<&HorizonPart::GreyLight>(names::kGreyLight),
    find<&HomeBaseExtras::MirekDialogue>(names::kCalloryDialogue),
    find<&HomeBaseExtras::CalloryDialogue>(names::kCalloryDialogue),
    find<&StoryPart::NewMirekDialogue>(names::kCalloryDialogue),
    find<&IrisState::IrisOpen>(names::kIrisOpen),
    find<&IrisState::IrisClose>(names::kIrisClose),
};

// Log texts tied to closing steps 18, 19 and 20; the braces are the slot for a formatted value.
constexpr SequencePolicy::StepLine kClosingStepLines[] = {
    {18, "Je suis la{}"}, {19, "et ici{}"}, {20, "puis la{}"}};

// Refreshes the handles of the air gate effects, both at start and on every frame, so an effect
// that appears or goes after the start is noticed on the next frame.
void findAirGates(const engine::Scene& scene) {
  HomeBaseExtras& x = homeBaseExtras();
  // Counting starts at 1 to match the numbered scene names; slot 0 is not filled here.
  for (std::size_t k = 1; k < x.AirGate.size(); ++k)
    x.AirGate[k] = componentNamed<engine::ParticleSystem>(scene, names::numbered().airGate[k]);
}
// An empty handle is skipped, so callers can pass slots whose effect was not found.
void stopParticles(const ParticlesRef& p) {
  if (auto* effect = p.get()) effect->stop();
}
}  // namespace

// The row is built at compile time and passed by reference to the shared manager, so everything it
// points to, such as the lookup tables, button table and log lines above, must live as long as the
// program.
constinit const GateRow kHomeBaseGate{
    .ownAddress = worldInfo(World::HomeBase).firstStyleAddress,
    .opening =
        {
            .by = OpeningPolicy::By::ItselfAfterLock,
            .lockSoundDelay = 0.5f,
            .openDelay = 2.0f,
            .fixedDifficulty = difficulty::kEasy,
        },
    .ring =
        {
            .turn = RingPolicy::Turn::Alternating,
            .stopLockGuard = true,
            .startAngle = 94.4f,
            .yaw = 90.0f,
            .lockSound = &seventhChevronLocked,
            .lockLog = "JE lance le son manage",
        },
    .sequences =
        {
            .openingRestartsOpenLoop = false,
            .horizonOffset = 1,
            .idleMaterial = names::kClearHorizon,
            .openingFrameLog = "je rentre dans opengate ",
            .closingStepLog = "VortexMatClosing{}",
            .closingStepLines = kClosingStepLines,
            .autoClose = SequencePolicy::AutoClose{.after = 180.0f, .keptThroughIntro = true},
        },
    .chevrons = {.firstManualPair = 1, .pressSounds = false},
    .burst = {.irisHoldsBack = true},
    .keys = {.depthTable = false, .returnOnReset = false},
    .arrival =
        {
            .placement = ArrivalPolicy::Placement::Always,
            .startPosition = kHomeBaseStart,
            .startEuler = kHomeBaseStartEuler,
            .closingAtStart = ArrivalPolicy::Closing::Always,
            .walkOutZone = {.maxZ = kHomeBaseArrivalEdge},
            .walkOutStep = {0.0f, 0.0f, 0.05f},
        },
    .panels =
        {
            .logsDiscovery = true,
            .earthTitleLabel = names::kEarthText,
            .resetPosition = {95.54f, 213.152f, 58.129f},
            .resetEuler = engine::Vec3{0.0f, 2.576f, 0.0f},
            .consoleProximity = false,
        },
    .startMusic = nullptr,
    .setUp =
        {
            .creation = {.reads = kCreationReads, .lookups = kCreationLookups},
            .start = {.reads = kStartReads, .lookups = kStartLookups, .buttons = kStartButtons},
        },
    .frameLookups = kFrameLookups,
};

// Calling state() here is fine before the object is fully built, because it is static and touches
// no member.
ManageWayringHaldor::ManageWayringHaldor() : ComponentOf(state(), kHomeBaseGate) {}

WorldGateState& ManageWayringHaldor::state() {
  return gateState(World::HomeBase);
}

// Being static, this can also be run by a companion, which passes itself as host and its own
// breath clock. createGate goes first because the code below reads FirstTime and the hologram,
// both of which are in the creation tables.
void ManageWayringHaldor::createBase(const engine::Component& host, float& ownBreathClock) {
  WorldGateState& s = state();
  createGate(host, s, kHomeBaseGate, ownBreathClock);
  HomeBaseExtras& x = homeBaseExtras();
  host.log().info("FirstTime" + s.story.FirstTime);
  // The height is logged before and after the move. In use the hologram stands at 0.78; put away
  // it is at -1999.22, exactly 2000 lower.
  if (auto* hologram = x.PrefabZorvath.get()) {
    host.log().info(fmt::format("{}", hologram->localPosition().y));
    setLocalY(x.PrefabZorvath, kHologramInUse);
    host.log().info(fmt::format("{}", hologram->localPosition().y));
  }
  // The iris state is shared between visits, so this flag must go back to false, or arrivalCleared
  // would return early and leave the iris open on the next visit.
  irisState().CloseIrisAtStart = false;
  s.dial.stoplock = false;
  s.story.Invisible = false;
  x.DeInvisible = false;
}

void ManageWayringHaldor::onCreate() {
  createBase(*this, TimerSouffle);
}

// Everything that depends on found handles comes after the lookup that fills them; the effects,
// for instance, are stopped last.
void ManageWayringHaldor::startWorld() {
  WorldGateState& s = state();
  HomeBaseExtras& x = homeBaseExtras();
  engine::Resources& res = engine().resources();
  x.CadreCallory = res.load<engine::Sprite>(pictures::kCalloryPortrait);
  x.CadreZorvath = res.load<engine::Sprite>(pictures::kZorvathPortrait);
  // Dialogues are numbered from 1, so the first is marked in slot 1. Clearing the whole array
  // beforehand drops any mark kept from an earlier visit.
  s.story.DialogueInProgress.fill(false);
  s.story.DialogueInProgress[1] = true;

  IrisState& iris = irisState();
  // The visit starts with an open iris whose collider is off, so nothing blocks the way out of the
  // horizon. ManageIris reads this status to choose its direction, so status and collider must
  // agree.
  iris.IrisStatus = flags::kIrisOpen;
  if (auto* mesh = iris.Iris.get()) {
    if (auto* collider = mesh->getComponent<engine::Collider>()) collider->setEnabled(false);
  }
  moveDialoguePanel(s.story.NewDialogue, -kDialoguePanelMove);

  // The bound is inclusive: slot kFullDial is the one seventhChevronLocked returns.
  for (std::size_t k = 1; k <= kFullDial; ++k)
    x.ChevronLocked[k] = componentNamed<engine::SoundSource>(scene(), names::numbered().chevronLocked[k]);
  findAirGates(scene());
  WeeperGroundParticles = componentNamed<engine::ParticleSystem>(scene(), names::kGroundParticles);
  // Must follow findAirGates, since it stops the effects through the handles just found. The
  // ground particles belong to the instance and not to the extras, so they are stopped separately.
  stopDialEffects();
  stopParticles(WeeperGroundParticles);
}

// The shared frame step runs last, after the intro rule, the iris light step and the refreshed
// handles, so it works with this frame's values.
void ManageWayringHaldor::onFrame() {
  introStartRule();
  irisLightRanges();
  WorldGateState& s = state();
  // With any style other than Tessan in place, the grey light is held at zero intensity on every
  // frame. Its range may still be changed by the iris code, but that does not show.
  if (s.style.GateInPlace != flags::kGateTessan) setIntensity(s.horizon.GreyLight, 0.0f);
  findAirGates(scene());
  FirstStyleManager::onFrame();
}

void ManageWayringHaldor::ShowOptions() {
  WorldGateState& s = state();
  // While the intro is pending or running the panels stay out of the way, whatever the toggle says.
  if (s.story.FirstTime == flags::kTrue || s.story.FirstTime == flags::kScenarioEnCours) {
    // A pending intro becomes a running one on the first call; later calls write the same value
    // again. Returning below keeps the shared toggle from running until the story sets another
    // value.
    s.story.FirstTime = flags::kScenarioEnCours;
    setLocal(s.panels.Options, kPanelAway);
    setLocal(s.panels.OrvelOption, kPanelAway);
    setLocal(s.panels.TessanOption, kPanelAway);
    return;
  }
  FirstStyleManager::ShowOptions();
}

// ManageIris is a toggle, so a second run would open the iris again; the flag limits this to one
// run per creation. It is set before the routine starts, so a repeated call finds it already true.
void ManageWayringHaldor::arrivalCleared() {
  IrisState& iris = irisState();
  if (iris.CloseIrisAtStart) return;
  iris.CloseIrisAtStart = true;
  startRoutine(ManageIris());
}

// Covers the whole array, slot 0 included; empty slots are passed over by stopParticles.
void ManageWayringHaldor::stopDialEffects() {
  for (const ParticlesRef& blast : homeBaseExtras().AirGate) stopParticles(blast);
}

}  // namespace game
