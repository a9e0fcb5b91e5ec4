/*
 * Runs the snow mission as a state machine kept in the gate state's DialogueInProgress flags and
 * story2Step. A set flag means that its dialogue waits for a press on the character or the
 * continue button, which starts a routine over one table of kSnowDialogues. A dialogue's first
 * step clears the flags that could start it again, and its last one sets up what follows. Dialogue
 * 3 ends by spawning the mother and entering the swarm phase; from then on the machines move the
 * shared counters while onFrame waits for both to reach 0. That makes dialogue 4 available, whose
 * end stores the reward.
 */
#include "game/worlds/snow/story2.h"

#include <fmt/format.h>

#include <span>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/scene_helpers.h"
#include "game/shared/spawn_helpers.h"
#include "game/worlds/snow/snow_gate_row.h"

namespace game {

namespace {
constexpr std::string_view kStoryCharacter = "QuenbyOK";
constexpr float kCharacterAway = -500.0f;  // along its local x, while the home world's story is unfinished
constexpr float kWavePanelShown = -752.7f;
constexpr float kWavePanelHidden = -1752.7f;
constexpr float kMarkerShown = -0.48f;
constexpr float kMarkerHidden = -2000.0f;
constexpr float kPanelShown = 0.0f;
constexpr float kBomberScale = 0.5f;
constexpr float kCrashViewTime = 10.0f;  // seconds the follow camera is in front
constexpr float kInFront = 0.0f;         // camera depths: the higher is drawn over the other
constexpr float kBehind = -3.0f;
constexpr std::string_view kCrashClip = "Drevancrash";
constexpr std::string_view kBannerShown = "Afficher";
constexpr std::string_view kBannerFadeIn = "Fade-in";
constexpr int kLastDialogue = 4;
constexpr int kFlags = 7;  // the dialogue flags a dialogue's end leaves set or clear
// No dialogue has this number: the loops that start dialogues stop at kLastDialogue, so flag 5
// records that the swarm is over without making anything startable.
constexpr int kAfterSwarm = 5;

WorldGateState& snow() {
  return gateState(World::Snow);
}
void setPending(int n, bool pending) {
  snow().story.DialogueInProgress[static_cast<std::size_t>(n)] = pending;
}
bool pending(int n) {
  return snow().story.DialogueInProgress[static_cast<std::size_t>(n)];
}
// Flags 1 to 7 clear but `next` (none at 0).
void leavePending(int next) {
  for (int n = 1; n <= kFlags; ++n) setPending(n, n == next);
}
void moveWavePanel(float x) {
  if (auto* button = swarmMission().WaveButton.get()) setLocalX(button->object().handle(), x);
}
void setDepth(const CameraRef& camera, float depth) {
  if (auto* c = camera.get()) c->depth = depth;
}

using Step = DialogueStep<Story2>;

// Dialogue 1 starts from an empty text; 2 and 3 type on below it.
constexpr TypedRun kGreeting[] = {{"Dovrin !? You're Dovrin right from Brumic5 !?"}, paragraphBreak()};
constexpr TypedRun kWhereWereYou[] = {
    {"Where you're been ? It's been 2 years since you didn't back from Q5v-3170"}, paragraphBreak()};
constexpr float kAfterQuestion = 10.0f;
constexpr float kAfterFright = 3.0f;
constexpr TypedRun kWhatIsThat[] = {{"What It's that "}, {"?", true, kAfterQuestion}, paragraphBreak()};
constexpr TypedRun kThatSound[] = {{"Oh no I don't like that sound "}, {"!", true, kAfterFright}};
constexpr TypedRun kCongratulation[] = {{"Congratulation, you kill every skelder !"}, paragraphBreak()};
constexpr TypedRun kWelcomeBack[] = {{"I wrote the earth address on your notebook, welcome back !"}};

// Music1 falls silent here and is started again by completionTest when the swarm is gone. The
// label is emptied before the greeting is typed; dialogue 2 leaves it alone, so its line goes
// below.
void greetingBegins(Story2&) {
  WorldGateState& s = snow();
  if (playing(s.world.Music1)) stop(s.world.Music1);
  setPending(1, false);
  setLabel(s.story.QuenbyDialogue, "");
}
void greetingEnds(Story2&) {
  leavePending(2);
}
void questionBegins(Story2&) {
  setPending(1, false);
  setPending(2, false);
}
void questionEnds(Story2&) {
  leavePending(3);
}

// Dialogue 3: the gate shuts, the bomber crashes in view of the follow camera, the swarm comes.
void gateShuts(Story2&) {
  WorldGateState& s = snow();
  s.dial.AdressCount = 0;
  s.status.unlockRing();
  if (s.status.GateOpen()) {
    s.status.beginClosing();
    s.horizon.VortexMat = 0;
  }
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerHidden);
  for (auto& pair : s.dial.Chevron) {
    for (auto& lamp : pair) setMaterial(lamp, s.dial.Normal);
  }
  for (int n = 1; n <= 3; ++n) setPending(n, false);
  // The bomber appears, burning, and the crash view's clock starts.
  if (auto* bomber = s.story.Drevan.get()) bomber->setLocalScale(engine::Vec3(kBomberScale));
  for (const auto& fire : {s.story.DrevanFumee1, s.story.DrevanFumee2}) {
    if (auto* effect = fire.get()) effect->play();
  }
  // From here crashCamera adds up frame time. The cameras change only in the next step, so
  // whatever passes between the two steps counts towards kCrashViewTime.
  s.story.BoolDrevanCrask = true;
  playUnlessPlaying(s.story.CrashShip);
}
void bomberCrashes(Story2&) {
  WorldGateState& s = snow();
  if (auto* crash = s.story.DrevanCrash.get()) crash->play(kCrashClip);
  // Both depths change because the higher one is drawn on top: 0 against -3 shows the follow
  // camera. crashCamera swaps them back when its clock has run out.
  setDepth(s.world.FirstCamera, kBehind);
  setDepth(s.world.FollowCamera, kInFront);
}
// Completes the closing that gateShuts began. The gate may not have been open then, in which case
// beginClosing was skipped, but finishClosing and requestReset are called all the same.
void swarmHeard(Story2&) {
  WorldGateState& s = snow();
  s.status.finishClosing();
  s.status.requestReset();
  playUnlessPlaying(swarmMission().SkelderComing);
}
void swarmArrives(Story2& story) {
  WorldGateState& s = snow();
  moveDialoguePanel(s.story.Dialogue, -kDialoguePanelMove);
  moveWavePanel(kWavePanelShown);
  // The spawn point is required, whereas the story's other objects may be absent from the scene.
  const engine::SceneObject& at = *story.SkelderSpawnPoint;
  spawnCopy(story.scene(), story.SkelderMotherPrefab, at.position(), at.rotation());
  // With no flag set, clicks start nothing during the fight; completionTest sets flag 4 when it is
  // over.
  leavePending(0);
  // Set last, after the mother is spawned: in this phase completionTest acts as soon as both
  // counters are 0, and the mother counts itself in its own start step.
  s.story.story2Step = kSwarmPhase;
}

// Dialogue 4: the congratulation, then the reward.
void congratulationBegins(Story2&) {
  WorldGateState& s = snow();
  for (int n = 1; n <= 4; ++n) setPending(n, false);
  // An absolute x, so the panel comes into view wherever swarmArrives left it.
  setLocalX(s.story.Dialogue, kPanelShown);
  setLabel(s.story.QuenbyDialogue, "");
}
void earthOpens(Story2& story) {
  WorldGateState& s = snow();
  setLabel(s.story.SuccessText, "You kill all skelder\nEarth is now available !");
  if (auto* banner = s.story.SuccessTextAnimation.get()) {
    banner->setBool(kBannerShown, true);
    banner->play(kBannerFadeIn);
  }
  // Both results go into the shared state for the running game and into the settings under their
  // keys. The planet's value is flags::kLowerTrue and the story's is flags::kTrue, so the two
  // constants must not be swapped.
  s.discovery.planetEarth = flags::kLowerTrue;
  story.settings().setString(keys::kPlanetEarth, flags::kLowerTrue);
  leavePending(kAfterSwarm);
  moveDialoguePanel(s.story.Dialogue, -kDialoguePanelMove);
  moveWavePanel(kWavePanelHidden);
  s.story.StoryQuenbyFinish = flags::kTrue;
  story.settings().setString(keys::kStoryQuenbyFinish, flags::kTrue);
}

constexpr float kBeforeCrash = 3.0f;
constexpr float kBeforeFright = 2.0f;
constexpr float kBeforeCongratulation = 2.0f;
constexpr float kBetweenLines = 2.0f;
constexpr float kBeforeReward = 5.0f;

// The function that opens a dialogue stands before or beside its first text and the one that ends
// it has the last step, so the next dialogue's flag is not set while text is still being typed.
constexpr Step kDialogue1[] = {{&greetingBegins, {}, kTypingPause}, {nullptr, kGreeting}, {&greetingEnds}};
constexpr Step kDialogue2[] = {{&questionBegins, kWhereWereYou}, {&questionEnds}};
// The order matters to the gate and the swarm: gateShuts begins the closing, swarmHeard finishes
// it, and the mother appears only in the last step.
constexpr Step kDialogue3[] = {
    {&gateShuts, {}, kBeforeCrash},
    {&bomberCrashes, kWhatIsThat},
    {&swarmHeard, {}, kBeforeFright},
    {nullptr, kThatSound},
    {&swarmArrives},
};
constexpr Step kDialogue4[] = {
    {&congratulationBegins, {}, kBeforeCongratulation},
    {nullptr, kCongratulation, kBetweenLines},
    {nullptr, kWelcomeBack, kBeforeReward},
    {&earthOpens},
};
// The empty entry at index 0 makes a dialogue's number its index: 3 picks kDialogue3.
constexpr std::span<const Step> kSnowDialogues[kLastDialogue + 1] = {
    {}, kDialogue1, kDialogue2, kDialogue3, kDialogue4};
}  // namespace

