#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/render/sight.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class CaveWorldTest : public testing::HomeWorldFixture {};

// The cavern closes round its floor: from the arrival point, every way the player turns and looks (level,
// and up to the top of the view) meets rock, never the dark past a wall's end, which put a black box
// behind the options caption in the screen's top corner.
TEST_F(CaveWorldTest, EveryViewFromTheArrivalMeetsTheCavernsRock) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  engine_.loadScene(std::string(scenes::kCave));
  frames(2);
  const engine::Camera& camera = *engine::findMainCamera(scene());
  const engine::Vec3 eye = camera.object().position();
  const float top = 0.5f * camera.fieldOfView;
  for (int yaw = 0; yaw < 360; yaw += 15) {
    for (float pitch : {0.0f, 0.5f * top, top}) {
      const float y = glm::radians(static_cast<float>(yaw));
      const float p = glm::radians(pitch);
      const engine::Vec3 look{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
      EXPECT_TRUE(engine::firstDrawnHit(scene(), {eye, look}, camera.farClip))
          << "yaw " << yaw << ", " << pitch << " degrees up";
    }
  }
}

}  // namespace
}  // namespace game
