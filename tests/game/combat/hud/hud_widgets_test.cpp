/*
 * Checks the smaller HUD widgets: notification toasts and their stacking, compass markers and the
 * frame rate texts. Most cases build a scene, run a known number of frames of 1/64 s and compare
 * opacity, position or text with values worked out from that time. The compass test also goes
 * through the templates, as each compass element gets its marker from a prefab.
 */
#include "game/combat/hud/hud_widgets.h"

#include <cmath>

#include "engine/ui/ui_rect.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/hud/hud_layout.h"
#include "game/combat/hud/screen_feedback.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

class HudWidgetsTest : public TemplateFixture {};

// One point on the opacity curve. Frame counts are totals since the toast was shown, so the test
// runs just the difference between neighbouring cases, and the cases must be in rising order.
struct OpacityCase {
  int frames;  // of 1/64 s since the toast was shown
  float opacity;
};

TEST_F(HudWidgetsTest, AToastFadesInStaysAndFadesOut) {
  load("Toasts", [](engine::Scene& s) {
    auto& toast = s.createObject("Toast");
    auto& t = toast.addComponent<NotificationToast>();
    t.canvasGroup = engine::Handle<FadeGroup>(&toast.addComponent<FadeGroup>());
    t.textContent = engine::Handle<engine::TextLabel>(&toast.addComponent<engine::TextLabel>());
  });
  frames(1);
  auto* toast = object("Toast").getComponent<NotificationToast>();
  // The toast's time counts from this call and not from the frame that ran before it.
  toast->Initialize("Jetpack unlocked");
  EXPECT_EQ(object("Toast").getComponent<engine::TextLabel>()->text, "Jetpack unlocked");
  int done = 0;
  // Fading in takes 32 frames, so frame 16 is at one half. The toast then stays opaque up to frame
  // 224 and fades over 128 frames: at 288 there are 64 left, giving 0.5, and at 351 there is one
  // left, giving 1/128.
  for (const OpacityCase& c : {OpacityCase{16, 0.5f}, OpacityCase{32, 1.0f}, OpacityCase{224, 1.0f},
                               OpacityCase{288, 0.5f}, OpacityCase{351, 1.0f / 128.0f}}) {
    frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(object("Toast").getComponent<FadeGroup>()->alpha, c.opacity, 1e-5f) << c.frames;
  }
  // This is frame 352, where the fade is complete and the toast removes its own object from the
  // scene.
  frames(1);
  EXPECT_EQ(scene().findAny("Toast"), nullptr);
}

TEST_F(HudWidgetsTest, NotificationsStackNewestFirst) {
  auto& toast = engine_.resources().addTemplate("Hud/Toast", "Toast");
  auto& component = toast.addComponent<NotificationToast>();
  component.textContent = engine::Handle<engine::TextLabel>(&toast.addComponent<engine::TextLabel>());
  // The height of 20 is what the layout group steps by, so it decides the second toast's offset of
  // -20 below.
  toast.addComponent<engine::UiRect>().size = {200.0f, 20.0f};
  load("Notices", [&toast](engine::Scene& s) {
    auto& hud = s.createObject("Hud");
    auto& manager = hud.addComponent<NotificationHUDManager>();
    engine::SceneObject& panel = s.createObject("Panel", &hud);
    panel.addComponent<HudLayoutGroup>();
    manager.notificationPanel = panel.handle();
    manager.notificationPrefab = toast.handle();
  });
  auto& manager = *object("Hud").getComponent<NotificationHUDManager>();
  manager.CreateNotification("first");
  // The message appears although the argument is false, so the text does not depend on it. Being
  // the later notification, it must become child 0.
  manager.OnUnlockJetpack(false);
  const engine::SceneObject& panel = object("Panel");
  ASSERT_EQ(panel.childCount(), 2u);
  EXPECT_EQ(panel.child(0).getComponent<engine::TextLabel>()->text, "Jetpack unlocked");
  EXPECT_EQ(panel.child(1).getComponent<engine::TextLabel>()->text, "first");
  frames(1);  // the list lays itself out again by the frame's end
  EXPECT_EQ(panel.child(0).localPosition().y, 0.0f);
  EXPECT_EQ(panel.child(1).localPosition().y, -20.0f);
}

// One element in the world and the x position, scale and opacity expected of its marker. When
// direction is set, the element uses the template whose marker ignores distance.
struct CompassCase {
  const char* name;
  engine::Vec3 position;
  bool direction;
  float x;
  float scale;
  float alpha;
};

