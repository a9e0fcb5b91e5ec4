/*
 * Checks the banner that lists the remaining objectives, both on screen and as plain text. On a
 * visit its routine waits six seconds, fills the labels and sets the animator's "Afficher" flag,
 * then clears it three seconds later. The text comes from objectivesText, which combines the
 * discovery and story flags with a row for the world; the last but one test calls it directly with
 * a bare state and no scene. Frame counts assume 64 frames a second.
 */
#include "game/extras/objectives_banner.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/text_label.h"
#include "game/extras/extras_fixture.h"

namespace game {
namespace {

constexpr const char* kBoth = "Find Vexcore on Planet\nFind All Planet\n";

struct BannerCase {
  const char* name;
  World world;
  const char* storyKey;  // stored "True" before the visit, where set
  const char* text;
};

class ObjectivesBannerTest : public testing::ExtrasFixture, public ::testing::WithParamInterface<BannerCase> {
 protected:
  bool shown() { return object("Style 2").getComponent<engine::Animator>()->getBool("Afficher"); }
  std::string text() { return object("ObjectifText").getComponent<engine::TextLabel>()->text; }
};

TEST_P(ObjectivesBannerTest, ShowsWhatIsLeftFromSixToNineSeconds) {
  const BannerCase& c = GetParam();
  store().setString(keys::kCloseTutorial, flags::kTrue);
  store().setString(keys::kFirstTime, flags::kFalse);  // the home base's intro played
  if (c.storyKey != nullptr) store().setString(c.storyKey, flags::kTrue);
  // Loaded directly because the fixture's load() also runs frames until the gate's closing ends,
  // which would upset the exact count below.
  engine_.loadScene(std::string(worldInfo(c.world).scene));
  world_ = c.world;
  frames(1);  // the first frame starts the banner's routine
  // 383 and the one after it make 384 frames, which is 6 * 64; the banner must still be hidden on
  // the last frame before that.
  frames(383);
  EXPECT_FALSE(shown());
  EXPECT_EQ(text(), "");
  frames(1);  // 6 s after the first frame
  EXPECT_TRUE(shown());
  EXPECT_EQ(text(), c.text);
  EXPECT_EQ(object("ObjectifTitle").getComponent<engine::TextLabel>()->text, "Objectif");
  // The flag flips at once but the panel's alpha follows through the animator, so it gets two
  // frames to arrive.
  frames(2);
  EXPECT_FLOAT_EQ(object("Style 2").getComponent<engine::GroupAlpha>()->alpha, 1.0f) << "on screen";
  // With the two frames above and the one below this makes 192, or 3 * 64: the full three seconds
  // on screen.
  frames(189);
  EXPECT_TRUE(shown());
  frames(1);  // 9 s
  EXPECT_FALSE(shown());
  frames(2);
  EXPECT_FLOAT_EQ(object("Style 2").getComponent<engine::GroupAlpha>()->alpha, 0.0f) << "off screen";
  seconds(10.0f);
  EXPECT_FALSE(shown()) << "once a visit";
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, ObjectivesBannerTest,
    ::testing::Values(
        BannerCase{"cave", World::Cave, nullptr, kBoth}, BannerCase{"desert", World::Desert, nullptr, kBoth},
        BannerCase{"forest", World::Forest, nullptr, kBoth}, BannerCase{"hunt", World::Hunt, nullptr, kBoth},
        BannerCase{"lava", World::Lava, nullptr, kBoth},
        BannerCase{"homeBase", World::HomeBase, nullptr, kBoth},
        BannerCase{"snowAfterTheFirstStory", World::Snow, "StoryMirekFinish",
                   "Find Vexcore on Planet\nFind All Planet\nTalk To Varenne Quenby\n"},
        BannerCase{"home", World::HomeWorld, nullptr,
                   "Find Vexcore on Planet\nFind All Planet\nStart the Skarvel\nTalk To Mirek Brannoc\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ObjectivesTextTest, ListsOnlyWhatIsLeftByExactFlags) {
  WorldGateState s;
  auto discoverAll = [&s](const char* value) {
    // Pointers to the strings, so that the loop writes into the state itself and not into copies.
    for (std::string* p : {&s.discovery.planetEgypt, &s.discovery.planetForest, &s.discovery.planetLave,
                           &s.discovery.planetSnow, &s.discovery.planetCave, &s.discovery.planetDesert,
                           &s.discovery.planetHunt}) {
      *p = value;
    }
  };
  discoverAll("true");
  s.discovery.FindWorldVexcore = "Find";
  EXPECT_EQ(objectivesText(s, objectivesRow(World::Cave)), "") << "the title over an empty list";
  s.discovery.planetHunt = "False";
  EXPECT_EQ(objectivesText(s, objectivesRow(World::Cave)), "") << "only \"false\" is undiscovered";
  s.discovery.planetHunt = "false";
  s.discovery.FindWorldVexcore = "NotFind";
  EXPECT_EQ(objectivesText(s, objectivesRow(World::Cave)), kBoth);

  // The snow world's story line only between the end of the first story and the end of the second.
  discoverAll("true");
  s.discovery.FindWorldVexcore = "Find";
  const ObjectivesRow& snow = objectivesRow(World::Snow);
  // The line needs the first flag to be "True" and the second not to be, so it goes away again
  // once both stories are finished.
  for (auto [mirek, quenby, line] :
       {std::tuple{"False", "False", ""}, std::tuple{"True", "False", "Talk To Varenne Quenby\n"},
        std::tuple{"True", "True", ""}}) {
    s.story.StoryMirekFinish = mirek;
    s.story.StoryQuenbyFinish = quenby;
    EXPECT_EQ(objectivesText(s, snow), line) << mirek << quenby;
  }
}

// Shares the parameterised fixture but runs once without a parameter, so GetParam() must not be
// called here.
TEST_F(ObjectivesBannerTest, NoBannerOnTheHomeWorldUntilTheTutorialIsClosed) {
  // Shown once but never closed: the gate shows it no more and leaves "CloseTutorial" as it is.
  store().setString(keys::kAlreadyTutorialShow, flags::kTrue);
  loadHome();
  // loadHome() does not go through the fixture's load(), so the world is set by hand.
  world_ = World::HomeWorld;
  // One second past the moment when the banner would have appeared.
  seconds(7.0f);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(gate().story.Alreadyobjectif);
}

}  // namespace
}  // namespace game
