/*
 * Checks how an AddRumble source feeds a RumbleManager. Enabling the source's object schedules a
 * rumble, and once the delay has run the source adds it to the manager, whose list the tests read
 * back through rumbles(). The tests cover when the rumble appears, where it sits, what repeated
 * enabling does, and the cases of an inactive source or a missing manager.
 */
#include "game/space/framework/effects/add_rumble.h"

#include <gtest/gtest.h>

#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

class AddRumbleTest : public testing::SpaceFixture {
 protected:
  // A manager and a "Blast" source; the source starts inactive unless `active`.
  void scene(bool active, float delay = 0.0f, bool withManager = true) {
    build([=](engine::Scene& s) {
      if (withManager) s.createObject("Rumble").addComponent<RumbleManager>();
      engine::SceneObject& blast = s.createObject("Blast");
      AddRumble& source = blast.addComponent<AddRumble>();
      source.delay = delay;
      source.maxLevel = 0.6f;
      blast.setActive(active);
    });
  }
  const std::vector<Rumble>& rumbles() { return component<RumbleManager>("Rumble").Rumbles(); }
};

TEST_F(AddRumbleTest, AnEnableAddsARumbleOnALaterFrameWhereTheObjectIsByThen) {
  scene(false);
  object("Blast").setActive(true);
  EXPECT_TRUE(rumbles().empty()) << "even a delay of 0 waits a frame";
  // Moved between the enable and the frame, so the expected x of 7 shows that the position is read
  // when the rumble is added, not when the object is enabled.
  object("Blast").setPosition({7.0f, 0.0f, 0.0f});
  frames(1);
  ASSERT_EQ(rumbles().size(), 1u);
  EXPECT_EQ(rumbles()[0].position, engine::Vec3(7.0f, 0.0f, 0.0f));
  EXPECT_TRUE(rumbles()[0].distanceBased);
  EXPECT_FLOAT_EQ(rumbles()[0].maxLevel, 0.6f);
  EXPECT_FLOAT_EQ(rumbles()[0].duration, 1.0f);
}

TEST_F(AddRumbleTest, EveryEnableStartsANewRumbleAndAnInactiveSourceNone) {
  scene(false);
  // Calling Run() directly must not get round the inactive object, even after two frames.
  component<AddRumble>("Blast").Run();
  frames(2);
  EXPECT_TRUE(rumbles().empty());
  for (int i = 0; i < 2; ++i) {
    object("Blast").setActive(true);
    // The frame has to pass before the source is switched off, because the rumble is added on a
    // frame after the enable. The default duration of 1 s outlasts both rounds, so both rumbles
    // are still in the list.
    frames(1);
    object("Blast").setActive(false);
  }
  EXPECT_EQ(rumbles().size(), 2u);
}

TEST_F(AddRumbleTest, TheDelayIsInSecondsOfGameTime) {
  scene(true, 0.25f);
  // Stops one frame short of the delay, so the single frame that follows decides the test.
  seconds(0.25f - kFrame);
  EXPECT_TRUE(rumbles().empty());
  frames(1);
  EXPECT_EQ(rumbles().size(), 1u);
}

TEST_F(AddRumbleTest, WithoutAManagerNothingHappensAndNothingIsSaid) {
  scene(true, 0.0f, false);
  frames(2);
  EXPECT_TRUE(logLines_.empty());
}

}  // namespace
}  // namespace game::zeltra
