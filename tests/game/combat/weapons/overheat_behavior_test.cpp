/*
 * Checks that spent ammunition heats a gun's barrel, thickens its steam and lets a hiss sound
 * while it cools. gun builds the weapon with a glowing barrel and a steam child, and shoot spends
 * a number of rounds. The tests then read the material colour, emission rate and sound, which
 * follow from the ammunition ratio and from whether the weapon is shown.
 */
#include "game/combat/weapons/overheat_behavior.h"

#include "engine/audio/audio_clip.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/shader_names.h"

namespace game::testing {
namespace {

class OverheatBehaviorTest : public TemplateFixture {
 protected:
  // A gun whose barrel (slot 1 of a child's renderer) glows from black to red.
  OverheatBehavior& gun(float maxAmmo) {
    auto& resources = engine_.resources();
    auto hot = engine::registerMaterial(resources, "Materials/Hot");
    auto plain = engine::registerMaterial(resources, "Materials/Plain");
    auto hiss = engine::registerClip(resources, "Sounds/Hiss", 1.0f);
    load("Range", [=](engine::Scene& s) {
      auto& object = s.createObject("Gun");
      auto& w = object.addComponent<WeaponController>();
      w.maxAmmo = maxAmmo;
      // No wait between shots, so shoot can fire one round on each successive frame.
      w.delayBetweenShots = 0.0f;
      auto& barrel = s.createObject("Barrel", &object).addComponent<engine::Renderer>();
      // The hot material sits in the second slot so that the test can tell a real search for it
      // from a default index of 0.
      barrel.setMaterials({plain, hot});
      s.createObject("Steam", &object).addComponent<engine::ParticleSystem>().emissionRate = 10.0f;
      auto& o = object.addComponent<OverheatBehavior>();
      o.overheatingMaterial = hot;
      o.overheatGradient.keys = {{0.0f, engine::kBlack}, {1.0f, engine::Color{1.0f, 0.0f, 0.0f, 1.0f}}};
      o.coolingCellsSound = hiss;
      o.ammoToVolumeRatioCurve.keys = {{0.0f, 0.0f}, {1.0f, 1.0f}};
      o.steamVFX = engine::Handle<engine::ParticleSystem>(
          object.findChild("Steam")->getComponent<engine::ParticleSystem>());
    });
    frames(1);
    return *object("Gun").getComponent<OverheatBehavior>();
  }
  WeaponController& weapon() { return *object("Gun").getComponent<WeaponController>(); }
  void shoot(int count) {
    for (int i = 0; i < count; ++i) {
      weapon().HandleShootInputs(true, false, false);
      frames(1);
    }
  }
};

// Four of eight rounds leave a ratio of 0.5, so the heat is 0.5 and the gradient gives half red.
// The steam's starting rate of 10 is multiplied by 4, giving 40.
TEST_F(OverheatBehaviorTest, HalfTheMagazineGlowsHalfHotAndSteamsAtHalfTheMaximum) {
  OverheatBehavior& o = gun(8.0f);
  ASSERT_EQ(o.overheatingRenderers().size(), 1u);
  EXPECT_EQ(o.overheatingRenderers()[0].materialIndex, 1);
  shoot(4);
  const engine::Renderer& barrel = *object("Barrel").getComponent<engine::Renderer>();
  EXPECT_EQ(barrel.colour(kEmissionColorProperty), engine::Vec4(0.5f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(o.steamEmissionMultiplier(), 4.0f);
  EXPECT_FLOAT_EQ(object("Steam").getComponent<engine::ParticleSystem>()->emissionRate, 40.0f);
}

TEST_F(OverheatBehaviorTest, TheHissPlaysOnlyWhileTheShownWeaponCools) {
  OverheatBehavior& o = gun(8.0f);
  weapon().ShowWeapon(true);
  shoot(4);
  EXPECT_FALSE(o.hiss()->isPlaying());
  // shoot already ran a frame after its last round, so this ends 129 frames after that shot, just
  // past the wait.
  frames(128);  // cooling starts two seconds after the last shot
  ASSERT_TRUE(weapon().isCooling);
  EXPECT_TRUE(o.hiss()->isPlaying());
  EXPECT_GT(o.hiss()->volume, 0.0f);

  // Hiding silences the hiss although the ammunition is not yet full; showing the weapon again
  // within the same cooling brings it back.
  weapon().ShowWeapon(false);
  frames(1);
  EXPECT_FALSE(o.hiss()->isPlaying());
  weapon().ShowWeapon(true);
  frames(1);
  EXPECT_TRUE(o.hiss()->isPlaying());
  frames(64 * 5);  // full again
  EXPECT_FLOAT_EQ(weapon().currentAmmoRatio, 1.0f);
  EXPECT_FALSE(o.hiss()->isPlaying());
}

// Shots from an infinite magazine must not lower the ratio. The 200 frames last 3.125 s, longer
// than the two-second wait, so a cooling phase would have had time to show itself.
TEST_F(OverheatBehaviorTest, EndlessAmmunitionStaysColdAndSilent) {
  OverheatBehavior& o = gun(WeaponController::kInfinity);
  weapon().ShowWeapon(true);
  shoot(3);
  frames(200);
  EXPECT_FLOAT_EQ(o.steamEmissionMultiplier(), 0.0f);
  EXPECT_FALSE(o.hiss()->isPlaying());
  EXPECT_EQ(object("Barrel").getComponent<engine::Renderer>()->colour(kEmissionColorProperty),
            toVec4(engine::kBlack));
}

}  // namespace
}  // namespace game::testing
