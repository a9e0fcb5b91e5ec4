/*
 * Steps a lamp panel through six simulated seconds and detects its updates through the panel's own
 * result field, checking both lamps after each one. The fixed random seed makes the draws
 * repeatable.
 */
#include "game/combat/template_fixture.h"
#include "game/props/world_props.h"

namespace game::testing {
namespace {

class ControlLightsTest : public TemplateFixture {};

TEST_F(ControlLightsTest, TwoLampsChangeTogetherEveryIntervalEachAtRandom) {
  load("ControlRoom", [](engine::Scene& s) {
    auto& panel = s.createObject("Panel").addComponent<ControlAnimateLights>();
    panel.interval = 0.5f;
    panel.startTime = 1.0f;
    for (const char* name : {"LampA", "LampB"}) {
      panel.controls.emplace_back(&s.createObject(name).addComponent<ButtonLamp>());
    }
  });
  engine_.random().seed(3u);
  auto& panel = *object("Panel").getComponent<ControlAnimateLights>();
  int runs = 0;
  bool sawDifferent = false;
  bool sawSame = false;
  for (int frame = 1; frame <= 64 * 6; ++frame) {
    const int before = panel.result;
    // A marker: if -1 survives the step, the panel did not update in this frame and its old value
    // is put back.
    panel.result = -1;
    frames(1);
    if (panel.result == -1) {
      panel.result = before;
      continue;
    }
    ++runs;
    const bool a = object("LampA").getComponent<ButtonLamp>()->on;
    const bool b = object("LampB").getComponent<ButtonLamp>()->on;
    (a == b ? sawSame : sawDifferent) = true;
    // LampB comes last in controls, so result still holds its draw.
    EXPECT_EQ(b, panel.result != 0);
  }
  // First after 1 s, then every half second up to 6 s.
  EXPECT_EQ(runs, 11);
  EXPECT_TRUE(sawSame);
  EXPECT_TRUE(sawDifferent);
}

}  // namespace
}  // namespace game::testing
