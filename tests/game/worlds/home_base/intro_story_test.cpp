#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/worlds/home_base/home_base_fixture.h"

namespace game {
namespace {

const std::string kBreak = "\n\n";
const std::string k11 = "Hi, Dovrin It's been a while, Quenby said to me about your amnesia    ";
const std::string k12 = "Please go to the infirmery";
const std::string k21 = "WHOOO what is that ?";
const std::string k22 = "I AM ZORVATH";
const std::string k31 =
    "The human you call Dovrin is one of my clones to trick you and try to enter into your base ";
const std::string k41 = "It's a great success I will send you more and another clone called SUPER SOLDAT";
const std::string k51 = "The end of the ELVANI is near AHAHAHAH";
const std::string k61 = "Why big vilain always explain there plan...";
const std::string k62 = "So I cannot let you stay here but Orvel will hunt and destroy Zorvath's laboratory";
const std::string k63 = "Yes you can help us by destroying Zorvath's research by yourself";
const std::string k64 = "TO BE CONTINUE ON NEXT UPDATE";
constexpr int kPieceFrames = 4;    // a wait of 0.05 s at 1/64 s a frame
constexpr int kStartFrames = 384;  // 6 s

std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> pieces;
  for (char c : text) pieces.emplace_back(1, c);
  return pieces;
}

class IntroStoryTest : public testing::HomeBaseFixture {
 protected:
  // What the label gained on each frame it changed, until `done`; `framesTaken` counts the frames.
  struct Typed {
    std::vector<std::string> pieces;
    std::vector<int> atFrame;
    int framesTaken = 0;
  };
  Typed typeUntil(const std::function<bool()>& done) {
    Typed typed;
    std::string before = label();
    while (!done() && typed.framesTaken < 5000) {
      frames(1);
      ++typed.framesTaken;
      const std::string now = label();
      if (now != before) {
        EXPECT_TRUE(now.starts_with(before)) << "appended, never rewritten: " << now;
        typed.pieces.push_back(now.substr(before.size()));
        typed.atFrame.push_back(typed.framesTaken);
        before = now;
      }
    }
    return typed;
  }
  // Plays the story from its start until dialogue `n` is the one waiting for the continue button.
  void playUntilPending(int n) {
    framesUntil([&] { return pending(2); });
    for (int next = 3; next <= n; ++next) {
      tap("ButtonContinueDialogue");
      framesUntil([&] { return pending(next); });
    }
  }
  const engine::Sprite* portrait() {
    return object("ImagePortrait").getComponent<engine::Image>()->sprite.get();
  }
  float hologramY() { return object("Weeper DEMO").localPosition().y; }
  float dialogueX() { return object("Dialogue").localPosition().x; }
};

TEST_F(IntroStoryTest, SixSecondsInTheCommanderGreetsOnePieceEveryFiftyMilliseconds) {
  loadBase();
  frames(kStartFrames - 1);
  EXPECT_TRUE(pending(1));
  EXPECT_FLOAT_EQ(dialogueX(), -1980.0f);
  frames(1);
  EXPECT_FALSE(pending(1)) << "dialogue 1 cleared its flag as it started";
  EXPECT_FLOAT_EQ(dialogueX(), 20.0f) << "the panel is back in view";
  EXPECT_EQ(label(), "");
  const Typed typed = typeUntil([&] { return pending(2); });
  std::vector<std::string> expected = characters(k11);
  expected.push_back(kBreak);
  EXPECT_EQ(expected.size(), 71u) << "text 1-1 and its break";
  for (const std::string& p : characters(k12)) expected.push_back(p);
  expected.push_back(kBreak);
  EXPECT_EQ(typed.pieces, expected);
  // The first piece after the opening wait, then one every wait; the next dialogue waits for the button
  // a wait after the last piece.
  ASSERT_FALSE(typed.atFrame.empty());
  EXPECT_EQ(typed.atFrame.front(), kPieceFrames);
  EXPECT_EQ(typed.atFrame.back(), kPieceFrames * static_cast<int>(expected.size()));
  EXPECT_EQ(typed.framesTaken, kPieceFrames * (static_cast<int>(expected.size()) + 1));
  EXPECT_EQ(label(), k11 + kBreak + k12 + kBreak);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(pending(n), n == 2) << n;
}

TEST_F(IntroStoryTest, TheIncomingWormholeOpensBehindTheIrisAndTheVillainAppears) {
  loadBase();
  playUntilPending(2);
  ASSERT_EQ(iris().IrisStatus, "Close");
  tap("ButtonContinueDialogue");
  EXPECT_EQ(count("Je rentre ci"), 1u);
  EXPECT_FALSE(pending(2));
  EXPECT_TRUE(base().status.GateOpenWithIris());
  // 5 s: every chevron lights with the lock sound.
  frames(319);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L_Red");
  frames(1);
  for (const char* lamp : {"Lock_Light.002", "Lock_Light.013", "Lock_Light.008", "Lock_Light.009"})
    EXPECT_EQ(materialOf(lamp), "Materials/Other/Wayring_Lock_L2") << lamp;
  EXPECT_TRUE(playing("LockChevron"));
  // 8 s: the wormhole opens, with the alarm.
  frames(191);
  EXPECT_FALSE(base().status.openGate());
  frames(1);
  EXPECT_TRUE(base().status.openGate());
  EXPECT_TRUE(playing("OpenGate"));
  EXPECT_TRUE(playing("Alarm"));
  // 11 s: the hologram's call, and it is asked to fade in.
  frames(191);
  EXPECT_FALSE(base().story.Invisible);
  frames(1);
  EXPECT_TRUE(playing("UlmariHologram"));
  EXPECT_TRUE(base().story.Invisible);
  EXPECT_FLOAT_EQ(hologramY(), 0.78f);
  EXPECT_TRUE(base().status.GateOpen()) << "open behind the iris";
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, -103.51f) << "no burst behind the iris";