// A local static is built at the first call, whether the mission or a machine makes it.
SwarmMissionState& swarmMission() {
  static SwarmMissionState mission;
  return mission;
}

void Story2::onCreate() {
  // The mission has no creation step of its own: the snow world's runs again for it, on the same scene,
  // and sets what the manager's own run has just set.
  float breathClock = 0.0f;
  // The clock is a local because the mission reads nothing from it after this call.
  FirstStyleManager::createGate(*this, snow(), kSnowWorldGate, breathClock);
}

void Story2::onStart() {
  WorldGateState& s = snow();
  SwarmMissionState& m = mission();
  // A missing entry reads as kFalse and counts as unfinished, so the character is then moved away.
  // The move is relative, from x 20 to -480 for instance, so it may happen only once per scene.
  s.story.StoryMirekFinish = settings().getString(keys::kStoryMirekFinish, flags::kFalse);
  if (s.story.StoryMirekFinish == flags::kFalse) {
    if (auto* character = s.story.QuenbyOK.get()) {
      character->setLocalPosition(character->localPosition() + engine::Vec3(kCharacterAway, 0.0f, 0.0f));
    }
  }
  // The shared state outlives the scene, so the button has to be found anew before moveWavePanel
  // uses the reference.
  m.WaveButton = componentNamed<engine::Button>(scene(), "WaveButton");
  moveWavePanel(kWavePanelHidden);
  m.SkelderRun = componentNamed<engine::SoundSource>(scene(), "SkelderRun");
  m.SkelderDeath = componentNamed<engine::SoundSource>(scene(), "SkelderDeath");
  bindButton(scene(), "ButtonContinueDialogue", nullptr, s.story.ButtonContinueDialogue,
             engine::Handle<Story2>(this), &Story2::ChangeDialogueButton);
  // The machines of an earlier visit went with their scene, and the crash view times this visit's crash.
  s.story.story2Step = 0;
  m.SkelderNumber = 0;
  m.MotherSkelderNumber = 0;
  s.story.TimerDrevanCrash = 0.0f;
  s.story.BoolDrevanCrask = false;
}

