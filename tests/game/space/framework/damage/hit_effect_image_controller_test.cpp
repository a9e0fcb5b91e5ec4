/*
 * Checks the screen flash that answers hits on a vehicle's health pools. The controller on the
 * ship listens to the pools on the ship itself and in its mounted modules; a hit sets a colour
 * from the pool's health type, scaled by the damage, and the following frames animate that colour
 * on a canvas image. The tests read the image's colour after a counted number of 1/64 s frames, so
 * those counts are part of the expected values. Overlapping, repeated, killing and inactive cases
 * are covered as well.
 */
#include "game/space/framework/damage/hit_effect_image_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// Counts the effects shown and passes each on to the base class, so the flash still reaches the
// image. The image alone could not tell one call from two with the same colour.
class CountingFlash : public engine::ComponentOf<CountingFlash, HitEffectImageController> {
 public:
  int shown = 0;
  void ShowEffect(const engine::Handle<HealthType>& healthType, float damage, engine::Vec3 hitPoint,
                  engine::Handle<HealthModifierType> kind,
                  engine::Handle<engine::SceneObject> source) override {
    ++shown;
    HitEffectImageController::ShowEffect(healthType, damage, hitPoint, kind, source);
  }
};

// A ship whose hull (orange) sits on it and whose shield (blue) is a module on its mount; the flash
// image is on a canvas. A flash lasts 0.25 s and fades linearly from full.
class HitEffectTest : public testing::SpaceFixture {
 protected:
  // Builds the ship with the chosen controller class and runs one frame before returning, so the
  // controller has started by the time a test hits a pool. `setUp` runs before the pools are
  // created.
  template <class Controller = HitEffectImageController>
  Controller& ship(const std::function<void(HitEffectImageController&)>& setUp = {}) {
    build([setUp](engine::Scene& s) {
      engine::Resources& resources = s.engine().resources();
      auto hullKind = resources.add("Test/HullKind", std::make_unique<HealthType>());
      hullKind->color = {1.0f, 0.5f, 0.0f, 1.0f};
      auto shieldKind = resources.add("Test/ShieldKind", std::make_unique<HealthType>());
      // The alpha of 0.5 differs from the blue of 1, so the tests can see that alpha is scaled
      // along with the colour.
      shieldKind->color = {0.0f, 0.0f, 1.0f, 0.5f};

      engine::SceneObject& screen = s.createObject("Screen");
      auto& image = s.createObject("Flash", &screen).addComponent<engine::Image>();

      engine::SceneObject& root = s.createObject("Ship");
      root.addComponent<Vehicle>();
      auto& flash = root.addComponent<Controller>();
      flash.hitEffectImage = engine::Handle<engine::Image>(&image);
      // Damage is measured against this value: 40 points give a strength of 0.4.
      flash.maxEffectDamageValue = 100.0f;
      flash.animationTime = 0.25f;
      if (setUp) setUp(flash);
      s.createObject("Hull", &root).addComponent<Damageable>().healthType = hullKind;
      engine::SceneObject& mount = s.createObject("Mount", &root);
      mount.addComponent<ModuleMount>();
      engine::SceneObject& module = s.createObject("ShieldModule", &mount);
      module.addComponent<Module>().m_ID = "shield";
      s.createObject("Shield", &module).addComponent<Damageable>().healthType = shieldKind;
    });
    frames(1);
    return component<Controller>("Ship");
  }
  engine::Color image() { return component<engine::Image>("Flash").color; }
  void hit(const char* pool, float damage) { component<Damageable>(pool).Damage(damage, {}, {}, {}); }
};

