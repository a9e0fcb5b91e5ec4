/*
 * Plays the home world's dialogue chain through its two triggers, the character "MirekEOK" and the
 * panel's continue button, and checks the typed text, the dialogue made pending next and what the
 * closing dialogues set off. The state shared with the code under test is the array of pending
 * flags in the gate's story: one test lets the chain advance it, the others overwrite it to enter
 * at dialogue 5 or 6 or to leave nothing to start. Typing time depends on frame rounding, so the
 * tests wait for a condition first and measure exact delays only from there.
 */
#include "game/worlds/home/home_dialogues.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/text_label.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The label gathers text over dialogues 1 to 4, so the expected value is the concatenation of
// these pieces, line breaks included.
const std::string kOne = "Hi, You're from Earth right ?\n\n";
const std::string kTwo = "Yes of course, I need your help to destroy a Vashrak army\n\n";
const std::string kThree = "All the villagers are grouped together in the pyramid\n\n";
const std::string kFour = "They are frightened by a Vashrak Lord coming to collect some Ostrine\n\n";
const std::string kFive = "OK ... the Lord's ship is just there, good luck my friend !";
// The three leading breaks reach the label with the click itself, before any word is typed.
const std::string kSix = "\n\n\nGreat ! Thanks, So you want to return on Earth ?\n\n";
const std::string kSeven = "I heard there is a Brumic team on Snow planet, Good luck\n";

class HomeDialoguesTest : public testing::HomeWorldFixture {
 protected:
  void SetUp() override {
    loadHome();
    frames(1);
    closeTutorial();
  }
  std::string label() { return object("NewMirekDialogue").getComponent<engine::TextLabel>()->text; }
  // The panel is shown and hidden by shifting it 2000 along x, so its position, compared with one
  // read earlier, tells whether it is in view.
  float panelX() { return object("NewDialogue").localPosition().x; }
  // The index is the dialogue's number. A set flag means the dialogue waits for a click; it is
  // cleared as soon as the dialogue starts, not when its typing ends.
  bool pending(int n) { return gate().story.DialogueInProgress[static_cast<std::size_t>(n)]; }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
  // Typing waits 0.05 s a piece, which frames round up; run until the dialogue is where the test wants it.
  bool until(const std::function<bool()>& done, float maxSeconds = 10.0f) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      if (done()) return true;
      frames(1);
    }
    // Asked once more, so that a condition met by the very last frame still counts.
    return done();
  }
  bool labelEndsWith(const std::string& tail) { return label().ends_with(tail); }
};

TEST_F(HomeDialoguesTest, EachDialogueTypesItsTextAndMakesTheNextPending) {
  const float hidden = panelX();
  tap("MirekEOK");
  EXPECT_FLOAT_EQ(panelX(), hidden + 2000.0f) << "the first click shows the panel";
  EXPECT_FALSE(pending(1));
  seconds(0.5f);
  // Hidden while it types: no finger can reach it, and its handler finds nothing pending.
  click("ButtonContinueDialogue");
  seconds(2.0f);
  EXPECT_EQ(label(), kOne);
  EXPECT_TRUE(pending(2));

  struct Step {
    int dialogue;
    std::string expected;
  };
  // Dialogue 5 is left pending at the end: it starts the mission and has its own test.
  const Step steps[] = {{2, kOne + kTwo}, {3, kOne + kTwo + kThree}, {4, kOne + kTwo + kThree + kFour}};
  for (const Step& step : steps) {
    tap("ButtonContinueDialogue");
    EXPECT_FALSE(pending(step.dialogue));
    ASSERT_TRUE(until([&] { return pending(step.dialogue + 1); })) << step.dialogue;
    EXPECT_EQ(label(), step.expected) << step.dialogue;
    EXPECT_TRUE(pending(step.dialogue + 1));
    // Exactly one flag may be set: after dialogue 2 only that of 3, after 4 only that of 5.
    for (int other = 1; other <= 7; ++other) {
      if (other != step.dialogue + 1) {
        EXPECT_FALSE(pending(other)) << step.dialogue << " " << other;
      }
    }
  }
  EXPECT_FLOAT_EQ(panelX(), hidden + 2000.0f) << "the continue button never moves the panel for 2 to 5";
}

