#include "game/core/difficulty.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class DifficultyTest : public testing::HomeWorldFixture {
 protected:
  std::string picture(const std::string& name) {
    auto* image = object(name).getComponent<engine::Image>();
    return image->sprite ? image->sprite->path() : "";
  }
};

TEST_F(DifficultyTest, StoresTheChoiceAndShowsItsPicture) {
  loadHome();
  EXPECT_EQ(store().getString(keys::kDifficulty), "") << "nothing stored before the first frame";
  frames(1);
  EXPECT_EQ(store().getString(keys::kDifficulty), "Easy");
  EXPECT_EQ(picture("ImageEasy"), "Images/Ouvert2");
  EXPECT_EQ(picture("ImageHard"), "Images/Ferme2");
  manager().ShowOptions();  // the screen is a page of the options panel
  tap("ImageHard");
  EXPECT_EQ(store().getString(keys::kDifficulty), "Hard");
  EXPECT_EQ(picture("ImageHard"), "Images/Ouvert2");
  EXPECT_EQ(picture("ImageEasy"), "Images/Ferme2");
}

TEST_F(DifficultyTest, AValueOfNoneOfTheThreeIsWrittenBackUnchanged) {
  store().setString(keys::kDifficulty, "");
  store().setString(keys::kAsReset, "Vrai");
  loadHome();
  const std::string scenePicture = picture("ImageEasy");
  frames(3);
  EXPECT_EQ(store().getString(keys::kDifficulty, "absent"), "");
  for (const char* choice : {"ImageEasy", "ImageMedium", "ImageHard"}) {
    EXPECT_EQ(picture(choice), scenePicture) << choice << ": no picture change";
  }
}

TEST_F(DifficultyTest, RunningGateAppliesTheNewRulesFromItsNextFrame) {
  loadHome();
  frames(1);
  closeTutorial();
  // The home base's address opens in Easy but not in Hard (its 16 lies under the stick in this view).
  enterGlyphs(gate(), {16, 12, 22, 5, 27, 33, 20});
  for (int i = 0; i < 400 && !gate().status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateEnclenche());
  manager().ShowOptions();
  tap("ImageHard");  // stored in this frame, after the gate read the old value
  EXPECT_EQ(gate().dial.difficulty, "Easy");
  frames(1);
  EXPECT_EQ(gate().dial.difficulty, "Hard");
  tap("Quit");  // the options page lies over the centre key
  tap("Center");
  EXPECT_FALSE(gate().status.openGate());
  EXPECT_EQ(gate().dial.AdressCount, 0) << "Hard refuses an address off its list";
}

}  // namespace
}  // namespace game
