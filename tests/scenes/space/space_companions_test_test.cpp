/*
 * Taps the cloak button and reads the outcome both in the gate state and in the ship's objects,
 * then builds a horizon trip by hand inside the same loaded scene. The gate state is reached
 * without going through the engine, so the fixture resets it before loading and again on teardown;
 * otherwise a cloak set by one test could still be on in the next.
 */
#include "scenes/space/space_companions_test.h"

#include <gtest/gtest.h>

#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_service.h"
#include "game/gate/gate_states.h"
#include "game/space/level/trigger_space.h"
#include "scenes/scene_catalog.h"
#include "scenes/space/space_level_kit.h"
#include "support/engine_fixture.h"
#include "support/pointer_taps.h"

namespace {

// The companions' test scene as the program reaches it: every scene registered, this one loaded by name.
class SpaceCompanionsTestScene : public engine::testing::EngineFixture {
 protected:
  SpaceCompanionsTestScene() {
    game::resetGateStates();
    app::installPlatform(engine_, app::Options{});
    game::registerGameScenes(engine_.scenes());
    // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a failed load
    // is recorded with EXPECT_TRUE.
    EXPECT_TRUE(engine_.loadScene(scenes::kSpaceCompanionsTestScene));
    frames(2);
  }
  ~SpaceCompanionsTestScene() override { game::resetGateStates(); }
  engine::SceneObject& object(const std::string& name) { return *engine_.activeScene()->findAny(name); }
};

TEST_F(SpaceCompanionsTestScene, TheCloakButtonCloaksTheShip) {
  ASSERT_TRUE(support::queueTap(engine_, object("InvisibleButton")));
  // The tap is only queued, so frames have to run before its effect can be read.
  frames(2);
  EXPECT_TRUE(game::gateState(game::World::Space).story.ReallyInvisible);
  EXPECT_TRUE(object("ShipCloaked").activeSelf());
  EXPECT_FALSE(object("ShipGeometry").activeSelf());
}

// The horizon's parts as the kit leaves them on a bare trigger object.
TEST_F(SpaceCompanionsTestScene, TheHorizonTripStartsShutWithItsClipsAndSkipButton) {
  engine::SceneObject& horizon = engine_.activeScene()->createObject("Cylinder");
  const scenes::space::HorizonTrip trip =
      scenes::space::horizonTrip(*engine_.activeScene(), horizon, engine::Vec3(10.0f));
  frames(1);
  EXPECT_TRUE(trip.volume->isTrigger());
  EXPECT_FALSE(trip.volume->enabled());
  // Clips are numbered from 1.
  for (int clip = 1; clip <= 6; ++clip) EXPECT_TRUE(trip.trigger->clips.number(clip)) << clip;
  EXPECT_EQ(trip.skipButton->name(), "PanelButton");
  EXPECT_EQ(trip.trigger->Video, trip.video);
}

}  // namespace
