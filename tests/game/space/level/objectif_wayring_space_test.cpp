/*
 * Checks when the objective banner appears and goes in a visit, reading its animator flag, its two
 * labels and the log lines written at the start.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/text_label.h"
#include "game/extras/objectives_banner.h"
#include "game/space/level/space_level_fixture.h"

namespace game {
namespace {

class ObjectifWayringSpaceTest : public testing::SpaceLevelFixture {
 protected:
  bool shown() { return banner_.banner->getComponent<engine::Animator>()->getBool("Afficher"); }
  std::string text(const char* name) { return object(name).getComponent<engine::TextLabel>()->text; }
};

TEST_F(ObjectifWayringSpaceTest, TheOrderShowsOnceFromSixToNineSeconds) {
  buildLevel();
  frames(1);
  EXPECT_EQ(logCount("Mais d'abord ici"), 1);
  EXPECT_EQ(logCount("Je rentre ici"), 1);
  // With the first frame this makes 384 frames, 6 s at 64 a second, and the banner is still
  // hidden; frame 385 shows it.
  frames(383);
  EXPECT_FALSE(shown());
  EXPECT_EQ(text("ObjectifText"), "");
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(text("ObjectifText"), "Destroy all enemy ship\n");
  EXPECT_EQ(text("ObjectifTitle"), "Objectif");
  EXPECT_EQ(banner_.banner->getComponent<engine::Animator>()->currentState(), "Fade-in");
  // 385 + 191 = 576 frames, or 9 s: still shown here, hidden one frame later.
  frames(191);
  EXPECT_TRUE(shown());
  frames(1);
  EXPECT_FALSE(shown());
  seconds(10.0f);
  EXPECT_FALSE(shown());
  EXPECT_EQ(logCount("Mais d'abord ici"), 1) << "once a visit";
}

}  // namespace
}  // namespace game
