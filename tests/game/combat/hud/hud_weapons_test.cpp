/*
 * Checks the weapon and jetpack parts of the HUD: the colour flash of a fill bar, the ammo
 * counters for each weapon slot and the jetpack gauge. The bar is driven directly with ratios,
 * while the counters and the gauge follow a real player whose weapons or tank the test changes.
 * Frames are run after such a change because the HUD catches up in its updates, and some values
 * ease towards their target over many of them.
 */
#include "game/combat/hud/hud_weapons.h"

#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/player/jetpack.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

// The two colours differ from each other and from white, so an image's colour tells whether the
// last write was a flash, an ordinary update or the test's own reset.
constexpr engine::Color kFlash{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kDefault{0.0f, 0.0f, 1.0f, 1.0f};

class HudWeaponsTest : public TemplateFixture {};

TEST_F(HudWeaponsTest, ABarThatRefillsFlashesOnce) {
  load("Bar", [](engine::Scene& s) {
    auto& o = s.createObject("Bar");
    auto& bar = o.addComponent<FillBarColorChange>();
    bar.foregroundImage = engine::Handle<engine::Image>(&o.addComponent<engine::Image>());
    bar.flashForegroundColorFull = kFlash;
    bar.defaultForegroundColor = kDefault;
    // No easing back, so a flash stays visible until the next ordinary update.
    bar.colorChangeSharpness = 0.0f;
  });
  frames(1);
  auto& bar = *object("Bar").getComponent<FillBarColorChange>();
  auto& image = *object("Bar").getComponent<engine::Image>();
  bar.Initialize(1.0f, 0.25f);
  struct Step {
    float ratio;
    bool flashed;
  };
  // A flash needs a rise to full from below. Starting at 1 gives none, going from 0.5 to 1 gives
  // one, and staying at 1 gives no second one.
  for (const Step& step : {Step{1.0f, false}, Step{0.5f, false}, Step{1.0f, true}, Step{1.0f, false}}) {
    // Puts back a neutral colour so that a flash left over from the step before is not taken for a
    // new one.
    image.color = engine::kWhite;
    bar.UpdateVisual(step.ratio);
    EXPECT_EQ(image.color == kFlash, step.flashed) << step.ratio;
  }
}

TEST_F(HudWeaponsTest, TheActiveSlotStandsOutAndOthersShowTheirKeys) {
  auto& counterTemplate = engine_.resources().addTemplate("Hud/AmmoCounter", "AmmoCounter");
  auto& counter = counterTemplate.addComponent<AmmoCounter>();
  counter.canvasGroup = engine::Handle<FadeGroup>(&counterTemplate.addComponent<FadeGroup>());
  counter.weaponIndexText =
      engine::Handle<engine::TextLabel>(&counterTemplate.addComponent<engine::TextLabel>());
  // The key hints need an object of their own, since they are switched on and off while the rest
  // of the counter stays visible.
  engine::SceneObject& keys = counterTemplate.scene().createObject("Keys", &counterTemplate);
  counter.controlKeysRoot = keys.handle();
  auto& rifle = engine_.resources().addTemplate("Hud/Rifle", "Rifle");
  rifle.addComponent<WeaponController>().weaponName = "Rifle";
  load("Slots", [&counterTemplate](engine::Scene& s) {
    // A floor, so the player does not fall past the kill height and lower its weapons in dying.
    engine::SceneObject& floor = s.createObject("Floor");
    floor.setPosition({0.0f, -0.5f, 0.0f});
    scenes::kit::boxCollider(floor, {20.0f, 1.0f, 20.0f});
    engine::SceneObject& player = scenes::kit::templatePlayer(s, engine::Vec3(0.0f));
    scenes::kit::templateWeapons(s, player);
    auto& hud = s.createObject("Hud");
    auto& manager = hud.addComponent<WeaponHUDManager>();
    manager.ammosPanel = s.createObject("Ammos", &hud).handle();
    manager.ammoCounterPrefab = counterTemplate.handle();
  });
  frames(1);
  auto& weapons = *object("Player").getComponent<PlayerWeaponsManager>();
  // The player already holds a weapon from the kit, so the rifle lands in slot 1 and the first
  // weapon stays the active one.
  ASSERT_TRUE(weapons.AddWeapon(rifle));
  // Opacity and scale ease towards their targets, and 256 frames of 1/64 s, or four seconds, bring
  // them within the 1e-4 tolerance used below.
  frames(256);
  const engine::SceneObject& panel = object("Ammos");
  ASSERT_EQ(panel.childCount(), 2u);
  struct Expect {
    const char* text;
    float alpha;
    float scale;
    bool keys;
  };
  // Labels count from one, so slot 0 reads 1. The active slot is opaque, at full size and without
  // key hints, and the other is at half opacity and 0.8 of the size with its hints shown.
  const Expect expected[] = {{"1", 1.0f, 1.0f, false}, {"2", 0.5f, 0.8f, true}};
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::SceneObject& c = panel.child(i);
    EXPECT_EQ(c.getComponent<engine::TextLabel>()->text, expected[i].text);
    EXPECT_NEAR(c.getComponent<FadeGroup>()->alpha, expected[i].alpha, 1e-4f) << i;
    EXPECT_NEAR(c.localScale().x, expected[i].scale, 1e-4f) << i;
    EXPECT_EQ(c.findChild("Keys")->activeSelf(), expected[i].keys) << i;
  }
  // Removal has to reach both the manager's own list of counters and the objects under the panel,
  // which is why both counts are checked after one frame.
  weapons.RemoveWeapon(*weapons.GetWeaponAtSlotIndex(1));
  frames(1);
  EXPECT_EQ(object("Hud").getComponent<WeaponHUDManager>()->counterCount(), 1u);
  EXPECT_EQ(panel.childCount(), 1u);
}