// Compares each channel with a small tolerance, since the expected values come from floating-point
// products that need not match to the last bit.
void expectColour(engine::Color actual, engine::Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST_F(HitEffectTest, AHitFlashesThePoolsColourByTheDamageAndFadesOverTheAnimation) {
  ship();
  expectColour(image(), {0, 0, 0, 0}, "dark at the start");
  hit("Hull", 40.0f);  // 0.4 on the damage curve
  frames(1);
  expectColour(image(), {0.4f, 0.2f, 0.0f, 0.4f}, "full at the first frame");
  // After 2/64 s an eighth of the 0.25 s is over, which leaves 0.875 of the flash: 0.4 x 0.875 =
  // 0.35.
  frames(1);
  expectColour(image(), {0.35f, 0.175f, 0.0f, 0.35f}, "2/64 s into 0.25 s");
  // That makes 17 frames, one more than the 16 that 0.25 s takes.
  frames(15);
  expectColour(image(), {0, 0, 0, 0}, "over");

  hit("Shield", 50.0f);  // the mounted module's pool
  frames(1);
  expectColour(image(), {0.0f, 0.0f, 0.5f, 0.25f}, "a mounted module's pool flashes too");
  component<ModuleMount>("Mount").UnmountActiveModule();
  frames(20);
  component<Damageable>("Shield").Damage(50.0f, {}, {}, {});
  frames(1);
  expectColour(image(), {0, 0, 0, 0}, "an unmounted module's pool is let go");
}

TEST_F(HitEffectTest, APoolConnectedTwiceFlashesOncePerHitAndNotAtAllOnceDisconnected) {
  CountingFlash& flash = ship<CountingFlash>();
  Damageable& hull = component<Damageable>("Hull");
  // The ship's own pool is already connected at the start, so these calls add a second and a third
  // request for the same pool. One disconnect below must undo them all.
  flash.Connect(hull);
  flash.Connect(hull);
  hit("Hull", 10.0f);
  EXPECT_EQ(flash.shown, 1);
  flash.Disconnect(hull);
  // The first flash must fade completely here, or its remains would be mistaken for a reaction to
  // the second hit.
  frames(20);
  hit("Hull", 10.0f);
  frames(1);
  EXPECT_EQ(flash.shown, 1);
  expectColour(image(), {0, 0, 0, 0}, "disconnected");
}

TEST_F(HitEffectTest, TwoHitsShowTheLatestColourAtTheLargestAmountAndAKillingHitShowsNothing) {
  ship([](HitEffectImageController& f) {
    // A rising curve gives the older flash the larger amount, which separates "latest colour" from
    // "largest amount". With a falling curve the newest hit would lead in both.
    f.colorAmountAnimationCurve = Curve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  });
  // 99 points leave the hull with one, because a hit that destroyed it would show no flash.
  hit("Hull", 100.0f - 1.0f);
  frames(8);  // the first flash at half its time: amount 0.5 (rising)
  hit("Shield", 50.0f);
  frames(1);
  // The shield's colour (at half strength) at the first flash's amount, 9/16.
  expectColour(image(), {0.0f, 0.0f, 0.5f * 9.0f / 16.0f, 0.25f * 9.0f / 16.0f},
               "latest colour, largest amount");
  // Both earlier flashes have run past 0.25 s after this wait. The hits that follow take exactly
  // what is left, 50 and 1 points, so both pools are destroyed.
  frames(20);
  component<Damageable>("Shield").Damage(50.0f, {}, {}, {});
  component<Damageable>("Hull").Damage(1.0f, {}, {}, {});
  frames(1);
  expectColour(image(), {0, 0, 0, 0}, "killing hits raise no flash");
}

TEST_F(HitEffectTest, AnInactiveControllerOnlyRecolours) {
  HitEffectImageController& flash = ship();
  flash.object().setActive(false);
  // The effect is requested directly with 100 points, which is full strength, so the stored colour
  // equals the hull's own. The flash value stays at 0 because an inactive controller starts no
  // animation.
  flash.ShowEffect(component<Damageable>("Hull").HealthType(), 100.0f, {}, {}, {});
  EXPECT_EQ(flash.m_Color, (engine::Vec4{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(flash.nextValue, 0.0f);
}

}  // namespace
}  // namespace game::zeltra