  const Typed line = typeUntil([&] { return label().ends_with(k21 + kBreak); });
  EXPECT_EQ(line.pieces.size(), k21.size() + 1);
  EXPECT_EQ(label(), k11 + kBreak + k12 + kBreak + k21 + kBreak);
  // 3 s after the line (and its wait) the villain speaks on a cleared label.
  frames(kPieceFrames + 191);
  EXPECT_FALSE(effectPlaying("Weeper Ground Particles"));
  frames(1);
  EXPECT_TRUE(effectPlaying("Weeper Ground Particles"));
  EXPECT_EQ(portrait(), extras().CadreZorvath.get());
  EXPECT_TRUE(playing("Backsoundhologram"));
  EXPECT_TRUE(playing("Zorvath"));
  EXPECT_EQ(label(), "");
  const Typed villain = typeUntil([&] { return pending(3); });
  EXPECT_EQ(villain.pieces.size(), 13u);
  EXPECT_EQ(label(), k22 + kBreak);
}

TEST_F(IntroStoryTest, TheVillainsLinesAppendBelowHisFirstAndTheLaughIsFourPieces) {
  loadBase();
  playUntilPending(3);
  for (const auto& [n, text] : {std::pair{3, k31}, std::pair{4, k41}}) {
    tap("ButtonContinueDialogue");
    const std::string before = label();
    frames(127);  // a pause of 2 s before the line
    EXPECT_EQ(label(), before) << n;
    framesUntil([&] { return pending(n + 1); });
    EXPECT_EQ(label(), before + text + kBreak) << n;
  }
  // Dialogue 5 types its first piece with the press.
  tap("ButtonContinueDialogue");
  EXPECT_TRUE(label().ends_with(kBreak + "T"));
  const Typed typed = typeUntil([&] { return pending(6); });
  ASSERT_EQ(typed.pieces.size(), 34u) << "35 pieces with the first";
  const std::vector<std::string> tail(typed.pieces.end() - 5, typed.pieces.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"AH", "AH", "AH", "AH", kBreak}));
  EXPECT_EQ(label(), k22 + kBreak + k31 + kBreak + k41 + kBreak + k51 + kBreak);
}

