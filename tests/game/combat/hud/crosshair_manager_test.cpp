/*
 * Checks how the crosshair image follows the active weapon and what the player points at. Two
 * weapon templates supply the looks, one with both a default and a target look and one with only a
 * target look; build() puts a player and a crosshair into a scene. The weapons manager is the
 * source of the state: a weapon switch or its isPointingAtEnemy flag leads to a new sprite and
 * size at once, while colour blends over frames. Tests set that flag by hand and read the image
 * and its rectangle.
 */
#include "game/combat/hud/crosshair_manager.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game::testing {
namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kDefaultSize = 40;
constexpr int kTargetSize = 64;
// Differs from both weapon sizes, so the side length alone tells whether no look, the default look
// (40) or the target look (64) was applied.
constexpr float kStartSize = 10.0f;

// A player with weapon slots but no camera, and the crosshair image. The slots are switched off once
// started, so that the tests decide what the player points at.
class CrosshairManagerTest : public TemplateFixture {
 protected:
  CrosshairManagerTest() {
    engine::Resources& r = engine_.resources();
    default_ =
        r.add("Hud/CrossDefault", std::make_unique<engine::Sprite>("Hud/CrossDefault", engine::Vec2(32.0f)));
    target_ =
        r.add("Hud/CrossTarget", std::make_unique<engine::Sprite>("Hud/CrossTarget", engine::Vec2(32.0f)));
    // A third sprite, distinct from the weapon looks, so that the unarmed look can be recognised
    // by its pointer.
    null_ = r.add("Hud/CrossNull", std::make_unique<engine::Sprite>("Hud/CrossNull", engine::Vec2(32.0f)));
    auto& blaster = r.addTemplate("Weapons/Blaster", "Blaster").addComponent<WeaponController>();
    blaster.crosshairDataDefault = {default_, kDefaultSize, engine::kWhite};
    blaster.crosshairDataTargetInSight = {target_, kTargetSize, kRed};
    blaster_ = blaster.object().handle();
    // A weapon that brings no crosshair of its own.
    auto& bare = r.addTemplate("Weapons/Bare", "Bare").addComponent<WeaponController>();
    // The default look is left without a sprite, which is the condition under test; the target
    // look is complete to show that it does not help.
    bare.crosshairDataTargetInSight = {target_, kTargetSize, kRed};
    bare_ = bare.object().handle();
  }

  void build(const std::string& name, std::vector<engine::Handle<engine::SceneObject>> weapons,
             bool nullSprite, bool withManager = true) {
    load(name, [=, this](engine::Scene& s) {
      if (withManager) {
        auto& manager = s.createObject("Player").addComponent<PlayerWeaponsManager>();
        // Without a switch time a new weapon's look can be checked without waiting for the change
        // to finish.
        manager.weaponSwitchDelay = 0.0f;
        manager.startingWeapons = weapons;
      }
      auto& mark = s.createObject("Crosshair");
      mark.addComponent<engine::UiRect>().size = engine::Vec2(kStartSize);
      auto& crosshair = mark.addComponent<CrosshairManager>();
      crosshair.crosshairImage = engine::Handle<engine::Image>(&mark.addComponent<engine::Image>());
      // When not asked for, the null sprite handle stays empty, and an unarmed player's image is
      // then hidden instead.
      if (nullSprite) crosshair.nullCrosshairSprite = null_;
    });
    // Comes after the load, during which the starting weapon is taken up: the first test reads its
    // look without running a frame. An enabled manager could overwrite the flag that the tests
    // set.
    if (withManager) slots().setEnabled(false);
  }
  PlayerWeaponsManager& slots() { return *object("Player").getComponent<PlayerWeaponsManager>(); }
  engine::Image& image() { return *object("Crosshair").getComponent<engine::Image>(); }
  float side() { return object("Crosshair").getComponent<engine::UiRect>()->size.x; }

  engine::Handle<engine::Sprite> default_, target_, null_;
  engine::Handle<engine::SceneObject> blaster_, bare_;
};

