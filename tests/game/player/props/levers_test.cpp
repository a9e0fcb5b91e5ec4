/*
 * Checks a lever that offers its prompt only while it is in view and works once, and a lever that
 * swaps day and night at each click. The tests build small scenes and call the components' own
 * handlers, such as onTriggerStay and OnMouseDown, instead of producing a contact or a click. For
 * the first lever a frame runs before those calls, so that the camera has settled whether it is
 * seen.
 */
#include "game/player/props/levers.h"

#include "engine/camera/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "scenes/scene_kit.h"
#include "../template/template_fixture.h"

namespace game::testing {
namespace {

class LeversTest : public TemplateFixture {
 protected:
  // A lever 2 units ahead of the player, and a camera looking at it or away from it.
  LeverLogic& lever(bool inView) {
    load("Crypt", [inView](engine::Scene& s) {
      auto& eye = s.createObject("Eye");
      eye.addComponent<engine::Camera>();
      // Half a turn puts the lever behind the camera. Player and lever stay where they are, so the
      // view is the only difference between the two cases.
      if (!inView) eye.setEulerAngles({0.0f, 180.0f, 0.0f});
      auto& player = s.createObject("Player");
      scenes::kit::boxCollider(player, engine::Vec3(1.0f));
      auto& o = s.createObject("Lever");
      o.setPosition({0.0f, 0.0f, 2.0f});
      auto& prompt = s.createObject("Prompt");
      // Hidden at first, so a visible prompt can only mean that the lever showed it.
      prompt.addComponent<engine::Renderer>().setEnabled(false);
      auto& l = o.addComponent<LeverLogic>();
      l.Player = player.handle();
      l.PopUp = prompt.handle();
    });
    frames(1);
    return *object("Lever").getComponent<LeverLogic>();
  }
  bool promptShown() { return object("Prompt").getComponent<engine::Renderer>()->enabled(); }
};

TEST_F(LeversTest, OnlyASeenLeverOffersItsPromptAndWorksOnce) {
  for (const bool inView : {true, false}) {
    LeverLogic& l = lever(inView);
    l.onTriggerStay(*object("Player").getComponent<engine::Collider>());
    EXPECT_EQ(l.canActivate, inView);
    EXPECT_EQ(promptShown(), inView);
  }
  LeverLogic& l = lever(true);
  l.Activate();
  EXPECT_TRUE(l.finish);
  EXPECT_FALSE(l.canActivate);
  // Coming into view again must not rearm a lever that is finished.
  l.OnBecameVisible();
  EXPECT_FALSE(l.canActivate);
}

TEST_F(LeversTest, TheDayNightLeverSwapsSkiesAndObjects) {
  auto& resources = engine_.resources();
  auto daySky = engine::registerMaterial(resources, "Skies/Day");
  auto nightSky = engine::registerMaterial(resources, "Skies/Night");
  load("Valley", [=](engine::Scene& s) {
    auto& m = s.createObject("Manager").addComponent<DayNight_Manager>();
    m.daySkybox = daySky;
    m.nightSkybox = nightSky;
    m.day = s.createObject("Sun").handle();
    m.night = s.createObject("Moon").handle();
    auto& l = s.createObject("Switch").addComponent<DayNightLever>();
    l.manager = engine::Handle<DayNight_Manager>(&m);
    // Starts by day, so the first click must bring night; three clicks then check the change in
    // both directions.
    l.isDay = true;
  });
  auto& l = *object("Switch").getComponent<DayNightLever>();
  for (const bool nowDay : {false, true, false}) {
    l.OnMouseDown();
    EXPECT_EQ(l.isDay, nowDay);
    EXPECT_EQ(engine::renderSettings(scene())->skyMaterial, nowDay ? daySky : nightSky);
    EXPECT_EQ(object("Sun").activeSelf(), nowDay);
    // Exactly one of the two objects may be active after a click, and it must agree with the sky.
    EXPECT_EQ(object("Moon").activeSelf(), !nowDay);
  }
}

}  // namespace
}  // namespace game::testing
