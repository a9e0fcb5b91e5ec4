/*
 * Follows the ship's cloak from button press to fade, energy drain and recharge, and its effect on
 * gimbals. A button raises or withdraws a request in the shared gate state, and the next frame
 * acts on it, so the tests press, run frames and then read the flags, the tint and the energy. The
 * frame counts assume 64 frames a second. The shared state outlives a scene load, which the last
 * test relies on.
 */
#include "game/space/level/invisibility_cloak.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "game/shared/shader_names.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/level/space_level_fixture.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {
namespace {

// The cloak drains 30 a second and a test frame lasts 1/64 s, so one frame takes 0.46875.
constexpr float kDrainPerFrame = 30.0f / 64.0f;

class InvisibilityCloakTest : public testing::SpaceLevelFixture {
 protected:
  void SetUp() override {
    buildLevel();
    frames(1);
  }
  StoryPart& cloak() { return gate().story; }
  // The red channel stands for the whole tint; a material without the property gives -1, which
  // matches none of the expected values.
  float tint() {
    return cloak_.cloakMaterial->properties().colour(kTintProperty).value_or(engine::Vec4(-1.0f)).r;
  }
  // False may also mean that both models are hidden, so a test of the normal model's return has to
  // check that model as well.
  bool cloakedModel() { return cloak_.cloaked->activeSelf() && !cloak_.normal->activeSelf(); }
  float energy() { return cloak_.energy->CurrentHealth(); }
  zeltra::GimbalController& turret() { return component<zeltra::GimbalController>("Turret"); }
  // The buttons are the gate manager's; any instance will do, as they work on the class-wide state.
  SpaceVelmorGate buttons;
};

TEST_F(InvisibilityCloakTest, CloakingTakesThirtyFourFramesAndDecloakingThirtyFive) {
  buttons.MakeInvisible();
  frames(1);
  EXPECT_TRUE(cloak().ReallyInvisible) << "from the first frame of the fade";
  EXPECT_TRUE(cloakedModel());
  // The tint falls by 0.015 a frame from 1: 0.985 after the first, and 1 - 34 x 0.015 = 0.49 after
  // the last.
  EXPECT_FLOAT_EQ(tint(), 0.985f);
  frames(33);
  EXPECT_NEAR(tint(), 0.49f, 1e-4f);
  frames(5);
  EXPECT_NEAR(tint(), 0.49f, 1e-4f) << "it stays at the last step";

  buttons.DisableInvisible();
  frames(1);
  EXPECT_FALSE(cloak().ReallyInvisible) << "from the first frame of the fade back";
  // The way back counts from 0.5 and not from the 0.49 where the fade stopped: 0.5 + 0.015 = 0.515
  // now, and 0.5 + 34 x 0.015 = 1.01 at the end.
  EXPECT_FLOAT_EQ(tint(), 0.515f);
  frames(33);
  EXPECT_NEAR(tint(), 1.01f, 1e-4f);
  EXPECT_TRUE(cloakedModel()) << "34 rises";
  frames(1);
  EXPECT_FALSE(cloakedModel()) << "the normal model back in the 35th frame";
  EXPECT_TRUE(cloak_.normal->activeSelf());
}

TEST_F(InvisibilityCloakTest, TheButtonsRaiseARequestOnlyWhereTheyMayAndASecondPressTakesItBack) {
  buttons.DisableInvisible();
  EXPECT_FALSE(cloak().Invisible) << "nothing to switch off while visible";
  buttons.MakeInvisible();
  buttons.MakeInvisible();
  EXPECT_FALSE(cloak().Invisible) << "the second press of the frame cancels the first";
  cloak_.energy->SetHealth(0.0f);
  frames(1);
  buttons.MakeInvisible();
  EXPECT_FALSE(cloak().Invisible) << "no energy, no cloak";
}

TEST_F(InvisibilityCloakTest, TheEnergyDrainsThirtyASecondThenTheCloakGoesOffAndRechargesAfterThePause) {
  buttons.MakeInvisible();
  // 213 frames use 99.84375 of the 100. The 0.15625 left is less than one frame's drain, so the
  // next frame ends at exactly 0.
  frames(213);
  EXPECT_TRUE(cloak().ReallyInvisible);
  EXPECT_FLOAT_EQ(energy(), 100.0f - 213 * kDrainPerFrame);
  frames(1);
  EXPECT_EQ(energy(), 0.0f) << "100 lasts 100 / 30 s";
  EXPECT_TRUE(cloak().Invisible) << "the recharger asks for the cloak to go off";
  frames(1);
  EXPECT_FALSE(cloak().ReallyInvisible);
  EXPECT_FALSE(spaceLevelExtras().CanInvisible);
  // Three seconds after the last drain (frame 214), at 10 a second.
  frames(190);
  EXPECT_EQ(energy(), 0.0f);
  // This is frame 406 since the press, 192 frames or 3 s after the drain of frame 214, and it
  // brings the first 10 / 64 of energy.
  frames(1);
  EXPECT_FLOAT_EQ(energy(), 10.0f / 64.0f);
  frames(1);
  EXPECT_TRUE(spaceLevelExtras().CanInvisible);
}

TEST_F(InvisibilityCloakTest, EveryGimbalHoldsStillWhileTheShipIsCloaked) {
  buttons.MakeInvisible();
  frames(1);
  EXPECT_TRUE(turret().disabled);
  float angle = 0.0f;
  turret().TrackPosition({100.0f, 0.0f, 0.0f}, angle, true);
  turret().Rotate(30.0f, 0.0f);
  EXPECT_EQ(angle, zeltra::GimbalController::kNoAngle);
  EXPECT_FLOAT_EQ(turret().HorizontalAngle(), 0.0f);
  buttons.DisableInvisible();
  frames(1);
  EXPECT_FALSE(turret().disabled);
  turret().Rotate(30.0f, 0.0f);
  EXPECT_FLOAT_EQ(turret().HorizontalAngle(), 30.0f);
}

TEST_F(InvisibilityCloakTest, TheCloakCarriesOverIntoTheNextVisitWithTheNormalModelShowing) {
  buttons.MakeInvisible();
  frames(40);
  ASSERT_TRUE(cloak().ReallyInvisible);
  engine_.loadScene("SpaceTest");
  frames(1);
  cloak_.energy =
      engine::Handle<zeltra::Damageable>(object("CloakEnergy").getComponent<zeltra::Damageable>());
  EXPECT_TRUE(cloak().ReallyInvisible);
  EXPECT_TRUE(object("ShipGeometry").activeSelf());
  EXPECT_FALSE(object("ShipCloaked").activeSelf());
  EXPECT_TRUE(turret().disabled);
  // The flag carries over but the energy does not: the new level starts at 100, whatever the 40
  // frames before the load had used.
  EXPECT_FLOAT_EQ(energy(), 100.0f - kDrainPerFrame) << "draining from the first frame";
  // The flag already says cloaked while the normal model shows, so this press runs the cloaking
  // instead of switching it off.
  buttons.MakeInvisible();
  frames(1);
  EXPECT_TRUE(object("ShipCloaked").activeSelf()) << "the first request cloaks";
  EXPECT_TRUE(cloak().ReallyInvisible);
  buttons.MakeInvisible();
  frames(1);
  EXPECT_FALSE(cloak().ReallyInvisible) << "and the next one decloaks";
}

}  // namespace
}  // namespace game
