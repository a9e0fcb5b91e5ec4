#include "scenes/space/space_fighter_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/world_table.h"
#include "game/gate/gate_names.h"
#include "scenes/space/space_flight_fixture.h"
#include "scenes/space/space_flight_test.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The HUD of both scenes the fighter is flown in, with their controls menu open.
class FlownSceneHudTest : public testing::HomeWorldFixture,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    engine_.loadScene(GetParam());
    frames(2);
    engine::scriptedInput(engine_)->setKey(engine::Key::C, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::C, false);
    frames(1);
  }
  engine::Rect rectOf(const engine::SceneObject& o) { return o.getComponent<engine::UiRect>()->canvasRect(); }
  static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  }
};

// However many rows the scene's bindings make, every one of them, with its texts, lies within the panel,
// clear of the title, of the close button and of every other; and the panel lies on the screen.
TEST_P(FlownSceneHudTest, EveryRowLiesWithinThePanelClearOfTheOthersAndOfItsButton) {
  engine::SceneObject& panel = object("ControlsPanel");
  ASSERT_TRUE(panel.activeInHierarchy());
  const engine::Rect back = rectOf(panel);
  EXPECT_TRUE(inside(back, object("FlightHud").getComponent<engine::Canvas>()->contentRect()));
  const engine::Rect title = rectOf(object("ControlsTitle"));
  const engine::Rect close = rectOf(object("CloseControls"));
  EXPECT_TRUE(inside(title, back));
  EXPECT_TRUE(inside(close, back));
  std::vector<engine::Rect> taken;
  for (const auto& child : object("ControlsRows").children()) {
    const engine::Rect entry = rectOf(*child);
    EXPECT_TRUE(inside(entry, back)) << child->name();
    for (const auto& text : child->children()) {
      EXPECT_TRUE(inside(rectOf(*text), back)) << child->name() << " " << text->name();
    }
    EXPECT_FALSE(entry.overlaps(title)) << child->name();
    EXPECT_FALSE(entry.overlaps(close)) << child->name();
    for (const engine::Rect& other : taken) EXPECT_FALSE(entry.overlaps(other)) << child->name();
    taken.push_back(entry);
  }
  EXPECT_GT(taken.size(), 10u);
}

// Every binding field of the flight controls is listed, the throttle's axis beside its keys.
TEST_P(FlownSceneHudTest, TheFlightControlsListEveryBindingField) {
  const std::vector<std::string> entries = ::scenes::testing::controlsMenuEntries(object("ControlsRows"));
  const auto heading = std::find(entries.begin(), entries.end(), "FLIGHT CONTROLS");
  ASSERT_NE(heading, entries.end());
  ASSERT_GE(entries.end() - heading, 10);
  EXPECT_EQ(std::vector<std::string>(heading + 1, heading + 10),
            (std::vector<std::string>{"Pitch | Vertical Axis", "Yaw | Horizontal Axis", "Roll | Roll Axis",
                                      "Throttle Up | Z", "Throttle Down | X",
                                      "Move Forward/Backward | Vertical Axis",
                                      "Strafe Vertical | Strafe Vertical Axis",
                                      "Strafe Horizontal | Strafe Horizontal Axis", "Boost | Tab"}));
}

// The readouts at the upper left stand on a plate dark enough to hide the stars behind it, drawn under
// them: a star between two words read as a stray mark in the text.
TEST_P(FlownSceneHudTest, TheReadoutsStandOnAPlateThatHidesTheStars) {
  engine::SceneObject& plate = object("ReadoutPlate");
  EXPECT_GE(plate.getComponent<engine::Image>()->color.a, 0.95f);
  for (const char* name : {"FlightReadout", "WeaponReadout", "RangeReadout", "ShipHealthReadout"}) {
    engine::SceneObject* line = scene().findAny(name);
    if (line == nullptr) continue;  // the space level has no combat readout
    EXPECT_TRUE(inside(rectOf(*line), rectOf(plate))) << name;
    EXPECT_EQ(line->parent(), plate.parent()) << name;
    EXPECT_LT(plate.siblingIndex(), line->siblingIndex()) << name << " is drawn over the plate";
  }
  // The space level's objectives banner shows beside it, not under it.
  if (const engine::SceneObject* banner = scene().findAny(gate_names::kObjectifBanner)) {
    EXPECT_FALSE(plate.getComponent<engine::UiRect>()->screenRect().overlaps(
        banner->getComponent<engine::UiRect>()->screenRect()));
  }
}

INSTANTIATE_TEST_SUITE_P(BothFlownScenes, FlownSceneHudTest,
                         ::testing::Values(::scenes::kSpaceFlightTestScene, scenes::kSpace.data()));

}  // namespace
}  // namespace game