TEST_F(CrosshairManagerTest, AimingAtAnEnemySwitchesSpriteAndSizeAtOnceAndBlendsTheColour) {
  build("Aim", {blaster_}, false);
  EXPECT_EQ(image().sprite.get(), default_.get());
  EXPECT_EQ(side(), kDefaultSize);

  slots().isPointingAtEnemy = true;
  frames(1);
  // The share of the remaining gap closed in one frame. Green goes from 1 in white to 0 in red, so
  // 1 - t is left after one frame and (1 - t) to the power of n after n frames. Were t 0.1, that
  // would be 0.9, then 0.81.
  const float t = kFrame * object("Crosshair").getComponent<CrosshairManager>()->crosshairUpdateshrpness;
  EXPECT_EQ(image().sprite.get(), target_.get());
  EXPECT_EQ(side(), kTargetSize);
  EXPECT_NEAR(image().color.g, 1.0f - t, 1e-6f);
  frames(63);
  EXPECT_NEAR(image().color.g, std::pow(1.0f - t, 64.0f), 1e-4f);

  // Still on target: no new switch, so a size pushed away only eases back.
  object("Crosshair").getComponent<engine::UiRect>()->size = engine::Vec2(100.0f);
  frames(1);
  // The gap to the target size is 64 - 100 = -36, of which one frame closes the share t, giving
  // 100 - 36t. A second switch would have set 64 at once.
  EXPECT_NEAR(side(), 100.0f + (kTargetSize - 100.0f) * t, 1e-4f);

  slots().isPointingAtEnemy = false;
  frames(1);
  EXPECT_EQ(image().sprite.get(), default_.get());
  EXPECT_EQ(side(), kDefaultSize);
  // Only the direction is checked: one frame back towards white must raise green above its last
  // value on target.
  EXPECT_GT(image().color.g, std::pow(1.0f - t, 64.0f));
}

TEST_F(CrosshairManagerTest, AWeaponWithoutADefaultLookLeavesTheCrosshairAlone) {
  build("Bare", {bare_}, false);
  EXPECT_TRUE(image().enabled());
  EXPECT_FALSE(image().sprite);
  EXPECT_EQ(side(), kStartSize);
  // The target look has a sprite, yet it must not appear: without a default look the whole
  // crosshair is left as it was, colour included.
  slots().isPointingAtEnemy = true;
  frames(8);
  EXPECT_FALSE(image().sprite);
  EXPECT_EQ(side(), kStartSize);
  EXPECT_EQ(image().color, engine::kWhite);
}

TEST_F(CrosshairManagerTest, WithoutAWeaponTheNullSpriteShowsOrTheImageHides) {
  for (const bool nullSprite : {true, false}) {
    // Each round loads its own scene, since the image's enabled state from the first would spoil
    // the second.
    build(nullSprite ? "Unarmed" : "UnarmedNoSprite", {}, nullSprite);
    frames(1);
    EXPECT_EQ(image().enabled(), nullSprite) << nullSprite;
    EXPECT_EQ(image().sprite.get(), nullSprite ? null_.get() : nullptr) << nullSprite;

    // Picking a weapon up brings the image back with the weapon's look.
    ASSERT_TRUE(slots().AddWeapon(*blaster_));
    slots().SwitchToWeaponIndex(0);
    // No frame has run since the switch, so the crosshair must react to the switch itself and not
    // wait for its next update.
    EXPECT_TRUE(image().enabled()) << nullSprite;
    EXPECT_EQ(image().sprite.get(), default_.get()) << nullSprite;
    EXPECT_EQ(side(), kDefaultSize) << nullSprite;
  }
}

// Without a weapons manager the crosshair stays as it was; without an image it says nothing, and once it
// has one the next weapon brings its look: a missing piece costs only what needs it.
TEST_F(CrosshairManagerTest, MissingPiecesDoNoHarm) {
  // The null sprite is set here but still does not show: being unarmed is something a weapons
  // manager reports, and there is none.
  build("NoWeapons", {}, true, false);
  frames(4);
  EXPECT_TRUE(image().enabled());
  EXPECT_FALSE(image().sprite);
  EXPECT_EQ(side(), kStartSize);
  EXPECT_TRUE(logLines_.empty());

  load("NoImage", [](engine::Scene& s) {
    s.createObject("Player").addComponent<PlayerWeaponsManager>().weaponSwitchDelay = 0.0f;
    engine::SceneObject& mark = s.createObject("Crosshair");
    mark.addComponent<engine::UiRect>().size = engine::Vec2(kStartSize);
    mark.addComponent<CrosshairManager>();
  });
  frames(4);
  EXPECT_TRUE(logLines_.empty());
  engine::SceneObject& mark = object("Crosshair");
  // The image is attached after the crosshair has started, so the handle has to be read when a
  // look is applied and not just once at the start.
  mark.getComponent<CrosshairManager>()->crosshairImage =
      engine::Handle<engine::Image>(&mark.addComponent<engine::Image>());
  ASSERT_TRUE(slots().AddWeapon(*blaster_));
  slots().SwitchToWeaponIndex(0);
  frames(1);
  EXPECT_EQ(image().sprite.get(), default_.get());
  EXPECT_EQ(side(), kDefaultSize);
  EXPECT_TRUE(logLines_.empty());
}

}  // namespace
}  // namespace game::testing