// A gauge whose fade group is a child of the counter, so hiding it leaves the counter running.
void jetpackGauge(engine::Scene& s) {
  auto& gauge = s.createObject("Gauge");
  auto& counter = gauge.addComponent<JetpackCounter>();
  engine::SceneObject& group = s.createObject("GaugeGroup", &gauge);
  counter.mainCanvasGroup = engine::Handle<FadeGroup>(&group.addComponent<FadeGroup>());
  engine::SceneObject& fill = s.createObject("GaugeFill", &group);
  auto& image = fill.addComponent<engine::Image>();
  image.color = kDefault;
  // The fill starts empty so that a gauge nobody updates can be told from one that shows a full
  // tank.
  image.setFillAmount(0.0f);
  counter.jetpackFillImage = engine::Handle<engine::Image>(&image);
  auto& bar = fill.addComponent<FillBarColorChange>();
  // Counter and colour bar work on the same image: one sets its fill amount and the other its
  // colour, so a test can read both from GaugeFill.
  bar.foregroundImage = counter.jetpackFillImage;
  bar.defaultForegroundColor = kDefault;
  bar.flashForegroundColorFull = kFlash;
  bar.colorChangeSharpness = 0.0f;
  counter.fillBarColorChange = engine::Handle<FillBarColorChange>(&bar);
}

TEST_F(HudWeaponsTest, TheJetpackGaugeShowsOnceUnlockedAndFlashesWhenTheTankRefills) {
  load("Gauge", [](engine::Scene& s) {
    engine::SceneObject& floor = s.createObject("Floor");
    floor.setPosition({0.0f, -0.5f, 0.0f});
    scenes::kit::boxCollider(floor, {20.0f, 1.0f, 20.0f});
    scenes::kit::templatePlayer(s, engine::Vec3(0.0f));
    jetpackGauge(s);
  });
  frames(1);
  auto& jetpack = *object("Player").getComponent<Jetpack>();
  const engine::Image& fill = *object("GaugeFill").getComponent<engine::Image>();
  // While the jetpack is locked the group is hidden and the fill keeps its built value of 0.
  EXPECT_FALSE(object("GaugeGroup").activeSelf());
  EXPECT_EQ(fill.fillAmount(), 0.0f);

  ASSERT_TRUE(jetpack.TryUnlock());
  frames(64);  // past the refill delay; a tank that stays full never flashes
  EXPECT_TRUE(object("GaugeGroup").activeSelf());
  EXPECT_EQ(fill.fillAmount(), 1.0f);
  EXPECT_EQ(fill.color, kDefault);

  // Half a tank a second on the ground: from 0.75 full again in 32 frames.
  jetpack.currentFillRatio = 0.75f;
  // Each frame adds 1/128 of a tank. After 31 frames the ratio is 0.75 + 31/128, about 0.992, so
  // the tank is still short of full and the next frame must bring the flash.
  frames(31);
  // Exact equality holds because the gauge copies the tank's ratio in the same frame, with no
  // easing or lag of one update.
  EXPECT_EQ(fill.fillAmount(), jetpack.currentFillRatio);
  EXPECT_LT(fill.fillAmount(), 1.0f);
  EXPECT_EQ(fill.color, kDefault);
  frames(1);
  EXPECT_EQ(fill.fillAmount(), 1.0f);
  EXPECT_EQ(fill.color, kFlash);

  // The flag is cleared directly and raises no event, so the gauge has to look at it in its
  // updates to hide again.
  jetpack.isJetpackUnlocked = false;
  frames(1);
  EXPECT_FALSE(object("GaugeGroup").activeSelf());
}

// With no player in the scene the gauge has nothing to follow. It must leave the group visible and
// the fill at 0, and write nothing to the log.
TEST_F(HudWeaponsTest, AJetpackGaugeWithoutAJetpackStaysAsBuilt) {
  load("GaugeAlone", [](engine::Scene& s) { jetpackGauge(s); });
  frames(4);
  EXPECT_TRUE(object("GaugeGroup").activeSelf());
  EXPECT_EQ(object("GaugeFill").getComponent<engine::Image>()->fillAmount(), 0.0f);
  EXPECT_TRUE(logLines_.empty());
}

}  // namespace
}  // namespace game::testing
