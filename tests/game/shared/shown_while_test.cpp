/*
 * Drives ShownWhile through real frames and reads back where its element stands. A banner with a
 * text label under it is shown while the label holds text, so each step sets the text, runs a
 * frame and compares both the flag and the position. A second scene leaves the condition unset.
 */
#include "game/shared/shown_while.h"

#include <gtest/gtest.h>

#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class ShownWhileTest : public engine::testing::EngineFixture {
 protected:
  void loadBanner() {
    load("Banners", [](engine::Scene& scene) {
      engine::SceneObject& banner = scene.createObject("Banner");
      banner.setLocalPosition({20.0f, -30.0f, 0.0f});
      banner.addComponent<engine::UiRect>();
      engine::SceneObject& title = scene.createObject("Title", &banner);
      title.addComponent<engine::TextLabel>();
      // The condition is set while the scene is being built, so it is in place before the first
      // frame the tests run.
      banner.addComponent<ShownWhile>().condition = ShownWhile::holdsText;
    });
  }
  engine::SceneObject& banner() { return *engine_.activeScene()->findObject("Banner"); }
  engine::TextLabel& title() {
    return *engine_.activeScene()->findAny("Title")->getComponent<engine::TextLabel>();
  }
};

// Out of use the element waits 2000 units from its place (and so takes no taps); each frame puts it
// back or away by what the frame left.
TEST_F(ShownWhileTest, AnElementComesAndGoesWithItsConditionAndKeepsItsPlace) {
  loadBanner();
  const engine::Vec3 home{20.0f, -30.0f, 0.0f};
  const struct {
    const char* text;
    // A single space counts as text. The steps go away and back twice, and the exact position
    // check would catch an offset that piled up from one trip to the next.
    bool shown;
  } steps[] = {{"", false}, {"Objectif", true}, {"", false}, {" ", true}, {"", false}};
  for (const auto& step : steps) {
    title().text = step.text;
    // The text is changed before the frame, and both checks come after it, so the element has to
    // react within that same frame.
    frames(1);
    EXPECT_EQ(banner().getComponent<ShownWhile>()->shown(), step.shown) << '"' << step.text << '"';
    EXPECT_EQ(banner().localPosition(), step.shown ? home : home + ShownWhile::kAway)
        << '"' << step.text << '"';
  }
}

TEST_F(ShownWhileTest, WithoutAConditionItStaysWhereTheSceneGaveIt) {
  load("Plain", [](engine::Scene& scene) {
    engine::SceneObject& o = scene.createObject("Banner");
    o.setLocalPosition({5.0f, 6.0f, 0.0f});
    o.addComponent<ShownWhile>();
  });
  frames(2);
  EXPECT_EQ(banner().localPosition(), engine::Vec3(5.0f, 6.0f, 0.0f));
}

}  // namespace
}  // namespace game
