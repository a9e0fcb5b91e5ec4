#include <gtest/gtest.h>

#include "scenes/scene_catalog.h"
#include "game/travel/travel_fixture.h"

namespace game {
namespace {

using testing::TravelFixture;

class TravelScenarioTest : public TravelFixture {};

// The main road on a fresh store: dial the forest, open, walk in, ride the video, arrive, relaunch.
TEST_F(TravelScenarioTest, DialForestWalkThroughArriveAndResumeThereNextLaunch) {
  engine_.loadScene(kFirstScene);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  dial({36, 17, 11, 27, 31, 22, 20});
  for (int i = 0; i < 600 && !gate().status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateEnclenche());
  tap("Center");
  for (int i = 0; i < 600 && !gate().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateOpen());
  EXPECT_TRUE(horizon().enabled());

  walkIn();
  ASSERT_TRUE(gate().world.esplay);
  EXPECT_TRUE(video().isPlaying());
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  EXPECT_EQ(scene().name(), scenes::kForest);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "2");
  EXPECT_EQ(store().getString(keys::kInvortex), "true");
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "False");

  engine_.loadScene(kFirstScene);  // the next launch's start-up router
  frames(1);
  EXPECT_EQ(scene().name(), scenes::kForest);
}

}  // namespace
}  // namespace game
