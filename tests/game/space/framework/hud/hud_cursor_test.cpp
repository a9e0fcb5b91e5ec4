/*
 * Checks that a HUDCursor places its reticle at a viewport point, reads the same point back and
 * aims along the camera ray through it. The fixture builds the cursor either on a screen canvas or
 * floating in front of the camera, and both forms are compared with the ray that the camera itself
 * computes. On the canvas a guide line is checked as well, from the centre to the reticle.
 */
#include "game/space/framework/hud/hud_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A camera at the origin looking along +z and a cursor with a reticle and a guide line, on a screen
// canvas or floating in front of the camera.
class HUDCursorTest : public testing::SpaceFixture {
 protected:
  HUDCursor& cursor(bool onCanvas) {
    build([onCanvas](engine::Scene& s) {
      auto& camera = s.createObject("Eye").addComponent<engine::Camera>();
      engine::SceneObject& hud = s.createObject("Hud");
      auto& c = hud.addComponent<HUDCursor>();
      // Having a canvas or not is what selects the form: without one the reticle is placed in the
      // world.
      if (onCanvas) c.canvas = engine::Handle<engine::Canvas>(&hud.addComponent<engine::Canvas>());
      c.cursorRect =
          engine::Handle<engine::UiRect>(&s.createObject("Reticle", &hud).addComponent<engine::UiRect>());
      c.lineRect =
          engine::Handle<engine::UiRect>(&s.createObject("Line", &hud).addComponent<engine::UiRect>());
      c.SetHUDCamera(engine::Handle<engine::Camera>(&camera));
    });
    frames(1);
    return component<HUDCursor>("Hud");
  }
  engine::Camera& camera() { return component<engine::Camera>("Eye"); }
  engine::Vec3 rayDirection(engine::Vec2 viewport) {
    // Scaled to unit length, so that the distance to AimDirection() measures a difference in
    // direction alone.
    return glm::normalize(camera().viewportPointToRay(viewport).direction);
  }
};

TEST_F(HUDCursorTest, OnACanvasTheReticleSitsAtTheViewportPointAndReadsBackAndAimsAlongItsRay) {
  HUDCursor& c = cursor(true);
  const engine::Vec2 size = component<engine::Canvas>("Hud").size();
  ASSERT_GT(size.x, 0.0f);
  for (const engine::Vec2& v :
       {engine::Vec2(0.25f, 0.75f), engine::Vec2(0.9f, 0.1f), engine::Vec2(0.5f, 0.6f)}) {
    c.SetViewportPosition({v, 0.0f});
    const engine::Vec2 at(object("Reticle").localPosition());
    // Canvas positions count from the centre, viewport points from a corner. The point (0.25,
    // 0.75) therefore lands at -0.25 of the width and +0.25 of the height.
    EXPECT_NEAR(at.x, (v.x - 0.5f) * size.x, 1e-3f);
    EXPECT_NEAR(at.y, (v.y - 0.5f) * size.y, 1e-3f);
    const engine::Vec3 back = c.ViewportPosition();
    EXPECT_NEAR(back.x, v.x, 1e-5f);
    EXPECT_NEAR(back.y, v.y, 1e-5f);
    // The depth passed in was 0, but reading back gives 1, so z does not survive the round trip.
    EXPECT_EQ(back.z, 1.0f);
    EXPECT_NEAR(glm::distance(c.AimDirection(), rayDirection(v)), 0.0f, 1e-4f);
    // The line is placed by its middle. Half way to the reticle and as long as the reticle's
    // offset, it spans exactly from the centre to the reticle.
    EXPECT_NEAR(glm::distance(engine::Vec2(object("Line").localPosition()), at * 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(component<engine::UiRect>("Line").size.x, glm::length(at), 1e-2f)
        << "from the centre to the reticle";
  }
  c.CenterCursor();
  EXPECT_EQ(engine::Vec2(object("Reticle").localPosition()), engine::Vec2(0.0f));
  EXPECT_EQ(component<engine::UiRect>("Line").size.x, 0.0f) << "a centred reticle draws no line";
  EXPECT_NEAR(glm::distance(c.AimDirection(), engine::Vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f);
}

TEST_F(HUDCursorTest, InTheWorldTheReticleFloatsOnTheRayFacingTheCameraAndReadsBack) {
  HUDCursor& c = cursor(false);
  const engine::Vec2 v{0.7f, 0.35f};
  c.SetViewportPosition({v, 0.0f});
  const engine::SceneObject& reticle = object("Reticle");
  // The camera is at the origin, so the length of the reticle's position is its distance from the
  // camera.
  EXPECT_NEAR(glm::length(reticle.position()), c.worldSpaceDistanceFromCamera, 1e-5f);
  EXPECT_NEAR(glm::distance(c.AimDirection(), rayDirection(v)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(reticle.forward(), -glm::normalize(reticle.position())), 1.0f, 1e-4f)
      << "facing the camera";
  const engine::Vec3 back = c.ViewportPosition();
  EXPECT_NEAR(back.x, v.x, 1e-4f);
  EXPECT_NEAR(back.y, v.y, 1e-4f);

  // An empty handle takes the camera away. The viewport position then falls back to a fixed (0, 0,
  // 1), while the reticle stays where it was.
  c.SetHUDCamera({});
  EXPECT_EQ(c.ViewportPosition(), engine::Vec3(0.0f, 0.0f, 1.0f)) << "no camera";
  // The reticle faced the camera at the origin, so the opposite of its forward direction points
  // from the origin towards the reticle. The aim thus stays the same after the camera is gone.
  EXPECT_NEAR(glm::distance(c.AimDirection(), glm::normalize(reticle.position())), 0.0f, 1e-4f)
      << "no camera: the reticle's back";
}

}  // namespace
}  // namespace game::zeltra
