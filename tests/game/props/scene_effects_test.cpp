/*
 * Tests a zone that fades light and fog, a sign that follows the camera's facing and a flash that
 * removes itself. The zone helper loads a lit cave with two possible visitors, and the test calls
 * enter and exit by hand, stepping frames in between to catch the fade partway. The sign and the
 * flash share one scene and run on their own.
 */
#include "game/props/scene_effects.h"

#include "engine/render/render_settings.h"
#include "game/combat/template_fixture.h"
#include "game/props/world_props.h"
#include "scenes/kit/scene_kit.h"

namespace game::testing {
namespace {

class SceneEffectsTest : public TemplateFixture {
 protected:
  AtmoXfade& zone() {
    load("Cave", [](engine::Scene& s) {
      auto& sun = s.createObject("Sun").addComponent<engine::Light>();
      auto& z = s.createObject("Zone").addComponent<AtmoXfade>();
      z.dirLight = engine::Handle<engine::Light>(&sun);
      z.fadeTime = 1.0f;
      // The light starts at full brightness, so any drop comes from the zone.
      sun.setIntensity(z.maxLightIntensity);
      auto& player = s.createObject("Player");
      scenes::kit::boxCollider(player, engine::Vec3(1.0f));
      // The collider's material name marks this object as the player; it is given no tag, the
      // reverse of the object below.
      player.getComponent<engine::Collider>()->setMaterial({.name = "Player"});
      // Tagged as the player, but the zone goes by the collider's physics material only.
      auto& tagged = s.createObject("Tagged");
      tagged.setTag(kPlayerTag);
      scenes::kit::boxCollider(tagged, engine::Vec3(1.0f));
    });
    frames(1);
    return *object("Zone").getComponent<AtmoXfade>();
  }
  engine::Collider& player() { return *object("Player").getComponent<engine::Collider>(); }
  float intensity() { return object("Sun").getComponent<engine::Light>()->intensity(); }
};

TEST_F(SceneEffectsTest, TurningBackHalfwayBrightensFromTheHalfDarkValues) {
  AtmoXfade& z = zone();
  EXPECT_TRUE(engine::renderSettings(scene())->fog);
  z.onTriggerEnter(*object("Tagged").getComponent<engine::Collider>());
  frames(8);
  // Exact equality, because no fade may have started for the tagged object.
  EXPECT_EQ(intensity(), z.maxLightIntensity);
  z.onTriggerEnter(player());
  // Half of the one-second fade, at 64 frames a second.
  frames(32);
  const float halfDark = intensity();
  EXPECT_LT(halfDark, z.maxLightIntensity);
  EXPECT_GT(halfDark, z.minLightIntensity);
  z.onTriggerExit(player());
  // No frame has run since the exit, so a fade that started again from the dark end would show
  // here as a jump.
  EXPECT_NEAR(intensity(), halfDark, 1e-3f);  // the first bright step barely moves
  frames(1);
  EXPECT_GT(intensity(), halfDark);  // the dark routine no longer pulls down
  // Two seconds, twice the fade time, so the brightening has long finished.
  frames(128);
  EXPECT_GT(intensity(), halfDark);
  EXPECT_LT(engine::renderSettings(scene())->fogDensity, 0.02f);
}

TEST_F(SceneEffectsTest, ASignFacesTheWayTheCameraFacesAndAFlashGoesAfterASecond) {
  load("Hall", [](engine::Scene& s) {
    // A quarter turn makes the x part of forward differ clearly from that of an unturned sign,
    // which would be 0.
    s.createObject("PlayerCamera").setEulerAngles({0.0f, 90.0f, 0.0f});
    s.createObject("Sign").addComponent<LookAtCam>();
    s.createObject("AttackPointtt").setPosition({1.0f, 2.0f, 3.0f});
    // No handle is set, so the flash has to find the attack point itself and move there from the
    // origin.
    s.createObject("Flash").addComponent<Destroy>().IsPlayerFlash = true;
  });
  frames(1);
  const engine::Vec3 facing = object("Sign").forward();
  EXPECT_NEAR(facing.x, object("PlayerCamera").forward().x, 1e-5f);
  EXPECT_EQ(object("Flash").position(), engine::Vec3(1.0f, 2.0f, 3.0f));
  // 65 frames since loading, just past the second.
  frames(64);
  EXPECT_EQ(scene().findAny("Flash"), nullptr);
}

}  // namespace
}  // namespace game::testing
