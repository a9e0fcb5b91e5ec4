/*
 * Follows the alpha of a cloak material through one fade in and two fades out in the home base.
 * The story flag Invisible asks for the fade in and the extras flag DeInvisible for the fade out;
 * both are cleared by the frame that acts on them. Log line counts show how often each branch ran.
 */
#include "game/extras/cloak_haldor.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "game/shared/shader_names.h"
#include "game/worlds/home_base/home_base_fixture.h"

namespace game {
namespace {

class CloakHaldorTest : public testing::HomeBaseFixture {
 protected:
  // Looked up afresh on each call, so it still finds the component after the scene is loaded a
  // second time.
  Invisibility_CloakHaldor& fader() {
    return *object("Weeper DEMO").getComponent<Invisibility_CloakHaldor>();
  }
  float alpha() {
    return fader().cloakMaterial->properties().colour(kColorProperty).value_or(engine::Vec4(-1.0f)).a;
  }
  // Counts the frames that changed the alpha; the first unchanged frame ends the loop uncounted,
  // and 200 caps it.
  int fadeFrames(float until, bool rising) {
    int n = 0;
    for (float last = alpha(); n < 200; ++n) {
      frames(1);
      const float now = alpha();
      if (now == last) break;
      EXPECT_NEAR(now - last, rising ? 0.015f : -0.015f, 1e-4f) << n;
      last = now;
    }
    EXPECT_NEAR(alpha(), until, 1e-3f);
    return n;
  }
};

TEST_F(CloakHaldorTest, StartsTransparentFadesInOnceAndOutOnEveryRequest) {
  loadBaseAfterTheIntro();
  frames(1);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  EXPECT_FLOAT_EQ(fader().cloakColor.r, 0.1882353f);

  base().story.Invisible = true;
  frames(1);
  EXPECT_FALSE(base().story.Invisible) << "cleared as it acts";
  EXPECT_EQ(count("je m'affiche 0"), 1u) << "the alpha before the step";
  // One step was taken by the request's own frame, so 67 * 0.015 = 1.005, just past opaque.
  EXPECT_EQ(fadeFrames(1.005f, true), 66) << "67 frames in all";
  base().story.Invisible = true;
  frames(2);
  EXPECT_FALSE(base().story.Invisible);
  EXPECT_NEAR(alpha(), 1.005f, 1e-3f) << "a second fade-in request only clears the flag";
  extras().DeInvisible = true;
  frames(1);
  EXPECT_FALSE(extras().DeInvisible);
  EXPECT_EQ(count("je suis la"), 1u);
  // The fade out starts from 1, not from 1.005: 66 steps take off 0.99 and leave 0.01.
  EXPECT_EQ(fadeFrames(0.01f, false), 65) << "66 frames in all";
  EXPECT_EQ(count("et la"), 66u);

  // On a new visit a fade-out with no fade-in before it runs all the same, from 0.985 down.
  loadBaseAfterTheIntro();
  frames(1);
  extras().DeInvisible = true;
  frames(1);
  EXPECT_NEAR(alpha(), 0.985f, 1e-4f);
  // The placeholder look follows the faded colour.
  EXPECT_NEAR(fader().cloakMaterial->baseColour().a, 0.985f, 1e-4f);
}

}  // namespace
}  // namespace game
