#include <gtest/gtest.h>

#include "game/worlds/home_base/home_base_fixture.h"
#include "scenes/scene_catalog.h"

namespace game {
namespace {

class HomeBaseScenarioTest : public testing::HomeBaseFixture {
 protected:
  void rideTheVideo() { seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f); }
};

// The home base once the snow mission has opened it: dial it from the home world, go through, play the
// intro to its end, work the iris, dial the home world at the base's console and walk back through.
TEST_F(HomeBaseScenarioTest, FromTheHomeWorldToTheBaseThroughTheIntroAndBack) {
  store().setString(keys::kAsReset, "Vrai");  // installed before: the start-up keeps the store
  store().setString(keys::kPlanetEarth, "true");
  store().setString(keys::kAlreadyTutorialShow, "True");
  engine_.loadScene(kFirstScene);
  ASSERT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  lookBy(-40.0f);  // from the start the stick lies over keys 13 to 16
  dial({16, 12, 22, 5, 27, 33, 20});
  framesUntil([&] { return gate().status.GateEnclenche(); });
  tap("Center");
  framesUntil([&] { return gate().status.GateOpen(); });
  walkIn();
  ASSERT_TRUE(gate().world.esplay);
  rideTheVideo();
  ASSERT_EQ(scene().name(), scenes::kHomeBase);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "8");

  // The player is pushed out of the gate, the iris closes behind him, and the commander speaks.
  seconds(4.0f);
  EXPECT_EQ(iris().IrisStatus, "Close");
  framesUntil([&] { return pending(2); });
  for (int next = 3; next <= 7; ++next) {
    tap("ButtonContinueDialogue");
    framesUntil([&] { return pending(next); });
  }
  EXPECT_EQ(iris().IrisStatus, "Open") << "the story's end opened the iris";
  tap("ButtonContinueDialogue");
  ASSERT_EQ(store().getString(keys::kFirstTime), "False");
  seconds(2.0f);

  // The iris by its button: shut, then open again.
  tap("Iris");
  seconds(3.1f);
  EXPECT_EQ(iris().IrisStatus, "Close");
  tap("Iris");
  seconds(3.1f);
  ASSERT_EQ(iris().IrisStatus, "Open");

  standAtConsole();
  tapKeys({26, 30, 21, 6, 28, 23, 20});
  EXPECT_EQ(base().dial.TotalAdress, "2630216282320");
  framesUntil([&] { return base().status.GateOpen(); });
  EXPECT_FALSE(base().status.GateOpenWithIris());
  walkIn();
  ASSERT_TRUE(base().world.esplay);
  rideTheVideo();
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);

  // The home world's trigger stores no code, so the next launch resumes at the base: at its start point,
  // and without the story.
  engine_.loadScene(kFirstScene);
  ASSERT_EQ(scene().name(), scenes::kHomeBase);
  EXPECT_NEAR(object("RigidBodyFPSController").localPosition().z, kHomeBaseStart.z, 1e-4f);
  seconds(8.0f);
  EXPECT_EQ(label(), "");
}

}  // namespace
}  // namespace game
