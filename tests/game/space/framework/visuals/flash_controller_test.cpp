/*
 * Follows the alpha that a flash controller gives to its renderers' tint. A test sets the period
 * or the curve while the scene is built, starts a flash, steps frames, and reads the tint back
 * from the renderers. The material is shared, so the tests also check that it keeps its own alpha.
 */
#include "game/space/framework/visuals/flash_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/material.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// Two muzzle-flash renderers sharing one orange material.
class FlashControllerTest : public testing::SpaceFixture {
 protected:
  // Runs the optional setUp last within the build step, when the renderers are already listed, so
  // its settings are there before the controller starts.
  FlashController& flash(const std::function<void(FlashController&)>& setUp = {}) {
    build([setUp](engine::Scene& s) {
      auto shared = engine::registerMaterial(s.engine().resources(), "Test/Flash");
      shared->properties().setColour("_TintColor", {1.0f, 0.5f, 0.0f, 0.3f});
      engine::SceneObject& gun = s.createObject("Gun");
      auto& c = gun.addComponent<FlashController>();
      for (const char* name : {"Left", "Right"}) {
        auto& r = s.createObject(name, &gun).addComponent<engine::Renderer>();
        r.setMaterial(shared);
        c.vfxRenderers.emplace_back(&r);
      }
      if (setUp) setUp(c);
    });
    return component<FlashController>("Gun");
  }
  engine::Vec4 tint(const char* name) { return *component<engine::Renderer>(name).colour("_TintColor"); }
};

TEST_F(FlashControllerTest, AFlashFadesTheAlphaFromOneToZeroOverItsPeriodAndStays) {
  // A frame lasts 1/64 s, so this period takes 8 frames and the alpha falls by 1/8 in each.
  FlashController& c = flash([](FlashController& f) { f.flashPeriod = 0.125f; });
  EXPECT_EQ(tint("Left"), (engine::Vec4{1.0f, 0.5f, 0.0f, 0.0f})) << "dark from the creation step";
  std::vector<float> alphas;
  c.Flash();
  for (int i = 0; i < 10; ++i) {
    frames(1);
    alphas.push_back(tint("Right").a);
  }
  // These steps are exact in binary floating point, so the values can be compared without a
  // tolerance. The last two frames show that the alpha stays at 0.
  EXPECT_EQ(alphas,
            (std::vector<float>{0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(c.flashStarted);
  EXPECT_EQ(c.curveLocation, 1.0f);
  EXPECT_EQ(tint("Left").r, 1.0f) << "red, green and blue untouched";
  EXPECT_EQ(engine_.resources().load<engine::Material>("Test/Flash")->properties().colour("_TintColor")->a,
            0.3f)
      << "the shared material keeps its own";
}

TEST_F(FlashControllerTest, TheLevelStaysWithinZeroAndOneAndAZeroPeriodShowsTheEndAtOnce) {
  FlashController& c = flash([](FlashController& f) {
    f.flashPeriod = 0.0f;
    // The curve runs from 3 to 2, above 1 throughout. With a zero period the first frame reads its
    // end, 2, which is cut to 1.
    f.alphaOverLifetimeCurve = Curve{{{0.0f, 3.0f}, {1.0f, 2.0f}}};
  });
  int flashes = 0;
  c.onFlash.subscribe([&] { ++flashes; });
  c.Flash();
  frames(1);
  EXPECT_EQ(flashes, 1);
  EXPECT_EQ(c.flashLevel, 1.0f) << "a curve above 1 gives at most 1";
  EXPECT_FALSE(c.flashStarted);
  // The lower limit holds for a level set by hand too: -2 shows as 0.
  c.SetLevel(-2.0f);
  EXPECT_EQ(tint("Left").a, 0.0f);
}

}  // namespace
}  // namespace game::zeltra