// The lookups come first because the calls below work through them. clickOnCharacter comes last,
// so a press in the very frame in which completionTest sets flag 4 already starts dialogue 4.
void Story2::onFrame() {
  SwarmMissionState& m = mission();
  m.SkelderComing = componentNamed<engine::SoundSource>(scene(), "SkelderComing");
  m.SkelderRun = componentNamed<engine::SoundSource>(scene(), "SkelderRun");
  m.SkelderDeath = componentNamed<engine::SoundSource>(scene(), "SkelderDeath");
  m.WaveNumberText = componentNamed<engine::TextLabel>(scene(), "WaveNumberText");
  m.WaveButton = componentNamed<engine::Button>(scene(), "WaveButton");
  showCounter();
  crashCamera();
  // The units start this sound in their start step. It stops whenever no unit is left, even while
  // a mother is still alive.
  if (m.SkelderNumber == 0) stop(m.SkelderRun);
  completionTest();
  clickOnCharacter();
}

void Story2::showCounter() {
  const SwarmMissionState& m = mission();
  if (auto* label = m.WaveNumberText.get()) {
    label->setText(
        fmt::format("Mother Skelder : {} -  Skelder : {}", m.MotherSkelderNumber, m.SkelderNumber));
  }
}

void Story2::crashCamera() {
  StoryPart& story = snow().story;
  // The frame that takes the clock past 10 only adds; the cameras change on the next one. From
  // 9.99, a 0.02 s frame gives 10.01, and the following frame enters this branch, where the visit
  // stays until onStart zeroes the clock.
  if (story.TimerDrevanCrash >= kCrashViewTime) {
    // Every later frame of the visit puts the player's view back in front again; the clock stands.
    setDepth(snow().world.FirstCamera, kInFront);
    setDepth(snow().world.FollowCamera, kBehind);
    story.BoolDrevanCrask = false;
  } else if (story.BoolDrevanCrask) {
    story.TimerDrevanCrash += time().deltaTime;
  }
}