TEST_F(IntroStoryTest, TheCommanderEndsTheSceneAndTheLastPressRecordsTheStory) {
  loadBase();
  playUntilPending(6);
  tap("ButtonContinueDialogue");
  EXPECT_TRUE(playing("UlmariHologram"));
  // 1 s: the hologram is asked to fade out and its particles stop.
  frames(63);
  EXPECT_FALSE(extras().DeInvisible);
  frames(1);
  EXPECT_TRUE(extras().DeInvisible);
  EXPECT_FALSE(effectPlaying("Weeper Ground Particles"));
  // 3 s: the wormhole shuts, the alarm and the hum stop, the hologram goes, the commander is back.
  frames(127);
  EXPECT_TRUE(base().status.GateOpen());
  frames(1);
  EXPECT_FALSE(base().status.GateOpen());
  EXPECT_FALSE(base().status.openGate());
  EXPECT_TRUE(base().status.ClosingGate());
  EXPECT_FALSE(playing("Alarm"));
  EXPECT_FALSE(playing("Backsoundhologram"));
  EXPECT_TRUE(playing("CloseGate"));
  EXPECT_FLOAT_EQ(hologramY(), -1999.22f);
  EXPECT_EQ(portrait(), extras().CadreCallory.get());
  EXPECT_EQ(label(), "");
  // 5 s: the iris opens, the dial is cleared and the first piece comes at once.
  frames(127);
  EXPECT_EQ(iris().IrisStatus, "Close");
  frames(1);
  EXPECT_EQ(iris().IrisStatus, "EnTransitO");
  EXPECT_EQ(label(), "W");
  frames(1);
  for (const char* lamp : {"Lock_Light.002", "Lock_Light.009"})
    EXPECT_EQ(materialOf(lamp), "Materials/Other/Wayring_Lock_L_Red") << "the reset darkened " << lamp;
  const Typed typed = typeUntil([&] { return pending(7); });
  EXPECT_EQ(typed.pieces.back(), k64) << "the last line is one piece";
  // After each of the first three paragraphs a pause of 2 s.
  const auto pauses = std::count_if(
      typed.atFrame.begin() + 1, typed.atFrame.end(),
      [&, i = 0](int at) mutable { return at - typed.atFrame[static_cast<std::size_t>(i++)] == 128; });
  EXPECT_EQ(pauses, 3);
  EXPECT_EQ(label(), k61 + kBreak + k62 + kBreak + k63 + kBreak + k64);
  EXPECT_EQ(store().entries().count(keys::kFirstTime), 0u) << "not recorded before the last dialogue";
  EXPECT_EQ(iris().IrisStatus, "Open");

  tap("ButtonContinueDialogue");
  EXPECT_EQ(base().story.FirstTime, "False");
  EXPECT_EQ(store().getString(keys::kFirstTime), "False");
  EXPECT_FLOAT_EQ(dialogueX(), -2000.0f);
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(pending(n)) << n;
  EXPECT_EQ(label(), k61 + kBreak + k62 + kBreak + k63 + kBreak + k64) << "the last dialogue types nothing";
}

TEST_F(IntroStoryTest, ThePressesThatStartNothing) {
  loadBase();
  frames(kStartFrames + 20);
  tap("ButtonContinueDialogue");  // dialogue 1 is still typing
  EXPECT_EQ(count("Je rentre ci"), 0u);
  framesUntil([&] { return pending(2); });
  haldor().ChangeDialogueButton();
  haldor().ChangeDialogueButton();  // twice in one frame
  EXPECT_EQ(count("Je rentre ci"), 1u);
  EXPECT_FALSE(pending(3));
  seconds(30.0f);
  EXPECT_TRUE(pending(3));
  EXPECT_TRUE(label().ends_with(k22 + kBreak)) << "the story waits for the button";
  EXPECT_FALSE(pending(4));
}

TEST_F(IntroStoryTest, AVisitAfterTheStoryShowsNoDialogue) {
  loadBaseAfterTheIntro();
  seconds(10.0f);
  EXPECT_FLOAT_EQ(dialogueX(), -1980.0f);
  EXPECT_EQ(label(), "");
  click("ButtonContinueDialogue");  // its panel is away: only its handler can be called
  seconds(1.0f);
  EXPECT_EQ(label(), "");
  EXPECT_FLOAT_EQ(base().story.Timer1Scenario, 0.0f);
}

TEST_F(IntroStoryTest, LeavingBeforeTheLastDialogueReplaysTheStory) {
  loadBase();
  playUntilPending(7);
  // Back in the same run: the stored flag still says the story is to come, and its clock has run out.
  loadBase();
  EXPECT_EQ(base().story.FirstTime, "ScenarioEnCours");
  frames(1);
  EXPECT_FALSE(pending(1));
  EXPECT_FLOAT_EQ(dialogueX(), 20.0f);
  // After a restart of the program the six seconds come again.
  resetGateStates();
  loadBase();
  frames(kStartFrames - 1);
  EXPECT_TRUE(pending(1));
  frames(1);
  EXPECT_FALSE(pending(1));
}

}  // namespace
}  // namespace game
