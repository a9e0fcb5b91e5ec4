/*
 * Checks a projectile's flight: its drift from the muzzle towards the camera's centre line, its
 * speed and its lifetime. fire builds a player and a shot, runs one frame, then plays the weapon's
 * part by filling in ProjectileBase and raising onShoot. The tests step frames and compare
 * positions with distances worked out from the speed.
 */
#include "game/combat/weapons/projectile_standard.h"

#include "engine/camera/camera.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game::testing {
namespace {

class ProjectileStandardTest : public TemplateFixture {
 protected:
  // A player whose weapon camera looks along +z from the origin, and a shot 0.3 to its right.
  ProjectileStandard& fire(float correctionDistance) {
    load("Flight", [correctionDistance](engine::Scene& s) {
      auto& player = s.createObject("Player");
      auto& cam = s.createObject("WeaponCamera", &player).addComponent<engine::Camera>();
      player.addComponent<PlayerWeaponsManager>().weaponCamera = engine::Handle<engine::Camera>(&cam);
      auto& shot = s.createObject("Shot");
      shot.setPosition({0.3f, 0.0f, 0.0f});
      shot.addComponent<ProjectileBase>();
      shot.addComponent<ProjectileStandard>().trajectoryCorrectionDistance = correctionDistance;
    });
    frames(1);
    auto& base = *object("Shot").getComponent<ProjectileBase>();
    // The owner and start position must be set before onShoot is raised, because the projectile
    // reacts within the raise, as the zero-distance test relies on.
    base.owner = object("Player").handle();
    base.initialPosition = object("Shot").position();
    base.onShoot.raise();
    return *object("Shot").getComponent<ProjectileStandard>();
  }
};

struct DriftCase {
  int frames;  // at 20 units/s, 1/64 s a frame: 0.3125 units each
  float x;
};

// After 16 frames the shot has flown 5 of the 10 units, so half of the 0.3 offset is left: 0.15.
// At 32 frames the offset is used up, and at 64 it must not have overshot.
TEST_F(ProjectileStandardTest, APlayersShotDriftsOntoTheScreenCentreLineOverTheCorrectionDistance) {
  fire(10.0f);
  int done = 0;
  for (const DriftCase& c : {DriftCase{16, 0.15f}, DriftCase{32, 0.0f}, DriftCase{64, 0.0f}}) {
    frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(object("Shot").position().x, c.x, 1e-4f) << c.frames << " frames";
    EXPECT_NEAR(object("Shot").position().z, 20.0f * static_cast<float>(c.frames) / 64.0f, 1e-3f);
  }
}

TEST_F(ProjectileStandardTest, ZeroCorrectsAtOnceAndBelowZeroNever) {
  fire(0.0f);
  // No frame has run since the shot, so the whole offset must vanish within onShoot.
  EXPECT_NEAR(object("Shot").position().x, 0.0f, 1e-6f);
  fire(-1.0f);
  frames(32);
  EXPECT_NEAR(object("Shot").position().x, 0.3f, 1e-6f);
}

TEST_F(ProjectileStandardTest, WithTheDefaultsItFliesStraightForFiveSeconds) {
  fire(-1.0f);
  // Its life runs from the frame it was enabled, one frame before the shot.
  frames(318);
  ASSERT_NE(scene().findAny("Shot"), nullptr);
  EXPECT_NEAR(object("Shot").position().z, 20.0f * 318.0f / 64.0f, 1e-2f);
  // With the frame inside fire this makes 321, one past the 320 frames of five seconds.
  frames(2);
  EXPECT_EQ(scene().findAny("Shot"), nullptr);
}

}  // namespace
}  // namespace game::testing
