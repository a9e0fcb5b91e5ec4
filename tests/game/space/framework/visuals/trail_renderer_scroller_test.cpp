/*
 * Checks that a trail's texture offset scrolls with the speed of the body it follows. The test
 * moves a body at a steady speed, works out the offset from the engine's time, and compares it at
 * three moments.
 */
#include "game/space/framework/visuals/trail_renderer_scroller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

class TrailRendererScrollerTest : public testing::SpaceFixture {};

TEST_F(TrailRendererScrollerTest, TheOffsetRunsBackWithSpeedTimesTilingTimesTimeWithinMinusOneAndZero) {
  engine::Handle<engine::Material> material = engine::registerMaterial(engine_.resources(), "Tests/Trail");
  // The first component is the tiling along the trail, and the third is the offset that the
  // scroller writes.
  material->properties().setColour("_MainTex_ST", {0.5f, 1.0f, 0.0f, 0.0f});
  build([&](engine::Scene& s) {
    engine::SceneObject& ship = s.createObject("Ship");
    auto& body = ship.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(0.0f);
    auto& scroller = s.createObject("Trail", &ship).addComponent<TrailRendererScroller>();
    scroller.Body(&body);
    scroller.trailMaterial = material;
  });
  // The speed is 5, so the offset moves 5 * 0.5 = 2.5 widths a second.
  component<engine::Rigidbody>("Ship").setVelocity({0.0f, 3.0f, 4.0f});
  frames(1);
  // Speed x tiling texture widths a second, backwards.
  for (int i = 0; i < 3; ++i) {
    const float now = engine_.time().now();
    const float speed = glm::length(component<engine::Rigidbody>("Ship").velocity());
    // fmod keeps the sign of its first argument, so -2.5 becomes -0.5 and the result stays above
    // -1.
    const float expected = std::fmod(-(speed * 0.5f * now), 1.0f);
    const engine::Vec4 st = *material->properties().colour("_MainTex_ST");
    EXPECT_NEAR(st.z, expected, 1e-4f) << "at " << now;
    EXPECT_LE(st.z, 0.0f);
    EXPECT_GT(st.z, -1.0f);
    EXPECT_FLOAT_EQ(st.x, 0.5f) << "the tiling is kept";
    frames(7);
  }
}

}  // namespace
}  // namespace game::zeltra
