#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/input/scripted_input.h"
#include "game/space/framework/hud/controls_menu.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/scene_catalog.h"
#include "scenes/space/space_flight_test.h"
#include "support/engine_fixture.h"

namespace scenes::testing {

// The controls menu's headings and rows under `rows` in their order, a row as "ACTION | INPUT".
inline std::vector<std::string> controlsMenuEntries(const engine::SceneObject& rows) {
  std::vector<std::string> entries;
  for (const auto& child : rows.children()) {
    if (auto* row = child->getComponent<game::zeltra::ControlsMenuItem>()) {
      entries.push_back(row->actionText->text() + " | " + row->inputText->text());
    } else if (auto* heading = child->getComponent<game::zeltra::ControlsMenuGroupItem>()) {
      entries.push_back(heading->groupLabelText->text());
    }
  }
  return entries;
}

// The flight test scene as the program reaches it: every scene registered, this one loaded by name (with
// the random source at `seed` first, when one is given), a quarter of a second flown.
class SpaceFlightFixture : public engine::testing::EngineFixture {
 protected:
  static constexpr float kStepFrame = 1.0f / 32.0f;

  explicit SpaceFlightFixture(std::optional<std::uint32_t> seed = std::nullopt) {
    app::installPlatform(engine_, app::Options{});
    game::registerGameScenes(engine_.scenes());
    if (seed) engine_.random().seed(*seed);
    EXPECT_TRUE(engine_.loadScene(kSpaceFlightTestScene));
    fly(0.25f);
  }
  engine::SceneObject& object(const std::string& name) { return *engine_.activeScene()->findAny(name); }
  template <class T>
  T& component(const std::string& name) {
    return *object(name).getComponent<T>();
  }
  std::string text(const std::string& name) { return component<game::zeltra::TamrikText>(name).text(); }
  void fly(float seconds) {
    const double until = engine_.time().time + seconds;
    while (engine_.time().time < until) engine_.frame(kStepFrame);
  }
  void hold(engine::Key key, float seconds) {
    engine::scriptedInput(engine_)->setKey(key, true);
    fly(seconds);
    engine::scriptedInput(engine_)->setKey(key, false);
    fly(kStepFrame);
  }
  void tap(engine::Key key) { hold(key, kStepFrame); }
};

}  // namespace scenes::testing
