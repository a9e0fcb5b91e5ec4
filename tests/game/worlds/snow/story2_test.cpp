/*
 * Drives the snow world's second story from the arrival to its end by loading the scene, tapping
 * its buttons and running frames. The story passes through three dialogues, a crash, a swarm to
 * shoot down and a fourth dialogue that unlocks a planet. The fixture's helpers build on each
 * other: loadSnow first, then throughTheGreetings, then untilTheSwarm, each leaving the story
 * where the next needs it. Progress is read from the snow gate's state and the swarm mission's
 * counts, while the settings store carries what outlives a load.
 */
#include "game/worlds/snow/story2.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text_label.h"
#include "game/core/scene_contract.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/snow/swarm_machines.h"

namespace game {
namespace {

const std::string kGreeting = "Dovrin !? You're Dovrin right from Brumic5 !?\n\n";
const std::string kWhere = "Where you're been ? It's been 2 years since you didn't back from Q5v-3170\n\n";
constexpr float kCharacterX = 187.0f;  // where the scene puts the character
// Far out on the plateau, beyond every unit's reach in the time a test runs.
constexpr engine::Vec3 kFarAway{380.0f, 33.13f, 380.0f};

class Story2Test : public testing::TravelFixture {
 protected:
  WorldGateState& s() { return gateState(World::Snow); }
  SwarmMissionState& m() { return swarmMission(); }
  // The flag goes into the store before the scene loads, because the loaded scene places the
  // character by it. Passing nullopt writes nothing and leaves an earlier value standing, so a
  // test of the missing key has to wipe the store first.
  void loadSnow(std::optional<std::string> homeStory = "True") {
    if (homeStory) store().setString(keys::kStoryMirekFinish, *homeStory);
    load(scenes::kSnow);
    seconds(3.0f);  // the arrival's push-out and closing
  }
  std::string text(const std::string& name) { return object(name).getComponent<engine::TextLabel>()->text; }
  std::string dialogue() { return text("QuenbyDialogue"); }
  float depth(const std::string& camera) { return object(camera).getComponent<engine::Camera>()->depth; }
  // True when flag n is the one flag set among 1 to 7. No k equals 0, so pendingOnly(0) asks for
  // all seven to be clear.
  bool pendingOnly(int n) {
    for (int k = 1; k <= 7; ++k) {
      if (s().story.DialogueInProgress[static_cast<std::size_t>(k)] != (k == n)) return false;
    }
    return true;
  }
  // Tests the condition before each frame, so nothing runs when it already holds, and once more at
  // the end, so the last frame counts too. A limit of 5 s is 320 frames. The condition is
  // evaluated many times and must not change anything itself.
  bool until(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 64.0f) && !done(); ++i) frames(1);
    return done();
  }
  double now() const { return engine_.time().time; }
  // Dialogues 1 and 2 typed; dialogue 3 next.
  void throughTheGreetings() {
    // ASSERT_TRUE leaves the function it stands in with a plain return, so this helper and the
    // next have to return void.
    tap("QuenbyOK");
    ASSERT_TRUE(until([&] { return pendingOnly(2); }, 5.0f));
    tap("ButtonContinueDialogue");
    ASSERT_TRUE(until([&] { return pendingOnly(3); }, 8.0f));
  }
  // Through dialogue 3 to the frame after the mother is placed.
  void untilTheSwarm() {
    throughTheGreetings();
    tap("ButtonContinueDialogue");
    // The swarm phase comes about 20.3 s after the click, up to 0.8 s later with the typing waits,
    // so 25 s leaves room.
    ASSERT_TRUE(until([&] { return s().story.story2Step == kSwarmPhase; }, 25.0f));
    frames(1);
  }
  // Looks the mother up afresh on each call. The object leaves the scene after its death has
  // played out, so a reference from here must not be used past that point.
  ManageMotherSkelder& motherMachine() {
    return *object("MotherSkelder").getComponent<ManageMotherSkelder>();
  }
  // A collider of the given tag, to strike machines with.
  engine::Collider& round(std::string_view tag) {
    // Each call makes a new object, and the tests pass its collider straight to onTriggerEnter. A
    // hit therefore does not depend on physics bringing two bodies together.
    engine::SceneObject& o = scene().createObject("Round");
    o.setTag(std::string(tag));
    return o.addComponent<engine::SphereCollider>(0.03f);
  }
  // Copies of templates are roots.
  int countNamed(const std::string& name) {
    int n = 0;
    for (const auto& o : scene().roots()) n += o->name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(Story2Test, TheCharacterStandsOnlyOnceTheHomeStoryIsOver) {
  struct Row {
    const char* label;
    std::optional<std::string> stored;
    float x;
  };
  // Without a finished home story the character is expected 500 units aside, at 187 - 500 = -313.
  const Row rows[] = {{"never stored", std::nullopt, kCharacterX - 500.0f},
                      {"unfinished", "False", kCharacterX - 500.0f},
                      {"finished", "True", kCharacterX}};
  for (const Row& row : rows) {
    // Starts each row from an empty store, so that nothing written during the previous row's load
    // decides where the character stands.
    store().wipe();
    loadSnow(row.stored);
    EXPECT_FLOAT_EQ(object("QuenbyOK").localPosition().x, row.x) << row.label;
  }
}

TEST_F(Story2Test, OneClickTypesTheGreetingAndTheButtonTakesTheStoryOn) {
  loadSnow();
  click("ButtonContinueDialogue");  // its panel is away: its handler alone
  frames(8);
  EXPECT_EQ(dialogue(), "") << "the continue button never starts the first dialogue";
  EXPECT_TRUE(pendingOnly(1));

  tap("QuenbyOK");
  EXPECT_FLOAT_EQ(object("Dialogue").localPosition().x, 0.0f);
  // A quarter of a second, so the next tap lands in the middle of the typing. Had that tap started
  // the dialogue again, the text compared below would not be the plain greeting.
  frames(16);
  tap("QuenbyOK");  // while it types: starts nothing
  ASSERT_TRUE(until([&] { return pendingOnly(2); }, 5.0f));
  EXPECT_EQ(dialogue(), kGreeting);

  tap("ButtonContinueDialogue");
  ASSERT_TRUE(until([&] { return pendingOnly(3); }, 8.0f));
  EXPECT_EQ(dialogue(), kGreeting + kWhere) << "the second dialogue types on below the first";
}

// The crash and the swarm's arrival, timed from the click that starts dialogue 3. The typing waits end
// on whole frames, so each typed stretch runs a little late at 1/64 s a frame.
TEST_F(Story2Test, TheThirdDialogueShutsTheGateCrashesTheBomberAndBringsTheSwarm) {
  loadSnow();
  throughTheGreetings();
  // Gives the dialogue something to undo. With no glyphs entered and the gate shut, the checks
  // below on the address count and the gate would pass even if the dialogue did nothing.
  enterGlyphs(s(), {4, 5, 6});
  s().status.finishOpening();
  tap("ButtonContinueDialogue");
  // Set one frame back, to the click itself rather than to the end of the tap.
  const double start = now() - kFrame;
  EXPECT_EQ(s().dial.AdressCount, 0);
  EXPECT_FALSE(s().status.GateOpen());
  EXPECT_TRUE(s().status.ClosingGate());
  EXPECT_FLOAT_EQ(object("Drevan").localScale().x, 0.5f);
  EXPECT_TRUE(object("fireFx").getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(playing("CrashShip"));
  EXPECT_FLOAT_EQ(depth("FollowCamera"), -3.0f);

  // One event on the time line. Its first time has to fall between expected - 0.02 and expected +
  // slack: the question mark, for instance, between 3.73 s and 4.05 s. The 0.02 s is a little more
  // than one frame.
  struct Moment {
    const char* what;
    double expected;
    double slack;  // the frames the typing waits add
    std::function<bool()> reached;
    std::optional<double> at{};
  };
  // The camera's return also asks for the crash timer to have reached 10, so that a main camera
  // depth of 0 earlier in the sequence is not taken for the return.
  Moment moments[] = {
      {"follow camera in front", 3.0, 0.05, [&] { return depth("FollowCamera") == 0.0f; }},
      {"the question mark", 3.75, 0.3, [&] { return dialogue().ends_with("?"); }},
      {"first camera back in front", 10.0, 0.05,
       [&] { return s().story.TimerDrevanCrash >= 10.0f && depth("MainCamera") == 0.0f; }},
      {"the dial reset and the approach", 13.8, 0.4, [&] { return playing("SkelderComing"); }},
      {"the swarm phase", 20.3, 0.8, [&] { return s().story.story2Step == kSwarmPhase; }},
      {"the mother alone", 20.3, 0.8,
       [&] { return text("WaveNumberText") == "Mother Skelder : 1 -  Skelder : 0"; }},
      {"the first unit", 25.3, 0.8,
       [&] { return text("WaveNumberText") == "Mother Skelder : 1 -  Skelder : 1"; }},
  };
  object("RigidBodyFPSController").setPosition(kFarAway);
  // 27 s of frames, past the latest time allowed in the table, 25.3 + 0.8 = 26.1 s.
  for (int i = 0; i < 64 * 27; ++i) {
    frames(1);
    for (Moment& moment : moments) {
      // Keeps the first time only. Several conditions stop holding later, such as the counter text
      // with no unit in it.
      if (!moment.at && moment.reached()) moment.at = now() - start;
    }
  }
  for (const Moment& moment : moments) {
    // Has to stop the test here, since the next lines read the optional's value.
    ASSERT_TRUE(moment.at) << moment.what;
    EXPECT_GE(*moment.at, moment.expected - 0.02) << moment.what;
    EXPECT_LE(*moment.at, moment.expected + moment.slack) << moment.what;
  }
  EXPECT_FLOAT_EQ(object("WaveButton").localPosition().x, -752.7f);
  EXPECT_FLOAT_EQ(object("Dialogue").localPosition().x, -2000.0f);
  EXPECT_TRUE(pendingOnly(0));
  EXPECT_FLOAT_EQ(depth("FollowCamera"), -3.0f) << "the crash view stays behind for the rest of the visit";
}

TEST_F(Story2Test, TheMotherDiesAtTheSecondBulletOnceItsAnimationHasPlayedAndTheSwarmPhaseEndsOnce) {
  loadSnow();
  untilTheSwarm();
  EXPECT_EQ(m().MotherSkelderNumber, 1);
  EXPECT_EQ(s().story.story2Step, kSwarmPhase) << "not ended on the frame the mother was placed";

  ManageMotherSkelder& mother = motherMachine();
  const auto dying = [&] { return object("MotherSkelder").getComponent<engine::Animator>()->getBool("Die"); };
  mother.onTriggerEnter(round("Player"));
  EXPECT_EQ(mother.life, 20) << "only bullets cost life";
  mother.onTriggerEnter(round(tags::kBullet));
  EXPECT_FALSE(dying());
  // Units come 5 s apart, so 4.9 leaves a tenth of a second, well inside the death animation.
  mother.TimerCreateNewBlock = 4.9f;  // a unit is due while it dies
  mother.onTriggerEnter(round(tags::kBullet));
  EXPECT_TRUE(dying());
  EXPECT_TRUE(playing("SkelderDeath"));

  ASSERT_TRUE(until([&] { return m().SkelderNumber == 1; }, 1.0f)) << "a shot-down mother still spawns";
  EXPECT_EQ(m().MotherSkelderNumber, 1);
  // The mother stays in the count until its death has played, and its object is looked for one
  // frame after the count drops.
  ASSERT_TRUE(until([&] { return m().MotherSkelderNumber == 0; }, 3.0f));
  frames(1);
  EXPECT_EQ(countNamed("MotherSkelder"), 0);
  EXPECT_EQ(s().story.story2Step, kSwarmPhase) << "a unit is still out";

  auto& unit = *scene().findComponent<ManageSkelder>();
  unit.onTriggerEnter(round(tags::kBullet));
  unit.onTriggerEnter(round(tags::kBullet));
  // With the mother gone and this last unit shot, both counts are zero, and the next frame ends
  // the phase.
  frames(1);
  EXPECT_EQ(s().story.story2Step, kSwarmGone);
  EXPECT_TRUE(pendingOnly(4));
  EXPECT_FLOAT_EQ(object("VerticalIconExclamationMark3D").localPosition().x, -0.48f);
  EXPECT_TRUE(playing("Music1"));
  // Clears the flag by hand: if the completion ran again in the following frames, it would set it
  // again.
  s().story.DialogueInProgress[4] = false;
  frames(2);
  EXPECT_FALSE(s().story.DialogueInProgress[4]) << "the completion fires once";
}

TEST_F(Story2Test, AUnitDiesOnceEvenWhenTwoHitsReachItInTheFrameOfItsDeath) {
  loadSnow();
  untilTheSwarm();
  object("RigidBodyFPSController").setPosition(kFarAway);
  // Two units take two intervals of 5 s, hence 11 s. With two out, the count shows whether the
  // dead one was taken off once (1) or twice (0).
  ASSERT_TRUE(until([&] { return m().SkelderNumber == 2; }, 11.0f));
  auto& unit = *scene().findComponent<ManageSkelder>();
  unit.onTriggerEnter(round(tags::kBullet));
  unit.onTriggerEnter(round(tags::kBullet));
  // No frame has run since the fatal second hit, so the unit is still there to be struck. This hit
  // must neither lower the count again nor leave second remains.
  unit.onTriggerEnter(round(tags::kBullet));
  EXPECT_EQ(m().SkelderNumber, 1);
  frames(1);
  EXPECT_EQ(countNamed("SkelderRemains"), 1);
  // With the frame above this makes about 0.92 s, and the 0.15 s that follow bring it to about
  // 1.07 s, so the two checks stand on either side of the one second.
  seconds(0.9f);
  EXPECT_EQ(countNamed("SkelderRemains"), 1);
  seconds(0.15f);
  EXPECT_EQ(countNamed("SkelderRemains"), 0) << "the remains go 1 s after they are placed";
}

TEST_F(Story2Test, AUnitWalksAtAFarPlayerAndShootsOnceASecondWithinTenWithoutTurning) {
  loadSnow();
  untilTheSwarm();
  engine::SceneObject& player = object("RigidBodyFPSController");
  player.setPosition({150.0f, 33.13f, 40.0f});
  ASSERT_TRUE(until([&] { return m().SkelderNumber == 1; }, 6.0f));
  engine::SceneObject& unit = scene().findComponent<ManageSkelder>()->object();
  const float before = glm::distance(unit.position(), player.position());
  seconds(2.0f);
  EXPECT_LT(glm::distance(unit.position(), player.position()), before - 4.0f) << "it walks at the player";
  EXPECT_EQ(countNamed("KorvashBullet"), 0);

  // Six units straight ahead is within the ten, and standing in the unit's own line of sight gives
  // it no reason to turn.
  player.setPosition(unit.position() + 6.0f * unit.forward() + engine::Vec3(0.0f, 0.53f, 0.0f));
  frames(2);
  const engine::Quat facing = unit.rotation();
  int shots = 0;
  // 200 frames, or 3.125 s: room for three shots at one a second, with 8 frames to spare for
  // rounding but too few for a fourth.
  for (int i = 0; i < 64 * 3 + 8; ++i) {
    const int wasOut = countNamed("KorvashBullet");
    frames(1);
    // Counts the frames in which the number of bullets rises, so a bullet that disappears between
    // two shots does not disturb the tally.
    shots += countNamed("KorvashBullet") > wasOut ? 1 : 0;
  }
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(unit.rotation(), facing) << "it turns no more while the player is in range";
}

TEST_F(Story2Test, TheFourthDialogueOpensTheHomeBaseOnlyAtItsEnd) {
  loadSnow();
  untilTheSwarm();
  // Both bullets strike at once, before the mother's first unit is due, so no unit is left to hunt
  // down and the phase ends with the mother's death.
  motherMachine().onTriggerEnter(round(tags::kBullet));
  motherMachine().onTriggerEnter(round(tags::kBullet));
  ASSERT_TRUE(until([&] { return s().story.story2Step == kSwarmGone; }, 4.0f));

  tap("QuenbyOK");  // the continue button went away with the panel
  const double start = now();
  EXPECT_FLOAT_EQ(object("Dialogue").localPosition().x, 0.0f);
  EXPECT_EQ(dialogue(), "");
  ASSERT_TRUE(until([&] { return s().story.DialogueInProgress[5]; }, 20.0f));
  // Waits of 2, 2 and 5 s plus 100 characters at 0.05 s make 14 s. It is a lower bound because
  // waits end on whole frames and can only run late.
  EXPECT_GE(now() - start, 2.0 + 2.0 + 5.0 + 0.05 * 100);
  EXPECT_EQ(dialogue(),
            "Congratulation, you kill every skelder !\n\nI wrote the earth address on your notebook, welcome "
            "back !");
  EXPECT_EQ(text("SuccessText"), "You kill all skelder\nEarth is now available !");
  EXPECT_TRUE(object("Style 2 Success").getComponent<engine::Animator>()->getBool("Afficher"));
  // The two stored values differ in their capitals, "true" here and "True" for the story, and the
  // comparison is exact.
  EXPECT_EQ(store().getString(keys::kPlanetEarth), "true");
  EXPECT_EQ(store().getString(keys::kStoryQuenbyFinish), "True");
  EXPECT_EQ(s().discovery.planetEarth, "true");
  EXPECT_TRUE(pendingOnly(5));
  EXPECT_FLOAT_EQ(object("Dialogue").localPosition().x, -2000.0f);
  EXPECT_FLOAT_EQ(object("WaveButton").localPosition().x, -1752.7f);

  click("ButtonContinueDialogue");  // away with its panel: its handler alone
  tap("QuenbyOK");
  frames(8);
  EXPECT_TRUE(pendingOnly(5)) << "nothing after the last dialogue";
}

TEST_F(Story2Test, LeavingDuringTheSwarmStartsTheMissionOverAtTheNextLoad) {
  loadSnow();
  untilTheSwarm();
  object("RigidBodyFPSController").setPosition(kFarAway);
  ASSERT_TRUE(until([&] { return m().SkelderNumber == 1; }, 6.0f));
  // Loading the scene again stands for leaving and coming back. The store survives, but the counts
  // must not: the swarm phase ends once no machine is counted, so a leftover unit would hold up
  // the next mission.
  load(scenes::kSnow);
  frames(1);
  EXPECT_EQ(s().story.story2Step, 0);
  EXPECT_EQ(m().SkelderNumber, 0);
  EXPECT_EQ(m().MotherSkelderNumber, 0);
  EXPECT_TRUE(pendingOnly(1));
  EXPECT_FALSE(s().story.BoolDrevanCrask);
  EXPECT_FLOAT_EQ(object("Drevan").localScale().x, 0.0f);
}

}  // namespace
}  // namespace game