TEST_F(HudWidgetsTest, CompassMarkersSitAtTheirBearingAndShrinkWithDistance) {
  const float d = 25.0f;
  // The strip is 400 wide for 180 degrees, so 30 degrees to the right lies at about 66.7. Scale
  // falls from 1 at distance 10 through 0.75 at 25 to 0.5 at 80. Side is 90 degrees off and
  // invisible, while North is just 1 away yet has scale 0.5, because a direction marker does not
  // grow when near.
  const CompassCase cases[] = {
      {"Right30",
       {d * std::sin(glm::radians(30.0f)), 0.0f, d * std::cos(glm::radians(30.0f))},
       false,
       400.0f / 180.0f * 30.0f,
       0.75f,
       1.0f},
      {"Far", {0.0f, 0.0f, 80.0f}, false, 0.0f, 0.5f, 1.0f},
      {"Side", {10.0f, 0.0f, 0.0f}, false, 0.0f, 1.0f, 0.0f},
      {"North", {0.0f, 0.0f, 1.0f}, true, 0.0f, 0.5f, 1.0f},
  };
  auto& markerTemplate = engine_.resources().addTemplate("Hud/Marker", "Marker");
  auto& marker = markerTemplate.addComponent<CompassMarker>();
  marker.canvasGroup = engine::Handle<FadeGroup>(&markerTemplate.addComponent<FadeGroup>());
  auto& directionTemplate = engine_.resources().addTemplate("Hud/DirectionMarker", "DirectionMarker");
  auto& directionMarker = directionTemplate.addComponent<CompassMarker>();
  directionMarker.isDirection = true;
  directionMarker.canvasGroup = engine::Handle<FadeGroup>(&directionTemplate.addComponent<FadeGroup>());

  load("CompassRange", [&](engine::Scene& s) {
    scenes::kit::templatePlayer(s, engine::Vec3(0.0f));
    auto& strip = s.createObject("Strip");
    auto& rect = strip.addComponent<engine::UiRect>();
    rect.size = {400.0f, 100.0f};
    strip.addComponent<Compass>().compasRect = engine::Handle<engine::UiRect>(&rect);
    for (const CompassCase& c : cases) {
      auto& element = s.createObject(c.name);
      element.setPosition(c.position);
      element.addComponent<CompassElement>().compassMarkerPrefab =
          c.direction ? directionTemplate.handle() : markerTemplate.handle();
    }
  });
  frames(1);
  const auto markers = scene().findComponents<CompassMarker>();
  // Markers are matched to cases by index, so they have to come back in the order the elements
  // were created. A different count must stop the test before it reads past the table.
  ASSERT_EQ(markers.size(), std::size(cases));
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const CompassCase& c = cases[i];
    const engine::SceneObject& m = markers[i]->object();
    EXPECT_NEAR(markers[i]->canvasGroup->alpha, c.alpha, 1e-6f) << c.name;
    // An invisible marker has no meaningful place on the strip, so just its opacity is compared.
    if (c.alpha == 0.0f) continue;
    EXPECT_NEAR(m.localPosition().x, c.x, 1e-3f) << c.name;
    // The player settles onto nothing while the frame runs: its height moves the marker a little.
    EXPECT_NEAR(m.localPosition().y, -50.0f, 0.05f) << c.name;
    EXPECT_NEAR(m.localScale().x, c.scale, 1e-5f) << c.name;
  }
}

TEST_F(HudWidgetsTest, FrameCountersRoundHalvesToEven) {
  // The pair 60.5 and 61.5 shows the rule: both go to an even neighbour, 60 and 62, where rounding
  // halves up would give 61 for the first.
  for (const auto& [value, expected] : {std::pair{59.0f, 59}, {60.5f, 60}, {61.5f, 62}, {60.4f, 60}}) {
    EXPECT_EQ(roundHalfToEven(value), expected) << value;
  }
}

TEST_F(HudWidgetsTest, FrameCounterTextsDifferInSuffixAndPeriod) {
  load("Counters", [](engine::Scene& s) {
    auto& fps = s.createObject("Fps");
    fps.addComponent<FPSDisplay>().FpsText =
        engine::Handle<engine::TextLabel>(&fps.addComponent<engine::TextLabel>());
    auto& counter = s.createObject("Counter");
    counter.addComponent<FramerateCounter>().uiText =
        engine::Handle<engine::TextLabel>(&counter.addComponent<engine::TextLabel>());
  });
  // Half a second has passed, enough for the plain counter to write its first value but not for
  // the display with the suffix, which needs the full second reached after the next 32 frames.
  frames(32);
  EXPECT_EQ(object("Counter").getComponent<engine::TextLabel>()->text, "64");
  EXPECT_EQ(object("Fps").getComponent<engine::TextLabel>()->text, "");
  frames(32);
  EXPECT_EQ(object("Fps").getComponent<engine::TextLabel>()->text, "64 fps");
  // Sixteen frames of 1/32 s make another half second, so the counter refreshes and must show the
  // new rate of 32 without a trace of the faster frames before.
  frames(16, 1.0f / 32.0f);
  EXPECT_EQ(object("Counter").getComponent<engine::TextLabel>()->text, "32");
}

}  // namespace
}  // namespace game::testing
