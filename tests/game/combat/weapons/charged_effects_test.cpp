/*
 * Checks how a charge drives a gun's sounds, its growing effects and the look of the shot it
 * releases. gun registers clips and templates, builds a charge weapon with simple ranges, runs one
 * frame and shows the weapon. The tests then begin a charge, step a known number of frames and
 * compare each effect with its range at that charge.
 */
#include "game/combat/weapons/charged_effects.h"

#include "engine/audio/audio_clip.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/shader_names.h"

namespace game::testing {
namespace {

class ChargedEffectsTest : public TemplateFixture {
 protected:
  // A charge gun (2 s to full) with a 2 s start sound and a looped hum.
  ChargedWeaponEffectsHandler& gun(bool proceduralPitch) {
    auto& resources = engine_.resources();
    auto start = engine::registerClip(resources, "Sounds/ChargeStart", 2.0f);
    auto hum = engine::registerClip(resources, "Sounds/ChargeLoop", 1.0f);
    auto& orbit = resources.addTemplate("Effects/Orbit", "Orbit");
    orbit.addComponent<engine::ParticleSystem>();
    auto& shot = resources.addTemplate("Projectiles/Orb", "Orb");
    shot.addComponent<ProjectileBase>();
    // The child is created in the template's own scene, under shot, so that a spawned projectile
    // carries a "Core" for the last test to find.
    auto& core = shot.scene().createObject("Core", &shot);
    core.addComponent<engine::Renderer>();
    auto& tint = shot.addComponent<ChargedProjectileEffectsHandler>();
    tint.chargingObject = core.handle();
    tint.scale = {engine::Vec3(1.0f), engine::Vec3(3.0f)};
    tint.color = {engine::kBlack, engine::kWhite};
    // The builder is handed over to the scene list, so it copies its handles and flag instead of
    // referring to locals of gun.
    load("Range", [=, orbitPrefab = orbit.handle(), prefab = shot.handle()](engine::Scene& s) {
      auto& object = s.createObject("Gun");
      auto& w = object.addComponent<WeaponController>();
      w.shootType = WeaponShootType::Charge;
      w.projectilePrefab = prefab;
      auto& e = object.addComponent<ChargedWeaponEffectsHandler>();
      e.chargingObject = s.createObject("Charge", &object).handle();
      e.scale = {engine::Vec3(0.0f), engine::Vec3(2.0f)};
      e.diskOrbitParticlePrefab = orbitPrefab;
      e.offset = engine::Vec3(0.0f, 0.0f, 1.0f);
      e.radius = {engine::Vec3(0.0f), engine::Vec3(1.1f)};
      e.orbitY = {0.0f, 4.0f};
      e.chargeSound = start;
      e.loopChargeWeaponSFX = hum;
      e.UseProceduralPitchOnLoopSFX = proceduralPitch;
    });
    frames(1);
    weapon().ShowWeapon(true);
    return *object("Gun").getComponent<ChargedWeaponEffectsHandler>();
  }
  WeaponController& weapon() { return *object("Gun").getComponent<WeaponController>(); }
};

struct FadeCase {
  int frames;  // of 1/64 s since the first charge step
  float loopVolume;
};

// With the 2 s start sound the loop stays silent for 1 s, then rises to full over the next 0.5 s.
// At 80 frames, 1.25 s, the fade is halfway and both volumes are 0.5; they add up to 1 throughout.
TEST_F(ChargedEffectsTest, TheLoopFadesInWhileTheStartSoundFadesOut) {
  ChargedWeaponEffectsHandler& e = gun(false);
  ASSERT_TRUE(weapon().TryBeginCharge());
  frames(1);
  ASSERT_TRUE(e.startSound()->isPlaying());
  ASSERT_TRUE(e.loopSound()->isPlaying());
  int done = 0;
  for (const FadeCase& c : {FadeCase{32, 0.0f}, FadeCase{64, 0.0f}, FadeCase{80, 0.5f}, FadeCase{96, 1.0f},
                            FadeCase{120, 1.0f}}) {
    // The cases hold running totals, so only the difference is stepped: going from 64 to 80 runs
    // 16 frames. The cases must therefore stay in ascending order.
    frames(c.frames - done);
    done = c.frames;
    EXPECT_FLOAT_EQ(e.loopSound()->volume, c.loopVolume) << c.frames;
    EXPECT_FLOAT_EQ(e.startSound()->volume, 1.0f - c.loopVolume) << c.frames;
  }
  weapon().TryReleaseCharge();
  frames(1);
  EXPECT_FALSE(e.startSound()->isPlaying());
  EXPECT_FALSE(e.loopSound()->isPlaying());
}

// 64 frames are 1 s of a 2 s charge, so ranges are read at 0.5: scale 0 to 2 gives 1, orbit speed
// 0 to 4 gives 2, radius 0 to 1.1 gives 0.55. With procedural pitch the start sound stays silent.
TEST_F(ChargedEffectsTest, HalfAChargeGrowsTheEffectsHalfwayAndRaisesThePitch) {
  ChargedWeaponEffectsHandler& e = gun(true);
  ASSERT_TRUE(weapon().TryBeginCharge());
  frames(64);
  ASSERT_FLOAT_EQ(weapon().currentCharge, 0.5f);
  EXPECT_EQ(object("Charge").localScale(), engine::Vec3(1.0f));
  const engine::SceneObject* orbit = e.particleInstance.get();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(orbit->parent(), &object("Gun"));
  EXPECT_EQ(orbit->localPosition(), engine::Vec3(0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(orbit->localScale().x, 0.55f * 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(e.orbitalSpeedY(), 2.0f);
  EXPECT_FLOAT_EQ(e.loopSound()->pitch, 1.5f);
  EXPECT_FALSE(e.startSound()->isPlaying());

  // Hiding the weapon must switch the particle instance off, not destroy it, since the same
  // pointer is read again below.
  weapon().ShowWeapon(false);
  frames(1);
  EXPECT_FALSE(orbit->activeSelf());
}

// At half charge the scale range 1 to 3 gives 2 and black to white gives 0.5 grey. No frame runs
// after the release, so the projectile must have taken both within that call.
TEST_F(ChargedEffectsTest, AProjectileTakesTheSizeAndTintOfItsCharge) {
  gun(false);
  ASSERT_TRUE(weapon().TryBeginCharge());
  frames(64);
  ASSERT_TRUE(weapon().TryReleaseCharge());
  const auto projectiles = scene().findComponents<ProjectileBase>();
  ASSERT_EQ(projectiles.size(), 1u);
  const engine::SceneObject* core = projectiles[0]->object().findChild("Core");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(core->localScale(), engine::Vec3(2.0f));
  EXPECT_EQ(core->getComponent<engine::Renderer>()->colour(kColorProperty),
            engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
}  // namespace game::testing
