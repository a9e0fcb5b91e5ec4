// What the gate worlds show on the screen at once stands clear of each other, on every window shape the
// README names, in the real scenes: the planet list, the wave counter and the objectives banner down the
// left, the controls in the bottom corners, the options panel's close buttons under the HUD's icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/autodial/planet_list.h"
#include "game/gate/gate_names.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

namespace names = gate_names;

// The window shapes of the README: its default, its smallest (the 4:3 of 800 x 600 too) and its largest.
const std::vector<engine::Vec2> kShapes = {{1280.0f, 720.0f}, {800.0f, 600.0f}, {320.0f, 240.0f}};

const std::vector<std::string_view> kGateWorlds = {scenes::kHomeWorld, scenes::kForest,  scenes::kLava,
                                                   scenes::kSnow,      scenes::kCave,    scenes::kDesert,
                                                   scenes::kHunt,      scenes::kHomeBase};

class ScreenLayoutTest : public testing::HomeWorldFixture {
 protected:
  // A visit with every world found, so that the whole planet list shows, on a window of `shape`.
  void visit(std::string_view world, engine::Vec2 shape) {
    testing::resetClassWideState();
    store().setString(keys::kAsReset, "Vrai");
    store().setString(keys::kAlreadyTutorialShow, "True");
    store().setString(keys::kFirstTime, "False");  // the home base's intro seen: its options open
    for (std::string_view key : {keys::kPlanetLave, keys::kPlanetSnow, keys::kPlanetCave, keys::kPlanetDesert,
                                 keys::kPlanetHunt, keys::kPlanetEarth})
      store().setString(key, "true");
    engine::scriptedInput(engine_)->resizeScreen(shape);
    engine_.loadScene(std::string(world));
    frames(2);
    where_ = std::string(world) + " at " + std::to_string(static_cast<int>(shape.x)) + "x" +
             std::to_string(static_cast<int>(shape.y));
  }
  engine::Rect rectOf(std::string_view name) {
    return object(std::string(name)).getComponent<engine::UiRect>()->screenRect();
  }
  bool onScreen(std::string_view name) {
    const engine::Rect r = rectOf(name);
    const engine::Vec2 screen = engine::screenSize(engine_);
    return object(std::string(name)).activeInHierarchy() && r.max.x > 0.0f && r.max.y > 0.0f &&
           r.min.x < screen.x && r.min.y < screen.y;
  }
  void expectApart(std::string_view a, std::string_view b) {
    ASSERT_TRUE(onScreen(a)) << a << " in " << where_;
    ASSERT_TRUE(onScreen(b)) << b << " in " << where_;
    EXPECT_FALSE(rectOf(a).overlaps(rectOf(b))) << a << " over " << b << " in " << where_;
  }

  std::string where_;
};

TEST_F(ScreenLayoutTest, ThePlanetListStandsClearOfTheControlsAndOfItself) {
  for (std::string_view world : kGateWorlds) {
    for (engine::Vec2 shape : kShapes) {
      visit(world, shape);
      for (std::size_t d = 0; d < kPlanetButtons.size(); ++d) {
        const std::string_view button = kPlanetButtons[d].name;
        for (const char* control : {"Fixed Joystick", "JumpButton", "FireButton"})
          expectApart(button, control);
        for (std::size_t e = d + 1; e < kPlanetButtons.size(); ++e)
          expectApart(button, kPlanetButtons[e].name);
      }
    }
  }
}

// The mission's start shows its objective in the banner while the wave counter comes up under it.
TEST_F(ScreenLayoutTest, TheWaveCounterStandsBetweenTheObjectivesBannerAndThePlanetList) {
  for (engine::Vec2 shape : kShapes) {
    visit(scenes::kHomeWorld, shape);
    gate().story.Story1Step = 1;
    object(std::string(names::kObjectifTitle)).getComponent<engine::TextLabel>()->text = "Objectif";
    object(std::string(names::kObjectifText)).getComponent<engine::TextLabel>()->text = "Kill All Ennemies";
    frames(2);
    expectApart("WaveButton", names::kObjectifBanner);
    for (const auto& button : kPlanetButtons) expectApart("WaveButton", button.name);
  }
}

// Opened, the options panel of either gate style keeps its close button clear of the module icons and
// the options button, which its top edge reaches.
TEST_F(ScreenLayoutTest, TheOptionsPanelsCloseButtonStandsClearOfTheHudIcons) {
  for (std::string_view world : kGateWorlds) {
    for (engine::Vec2 shape : kShapes) {
      for (const auto& [style, close] :
           {std::pair{flags::kGateOrvel, names::kQuit}, std::pair{flags::kGateTessan, names::kQuit2}}) {
        store().setString(keys::kGateInPlace, std::string(style));
        visit(world, shape);
        click(std::string(names::kOptionsButton));
        frames(2);
        for (std::string_view hud :
             {std::string_view("Vexcore1"), std::string_view("Vexcore2"), names::kOptionsButton})
          expectApart(close, hud);
      }
    }
  }
}

}  // namespace
}  // namespace game
