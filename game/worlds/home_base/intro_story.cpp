// The home base's intro story: seven dialogues typed into the dialogue panel on the first visit, with
// the incoming wormhole behind the closed iris and the villain's hologram. The story only writes the
// world gate state; the gate cycle, the iris routine and the hologram's fader carry out its requests.
#include <fmt/format.h>

#include <array>
#include <span>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/story/typed_dialogue.h"
#include "game/worlds/home_base/manage_wayring_haldor.h"

namespace game {

namespace {
constexpr float kStoryStart = 6.0f;  // seconds after the first frame of a visit
constexpr float kDialoguePanelAway = -2000.0f;
constexpr int kLastDialogue = 7;
constexpr float kParagraphPause = 2.0f;  // after each paragraph of the commander's last speech

// The texts, as typed: pieces of one character unless a run says otherwise.
constexpr TypedRun kWelcome[] = {
    {"Hi, Dovrin It's been a while, Quenby said to me about your amnesia    "},
    paragraphBreak(),
    {"Please go to the infirmery"},
    paragraphBreak(),
};
constexpr TypedRun kWhatIsThat[] = {{"WHOOO what is that ?"}, paragraphBreak()};
constexpr TypedRun kIAmZorvath[] = {{"I AM ZORVATH"}, paragraphBreak()};
constexpr TypedRun kClones[] = {
    {"The human you call Dovrin is one of my clones to trick you and try to enter into your base "},
    paragraphBreak()};
constexpr TypedRun kSuperSoldat[] = {
    {"It's a great success I will send you more and another clone called SUPER SOLDAT"}, paragraphBreak()};
constexpr TypedRun kTheEnd[] = {{"The end of the ELVANI is near "},
                                {"AH", true},
                                {"AH", true},
                                {"AH", true},
                                {"AH", true},
                                paragraphBreak()};
constexpr TypedRun kFarewell[] = {
    {"Why big vilain always explain there plan..."},
    paragraphBreak(kParagraphPause),
    {"So I cannot let you stay here but Orvel will hunt and destroy Zorvath's laboratory"},
    paragraphBreak(kParagraphPause),
    {"Yes you can help us by destroying Zorvath's research by yourself"},
    paragraphBreak(kParagraphPause),
    {"TO BE CONTINUE ON NEXT UPDATE", true},
};

using IntroStep = DialogueStep<ManageWayringHaldor>;

WorldGateState& base() {
  return ManageWayringHaldor::state();
}
void setPending(int n, bool pending) {
  base().story.DialogueInProgress[static_cast<std::size_t>(n)] = pending;
}
void setPortrait(const SpriteRef& frame) {
  if (auto* o = homeBaseExtras().ImagePortrait.get()) {
    if (auto* image = o->getComponent<engine::Image>()) image->sprite = frame;
  }
}

// A dialogue clears its own flag as it starts and, as its last step, leaves dialogue `Next` the only one
// pending.
template <int Next>
void leavePending(ManageWayringHaldor&) {
  for (int n = 1; n <= kLastDialogue; ++n) setPending(n, n == Next);
}

void clearLabel(ManageWayringHaldor&) {
  setLabel(base().story.NewMirekDialogue, "");
}

// Dialogue 2: the unscheduled incoming wormhole, behind the iris, and the villain's hologram.
void incomingAlert(ManageWayringHaldor& m) {
  m.log().info("Je rentre ci");
  base().status.markOpeningBehindIris(true);
}
void chevronsLockFromOutside(ManageWayringHaldor&) {
  WorldGateState& s = base();
  for (auto& pair : s.dial.Chevron) {
    for (auto& lamp : pair) setMaterial(lamp, s.dial.NewRed);
  }
  playUnlessPlaying(s.dial.lockchevron);
}
void wormholeOpens(ManageWayringHaldor&) {
  WorldGateState& s = base();
  s.status.beginOpening();
  playUnlessPlaying(s.horizon.OpenGate);
  playUnlessPlaying(homeBaseExtras().Alarm);
}
void hologramCalls(ManageWayringHaldor&) {
  HomeBaseExtras& x = homeBaseExtras();
  playUnlessPlaying(x.UlmariHologram);
  base().story.Invisible = true;
  setLocalY(x.PrefabZorvath, ManageWayringHaldor::kHologramInUse);
}
void villainSpeaks(ManageWayringHaldor& m) {
  HomeBaseExtras& x = homeBaseExtras();
  if (auto* particles = m.WeeperGroundParticles.get()) particles->play();
  setPortrait(x.CadreZorvath);
  playUnlessPlaying(x.Backsoundhologram);
  playUnlessPlaying(x.Zorvath);
  clearLabel(m);
}

// Dialogue 6: the hologram fades, the wormhole shuts, the iris opens and the dial is cleared.
void hologramLeaves(ManageWayringHaldor&) {
  playUnlessPlaying(homeBaseExtras().UlmariHologram);
}
void hologramFades(ManageWayringHaldor& m) {
  homeBaseExtras().DeInvisible = true;
  if (auto* particles = m.WeeperGroundParticles.get()) particles->stop();
}
void wormholeShuts(ManageWayringHaldor& m) {
  WorldGateState& s = base();
  HomeBaseExtras& x = homeBaseExtras();
  s.status.beginClosing();
  if (playing(x.Alarm)) stop(x.Alarm);
  setLocalY(x.PrefabZorvath, ManageWayringHaldor::kHologramAway);
  stop(x.Backsoundhologram);
  setPortrait(x.CadreCallory);
  if (auto* close = s.horizon.CloseGate.get()) close->play();  // from its start, even if it plays
  clearLabel(m);
}
void irisOpensAndDialClears(ManageWayringHaldor& m) {
  m.startRoutine(m.ManageIris());
  base().status.requestReset();
}

// Dialogue 7: the panel goes and the story is recorded as played.
void storyPlayed(ManageWayringHaldor& m) {
  WorldGateState& s = base();
  for (int n = 1; n <= 5; ++n) setPending(n, false);
  s.story.FirstTime = flags::kFalse;
  m.settings().setString(keys::kFirstTime, flags::kFalse);
  setLocalX(s.story.Dialogue, kDialoguePanelAway);
}

constexpr IntroStep kDialogue1[] = {{&clearLabel, {}, kTypingPause}, {nullptr, kWelcome}, {&leavePending<2>}};
constexpr IntroStep kDialogue2[] = {
    {&incomingAlert, {}, 5.0f},   {&chevronsLockFromOutside, {}, 3.0f},
    {&wormholeOpens, {}, 3.0f},   {&hologramCalls, {}, kTypingPause},
    {nullptr, kWhatIsThat, 3.0f}, {&villainSpeaks, {}, kTypingPause},
    {nullptr, kIAmZorvath},       {&leavePending<3>},
};
constexpr IntroStep kDialogue3[] = {{nullptr, {}, 2.0f}, {nullptr, kClones}, {&leavePending<4>}};
constexpr IntroStep kDialogue4[] = {{nullptr, {}, 2.0f}, {nullptr, kSuperSoldat}, {&leavePending<5>}};
constexpr IntroStep kDialogue5[] = {{nullptr, kTheEnd}, {&leavePending<6>}};
constexpr IntroStep kDialogue6[] = {
    {&hologramLeaves, {}, 1.0f},          {&hologramFades, {}, 2.0f}, {&wormholeShuts, {}, 2.0f},
    {&irisOpensAndDialClears, kFarewell}, {&leavePending<7>},
};
constexpr IntroStep kDialogue7[] = {{&storyPlayed, {}, 2.0f}};

constexpr std::array<std::span<const IntroStep>, kLastDialogue + 1> kIntro = {{
    {},  // dialogues are numbered from 1
    kDialogue1,
    kDialogue2,
    kDialogue3,
    kDialogue4,
    kDialogue5,
    kDialogue6,
    kDialogue7,
}};
}  // namespace

engine::Routine ManageWayringHaldor::ShowDialogue(int number) {
  setPending(number, false);
  // Each piece goes onto whatever the label holds by then (the label is found again every frame).
  return playDialogueSteps(this, &state().story.NewMirekDialogue, kIntro[static_cast<std::size_t>(number)]);
}

void ManageWayringHaldor::ChangeDialogueButton() {
  // Each flag is read afresh: a dialogue clears its own as it starts and sets the next only at its end,
  // so one press starts at most one.
  for (int n = 2; n <= kLastDialogue; ++n) {
    if (state().story.DialogueInProgress[static_cast<std::size_t>(n)]) startRoutine(ShowDialogue(n));
  }
}

void ManageWayringHaldor::introStartRule() {
  WorldGateState& s = state();
  if (s.story.FirstTime != flags::kScenarioEnCours) return;
  // Counted for the whole run of the program: a later visit in the same run starts at once.
  s.story.Timer1Scenario += time().deltaTime;
  if (s.story.Timer1Scenario >= kStoryStart && s.story.DialogueInProgress[1]) {
    moveDialoguePanel(s.story.NewDialogue, kDialoguePanelMove);
    startRoutine(ShowDialogue(1));
  }
}

}  // namespace game
