/*
 * Checks two parts of the weapon display: a fill bar that flashes when it becomes full, and the
 * ammo counters that follow the player's weapons. The bar is updated by hand, one ratio after
 * another. For the counters a template with its handles wired up is registered first, then a
 * player and a HUD manager are loaded, and adding or removing a weapon must show up in the panel
 * after some frames.
 */
#include "game/player/template/hud_weapons.h"

#include "game/player/template/game_flow_manager.h"
#include "game/player/template/player_weapons_manager.h"
#include "game/player/template/weapon_controller.h"
#include "scenes/scene_kit.h"
#include "scenes/template_kit.h"
#include "template_fixture.h"

namespace game::testing {
namespace {

// The two colours differ from each other and from white, so a flash, an ordinary update and an
// untouched image can be told apart.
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
  // The bar counts as full from here on, which is why the first step to 1.0 does not flash. Only
  // the rise from 0.5 to 1.0 does, and repeating 1.0 is no new rise.
  bar.Initialize(1.0f, 0.25f);
  struct Step {
    float ratio;
    bool flashed;
  };
  for (const Step& step : {Step{1.0f, false}, Step{0.5f, false}, Step{1.0f, true}, Step{1.0f, false}}) {
    // Painted white before each update, so that a flash left over from the step before is not
    // taken for a new one.
    image.color = engine::kWhite;
    bar.UpdateVisual(step.ratio);
    EXPECT_EQ(image.color == kFlash, step.flashed) << step.ratio;
  }
}

TEST_F(HudWeaponsTest, TheActiveSlotStandsOutAndOthersShowTheirKeys) {
  auto& counterTemplate = engine_.resources().addTemplate("Hud/AmmoCounter", "AmmoCounter");
  auto& counter = counterTemplate.addComponent<AmmoCounter>();
  // These handles point at the template's own components, yet every counter made from it must
  // drive its own: the two labels are expected to read 1 and 2.
  counter.canvasGroup = engine::Handle<FadeGroup>(&counterTemplate.addComponent<FadeGroup>());
  counter.weaponIndexText = engine::Handle<engine::TextLabel>(&counterTemplate.addComponent<engine::TextLabel>());
  // Created in the template's scene as its child, so that each counter gets its own Keys object,
  // looked up by that name further down.
  engine::SceneObject& keys = counterTemplate.scene().createObject("Keys", &counterTemplate);
  counter.controlKeysRoot = keys.handle();
  auto& rifle = engine_.resources().addTemplate("Hud/Rifle", "Rifle");
  rifle.addComponent<WeaponController>().weaponName = "Rifle";
  load("Slots", [&counterTemplate](engine::Scene& s) {
    // A floor, so the player does not fall past the kill height and lower its weapons in dying.
    engine::SceneObject& floor = s.createObject("Floor");
    // Half the floor's height below zero, which puts its top at y = 0, where the player is placed.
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
  ASSERT_TRUE(weapons.AddWeapon(rifle));
  // Four seconds at 64 frames a second, time for alpha and scale to ease to within 1e-4 of their
  // final values.
  frames(256);
  const engine::SceneObject& panel = object("Ammos");
  ASSERT_EQ(panel.childCount(), 2u);
  struct Expect {
    const char* text;
    float alpha;
    float scale;
    bool keys;
  };
  // Slot numbers are shown from 1 although the slots are indexed from 0. The active slot is
  // opaque, full size and without key hints; the other is at half alpha and 0.8 scale with its
  // hints on.
  const Expect expected[] = {{"1", 1.0f, 1.0f, false}, {"2", 0.5f, 0.8f, true}};
  for (std::size_t i = 0; i < 2; ++i) {
    const engine::SceneObject& c = panel.child(i);
    EXPECT_EQ(c.getComponent<engine::TextLabel>()->text, expected[i].text);
    EXPECT_NEAR(c.getComponent<FadeGroup>()->alpha, expected[i].alpha, 1e-4f) << i;
    EXPECT_NEAR(c.localScale().x, expected[i].scale, 1e-4f) << i;
    EXPECT_EQ(c.findChild("Keys")->activeSelf(), expected[i].keys) << i;
  }
  // Index 1 is the second slot, the rifle added above. The manager's own count and the panel's
  // children must both drop, so no counter is left behind in either.
  weapons.RemoveWeapon(*weapons.GetWeaponAtSlotIndex(1));
  frames(1);
  EXPECT_EQ(object("Hud").getComponent<WeaponHUDManager>()->counterCount(), 1u);
  EXPECT_EQ(panel.childCount(), 1u);
}

}  // namespace
}  // namespace game::testing
