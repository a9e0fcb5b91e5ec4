#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/camera.h"
#include "game/gate/gate_names.h"
#include "game/worlds/home_base/home_base_gate_row.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class HomeBaseArrival : public testing::HomeWorldFixture {
 protected:
  // Every start of the base sets the player down in the gate's mouth and pushes him into the room.
  void arrive() {
    store().setString(keys::kAsReset, "Vrai");
    engine_.loadScene(std::string(scenes::kHomeBase));
    frames(30);
    const engine::Vec3 at = object("RigidBodyFPSController").localPosition();
    ASSERT_GT(at.z, kHomeBaseArrivalEdge) << "the push-out is over";
    ASSERT_LT(at.z, kHomeBaseStart.z + 1.1f) << "and the player stands where it left him";
  }
};

// Set down, the player faces the console's keys as on every other world: each of the 38 is in front of
// him, on the screen, with the face it is drawn on turned towards him.
TEST_F(HomeBaseArrival, TheArrivalViewShowsEveryKeyOfTheConsoleFaceOn) {
  arrive();
  const engine::Camera* camera = engine::findMainCamera(scene());
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 eye = camera->object().position();
  const engine::SceneObject& console = object("KelpadHaldor");
  const engine::Vec3 face = console.rotation() * engine::Vec3(0.0f, 0.0f, -1.0f);
  for (int n = 1; n <= 38; ++n) {
    const engine::Vec3 key = object(std::to_string(n)).position();
    const engine::Vec3 view = camera->worldToViewportPoint(key);
    EXPECT_GT(view.z, 0.0f) << "key " << n << " is behind the player";
    EXPECT_TRUE(view.x > 0.05f && view.x < 0.95f && view.y > 0.05f && view.y < 0.95f)
        << "key " << n << " is off the screen at " << view.x << ", " << view.y;
    EXPECT_GT(glm::dot(face, glm::normalize(eye - key)), 0.5f) << "key " << n << " is seen from behind";
  }
}

// The start step records the base as discovered (on a store that has not heard of it) and says so.
TEST_F(HomeBaseArrival, TheArrivalLogsTheSceneItDiscovers) {
  arrive();
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "SceneName : DemosceneRestoreBackup"),
            logLines_.end());
  EXPECT_EQ(store().getString(keys::kPlanetEarth), "true");
}

}  // namespace
}  // namespace game
