// The home world's player, driven only through the on-screen controls as a finger would.
#include <gtest/gtest.h>

#include "engine/ui/ui_rect.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "game/worlds/home/home_gate_row.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kReach = 1.2f;  // close enough to touch the console's keys

class HomeWorldWalkTest : public testing::HomeWorldFixture {
 protected:
  // Gives the centre in screen coordinates, the same ones the scripted touches use.
  Vec2 centreOf(const std::string& name) {
    return object(name).getComponent<engine::UiRect>()->screenRect().center();
  }
  // Ignores height, since the player's and the console's origins need not lie at the same level.
  float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(HomeWorldWalkTest, JoystickWalksThePlayerFromTheStartPointToTheConsole) {
  // The trigger state is static and outlives scenes, so it is reset before the load in case an
  // earlier test left it held.
  AutomaticGunScriptKavo::state() = AutomaticGunState{};
  loadHome();
  frames(16);
  engine::SceneObject& player = object("RigidBodyFPSController");
  const Vec3 console = object("FinalKelpadV3").position();
  EXPECT_LT(flatDistance(player.position(), kHomeWorldStart), 0.05f);
  EXPECT_GT(flatDistance(player.position(), console), 2.0f);

  // The console stands behind the start: the stick is pulled back its way.
  const Vec3 toConsole = glm::inverse(player.rotation()) * (console - player.position());
  // The offset to the console is first turned into the player's own frame, where x is right and z
  // is forward, matching the stick's x and y. The push is 80 pixels long whatever the distance.
  const Vec2 push = 80.0f * glm::normalize(Vec2(toConsole.x, toConsole.z));
  EXPECT_LT(push.y, 0.0f);
  const Vec2 stick = centreOf("Fixed Joystick");
  engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
  finger.beginTouch(0, stick);
  frames(1);
  // The touch rests on the stick for a frame before it moves, so the press and the drag arrive as
  // separate events.
  finger.moveTouch(0, stick + push);
  int frame = 0;
  // Ends as soon as the console is in reach, or after 256 frames, four seconds at 64 frames a
  // second.
  for (; frame < 64 * 4 && flatDistance(player.position(), console) > kReach; ++frame) frames(1);
  EXPECT_LE(flatDistance(player.position(), console), kReach) << "after " << frame << " frames";
  EXPECT_TRUE(player.getComponent<RigidbodyFirstPersonController>()->Grounded());

  finger.endTouch(0, stick + push);
  frames(64 * 2);
  EXPECT_LT(glm::length(player.getComponent<engine::Rigidbody>()->velocity()), 1.0f);
  // Two seconds after the release the player may have coasted, but by no more than one unit beyond
  // reach.
  EXPECT_LE(flatDistance(player.position(), console), kReach + 1.0f);
}

}  // namespace
}  // namespace game
