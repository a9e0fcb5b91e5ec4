/*
 * Checks how a mouse look component on a child object turns its starting angles and the pointer's
 * movement into rotation. The parent's quarter turn makes world and local angles differ, so a test
 * can tell which one is written.
 */
#include "game/player/controls/mouse_look2.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// A looking head under a body turned a quarter about y.
class MouseLook2Test : public engine::testing::EngineFixture {
 protected:
  MouseLook2Test() : input_(engine::installInput(engine_)) {}

  // The head's angles are set before the component is added, so they are in place when it starts.
  // Another call loads a new scene, and the earlier reference must not be used after that.
  MouseLook2& build(engine::Vec3 startEuler) {
    MouseLook2* made = nullptr;
    load("Look", [&](engine::Scene& scene) {
      engine::SceneObject& body = scene.createObject("Body");
      body.setEulerAngles({0.0f, 90.0f, 0.0f});
      engine::SceneObject& head = scene.createObject("Head", &body);
      head.setLocalEulerAngles(startEuler);
      made = &head.addComponent<MouseLook2>();
    });
    return *made;
  }

  engine::Input& input_;
};

TEST_F(MouseLook2Test, StartPitchIsReadInZeroTo360AndClamped) {
  struct Row {
    float startPitch;
    float expectPitch;
  };
  // Pitched up 10 reads as 350 and goes to the downward limit; pitched down 30 stays.
  for (const Row row : {Row{-10.0f, 80.0f}, Row{30.0f, 30.0f}, Row{0.0f, 0.0f}}) {
    MouseLook2& look = build({row.startPitch, 0.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(look.rotX, row.expectPitch, 1e-3f) << row.startPitch;
    EXPECT_TRUE(input_.pointerLocked());
    EXPECT_FALSE(input_.pointerVisible());
  }
}

TEST_F(MouseLook2Test, WritesTheWorldRotationSoTheParentTurnDoesNotAdd) {
  MouseLook2& look = build({0.0f, 20.0f, 0.0f});
  frames(1);
  // Written as a local angle, the 20 would be added to the body's 90 and read 110.
  EXPECT_NEAR(look.object().eulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(MouseLook2Test, MouseTurnsByAxisTimesSensitivityTimesFrameTime) {
  MouseLook2& look = build({0.0f, 0.0f, 0.0f});
  frames(1);
  engine::scriptedInput(engine_)->movePointer({40.0f, 20.0f});
  frames(1);
  const float mx = input_.axis("Mouse X");
  const float my = input_.axis("Mouse Y");
  // With no axis movement both expectations below would hold at zero and prove nothing.
  ASSERT_NE(mx, 0.0f);
  EXPECT_FLOAT_EQ(look.rotY, mx * 100.0f * kFrame);
  // Pitch takes the axis with its sign turned round and is clamped; yaw above is not.
  EXPECT_FLOAT_EQ(look.rotX, std::clamp(-my * 100.0f * kFrame, -80.0f, 80.0f));
}

}  // namespace
}  // namespace game