TEST_F(HomeDialoguesTest, DialogueFiveStartsTheWaveMission) {
  // Loading leaves dialogue 1 pending; it has to be cleared or the click could start it instead of
  // 5.
  gate().story.DialogueInProgress.fill(false);
  gate().story.DialogueInProgress[5] = true;
  frames(1);  // the continue button shows once a dialogue it starts is pending
  const float before = panelX();
  ASSERT_TRUE(playing("Music2"));
  tap("ButtonContinueDialogue");
  ASSERT_TRUE(until([&] { return labelEndsWith(kFive); }));
  // 3.9 s and then 0.3 s bracket the four-second delay, leaving a few frames of slack on both
  // sides.
  seconds(3.9f);
  EXPECT_EQ(gate().story.Story1Step, 0) << "the mission starts four seconds after the last piece";
  seconds(0.3f);
  EXPECT_EQ(gate().story.Story1Step, 1);
  EXPECT_TRUE(gate().story.PyrmothDescend);
  EXPECT_EQ(object("Pyrmoth").localScale(), engine::Vec3(0.2f));
  EXPECT_FLOAT_EQ(object("VerticalIconExclamationMark3D").localPosition().x, -2000.0f);
  // The hide is a relative shift: the panel was never shown here, so it ends 2000 beyond its
  // resting place.
  EXPECT_FLOAT_EQ(panelX(), before - 2000.0f);
  EXPECT_TRUE(playing("Music3"));
  EXPECT_FALSE(playing("Music2"));
  EXPECT_EQ(object("ObjectifText").getComponent<engine::TextLabel>()->text, "Kill All Ennemies");
  EXPECT_EQ(object("ObjectifTitle").getComponent<engine::TextLabel>()->text, "Objectif");
  auto* banner = object("Style 2").getComponent<engine::Animator>();
  EXPECT_TRUE(banner->getBool("Afficher"));
  seconds(2.1f);
  EXPECT_FALSE(banner->getBool("Afficher"));
  // Dialogue 5 makes no successor pending, so clicking on cannot lead from it to 6.
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(pending(n));
  // With the mission under way, glyph presses are refused.
  dial({3});
  EXPECT_EQ(gate().dial.AdressCount, 0);
}

TEST_F(HomeDialoguesTest, DialoguesSixAndSevenEndTheFirstStory) {
  gate().story.DialogueInProgress.fill(false);
  gate().story.DialogueInProgress[6] = true;
  frames(1);
  const float before = panelX();
  tap("ButtonContinueDialogue");
  EXPECT_FLOAT_EQ(panelX(), before + 2000.0f);
  EXPECT_EQ(label(), "\n\n\n");
  ASSERT_TRUE(until([&] { return pending(7); }));
  EXPECT_EQ(label(), kSix);
  tap("MirekEOK");  // the character starts dialogue 7 too
  ASSERT_TRUE(until([&] { return labelEndsWith(kSeven); }));
  EXPECT_EQ(label(), kSix + kSeven);
  seconds(4.9f);
  EXPECT_NE(store().getString(keys::kStoryMirekFinish), "True") << "stored five seconds after the last piece";
  seconds(0.2f);
  EXPECT_EQ(store().getString(keys::kStoryMirekFinish), "True");
  EXPECT_EQ(gate().story.StoryMirekFinish, "True");
  // The shift of +2000 from dialogue 6 and the one back at the end cancel out.
  EXPECT_FLOAT_EQ(panelX(), before);
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(pending(n));
}

TEST_F(HomeDialoguesTest, ClickWithNothingPendingDoesNothing) {
  gate().story.DialogueInProgress.fill(false);
  const float before = panelX();
  tap("MirekEOK");
  click("ButtonContinueDialogue");  // hidden with nothing pending: only its handler can be called
  seconds(1.0f);
  EXPECT_FLOAT_EQ(panelX(), before);
  EXPECT_EQ(label(), "");
}

}  // namespace
}  // namespace game
