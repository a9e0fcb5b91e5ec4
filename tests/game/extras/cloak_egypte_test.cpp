/*
 * Checks a cloak that swaps an object between a visible and a cloaked variant while ramping a
 * material tint. A request is the story flag Invisible: the component consumes it on the next
 * frame, flips ReallyInvisible and then moves the tint by a fixed step each frame. The tests set
 * the flag, run frames and read the tint back from the material until it settles.
 */
#include "game/extras/cloak_egypte.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "game/shared/shader_names.h"
#include "scenes/kit/scene_kit.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The home world's scene holds no cloaked object: the test gives one its two variants and material.
class CloakEgypteTest : public testing::HomeWorldFixture {
 protected:
  void SetUp() override {
    loadHome();
    frames(1);
    auto& visible = scene().createObject("Glimskiff");
    auto& cloaked = scene().createObject("GlimskiffCloaked");
    cloak_ = &scene().createObject("Cloak").addComponent<Invisibility_CloakEgypte>();
    cloak_->characterGeometry = ObjectRef(&visible);
    cloak_->characterCloaked = ObjectRef(&cloaked);
    cloak_->cloakMaterial = ::scenes::kit::material(scene(), "Materials/Test/Cloak", engine::Vec4(1.0f));
    // The component gets its first frame only after its references are set; from then on the
    // cloaked variant is expected to be hidden.
    frames(1);
  }
  float tint() {
    // The fallback of -1 lies outside the ramp, so a tint that was never written cannot pass for a
    // real value.
    return cloak_->cloakMaterial->properties().colour(kTintProperty).value_or(engine::Vec4(-1.0f)).r;
  }
  bool visible() { return object("Glimskiff").activeSelf(); }
  bool cloaked() { return object("GlimskiffCloaked").activeSelf(); }
  // Frames until the tint stops changing, each step 0.015 the given way.
  int rampFrames(float step) {
    int n = 0;
    for (float last = tint(); n < 100; ++n) {
      frames(1);
      if (tint() == last) break;
      EXPECT_NEAR(tint() - last, step, 1e-4f) << n;
      last = tint();
    }
    return n;
  }
  Invisibility_CloakEgypte* cloak_ = nullptr;
};

TEST_F(CloakEgypteTest, EachRequestFlipsBetweenCloakedAndVisibleOverThirtyFourFrames) {
  EXPECT_TRUE(visible());
  EXPECT_FALSE(cloaked());
  gate().story.Invisible = true;
  frames(1);
  EXPECT_FALSE(gate().story.Invisible) << "cleared as it acts";
  EXPECT_TRUE(gate().story.ReallyInvisible);
  EXPECT_FALSE(visible());
  EXPECT_TRUE(cloaked());
  // The leading 1 is the frame that consumed the request, which already took a step: 1 - 34 *
  // 0.015 = 0.49.
  EXPECT_EQ(1 + rampFrames(-0.015f), 34);
  EXPECT_NEAR(tint(), 0.49f, 1e-3f);
  EXPECT_TRUE(cloaked()) << "it stays cloaked";

  gate().story.Invisible = true;
  frames(1);
  EXPECT_FALSE(gate().story.ReallyInvisible);
  // The way up does not simply continue from 0.49. The 33 steps counted here add 0.495, so ending
  // at 1.01 means the first frame left the tint near 0.515, one step above 0.5.
  EXPECT_EQ(1 + rampFrames(0.015f), 34);
  EXPECT_NEAR(tint(), 1.01f, 1e-3f);
  EXPECT_TRUE(visible()) << "back to its geometry at the last step";
  EXPECT_FALSE(cloaked());
}

TEST_F(CloakEgypteTest, TwoRequestsOnConsecutiveFramesEndVisible) {
  gate().story.Invisible = true;
  frames(1);
  gate().story.Invisible = true;
  // The second request lands one frame into the first ramp; 60 frames outlast a full ramp of 34.
  frames(60);
  EXPECT_FALSE(gate().story.ReallyInvisible);
  EXPECT_TRUE(visible());
  EXPECT_FALSE(cloaked());
}

}  // namespace
}  // namespace game