void Story2::completionTest() {
  WorldGateState& s = snow();
  const SwarmMissionState& m = mission();
  // The phase is tested as well as the counters because they are also 0 before the swarm comes. A
  // dead mother is not enough while units live, and the other way round. Moving on to kSwarmGone
  // below makes this pass once per swarm.
  if (s.story.story2Step != kSwarmPhase || m.MotherSkelderNumber != 0 || m.SkelderNumber != 0) return;
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerShown);
  s.story.story2Step = kSwarmGone;
  setPending(4, true);
  playUnlessPlaying(s.world.Music1);
}

void Story2::clickOnCharacter() {
  if (!pointerPressedThisFrame(engine())) return;
  const std::optional<std::string> hit = objectUnderPointer(engine());
  if (!hit || *hit != kStoryCharacter) return;
  // Each flag is read afresh: a dialogue clears its own as it starts and sets the next only at its end,
  // so one click starts exactly one.
  if (pending(1)) {
    // The start step of the gate manager put the panel away, so the first dialogue has to bring it
    // in. Dialogue 4 does this in its own first step.
    setLocalX(snow().story.Dialogue, kPanelShown);
    startRoutine(ShowDialogue(1));
  }
  for (int n = 2; n <= kLastDialogue; ++n) {
    if (pending(n)) startRoutine(ShowDialogue(n));
  }
}

// Bound to the continue button in onStart. It begins at 2, so the first dialogue can be started
// only by pressing on the character.
void Story2::ChangeDialogueButton() {
  for (int n = 2; n <= kLastDialogue; ++n) {
    if (pending(n)) startRoutine(ShowDialogue(n));
  }
}

// The number is checked before it is used as an index: 5 would lie past the table's last entry.
// The tables are namespace constants, so the span stays valid however many frames the routine
// lasts.
engine::Routine Story2::ShowDialogue(int number) {
  const bool known = number >= 1 && number <= kLastDialogue;
  return playDialogueSteps(
      this, &snow().story.QuenbyDialogue,
      known ? kSnowDialogues[static_cast<std::size_t>(number)] : std::span<const Step>{});
}

}  // namespace game
