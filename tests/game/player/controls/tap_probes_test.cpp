#include "game/player/controls/tap_probes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class TapProbesTest : public engine::testing::EngineFixture {
 protected:
  TapProbesTest()
      : input_(*[this] {
          engine::installInput(engine_);
          return engine::scriptedInput(engine_);
        }()) {}

  TapDetector& detector(float resetTimer) {
    load("Taps", [resetTimer](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Probe");
      auto& label = o.addComponent<engine::TextLabel>();
      auto& d = o.addComponent<TapDetector>();
      d.resetTimer = resetTimer;
      d.Text = engine::Handle<engine::TextLabel>(&label);
    });
    return *engine_.activeScene()->findObject("Probe")->getComponent<TapDetector>();
  }
  std::string label() {
    return engine_.activeScene()->findObject("Probe")->getComponent<engine::TextLabel>()->text;
  }
  // One press held for a frame, then released.
  void tap() {
    input_.pressPointer();
    frames(1);
    input_.releasePointer();
    frames(1);
  }
  long count(const std::string& line) { return std::count(logLines_.begin(), logLines_.end(), line); }

  engine::ScriptedInput& input_;
};

TEST_F(TapProbesTest, ThirdTapInTheWindowLeavesTheLabelOnDoubleTap) {
  TapDetector& d = detector(1.0f);
  tap();
  EXPECT_EQ(label(), TapDetector::kSingleTapText);
  EXPECT_TRUE(d.SingleTap);
  tap();
  EXPECT_EQ(label(), TapDetector::kDoubleTapText);
  EXPECT_FALSE(d.SingleTap);
  tap();
  EXPECT_TRUE(d.SingleTap);
  EXPECT_TRUE(d.DoubleTap);
  EXPECT_EQ(label(), TapDetector::kDoubleTapText);
}

TEST_F(TapProbesTest, HoldIsReportedOnlyOnceTheSingleTapHasTimedOut) {
  TapDetector& d = detector(0.25f);
  input_.pressPointer();
  frames(8);  // within the window the press still counts as a single tap
  EXPECT_FALSE(d.IsHoldingDown);
  frames(16);
  EXPECT_TRUE(d.IsHoldingDown);
  EXPECT_EQ(label(), TapDetector::kHoldingText);
  input_.releasePointer();
  frames(1);
  EXPECT_FALSE(d.IsHoldingDown);
}

TEST_F(TapProbesTest, EarlierPressesResetCanClearALaterCount) {
  TapDetector& d = detector(0.25f);  // 16 frames
  tap();                             // pressed in frame 1: its reset falls in frame 17
  frames(10);
  tap();  // frame 13, the second: a double tap
  ASSERT_TRUE(d.DoubleTap);
  tap();  // frame 15, the third: its own window runs to frame 31
  EXPECT_EQ(d.tapTimes, 1);
  frames(1);  // frame 17: the first press's reset clears it all the same
  EXPECT_EQ(d.tapTimes, 0);
}

TEST_F(TapProbesTest, PhysicsStepProbeSeesAPressOnceForEveryStepOfItsFrame) {
  const struct {
    float frameTime;
    long taps;
  } rows[] = {{1.0f / 64.0f, 0}, {1.0f / 32.0f, 1}, {3.0f / 64.0f, 2}};
  for (const auto& row : rows) {
    load("Steps", [](engine::Scene& s) { s.createObject("Probe").addComponent<NewBehaviourScript>(); });
    logLines_.clear();
    // After the load the step accumulator is empty: a 1/64 s frame runs no step, 3/64 s runs two.
    input_.pressPointer();
    engine_.frame(row.frameTime);
    input_.releasePointer();
    engine_.frame(row.frameTime);
    EXPECT_EQ(count("Tap"), row.taps) << row.frameTime;
    EXPECT_EQ(count("DoubleTap"), row.taps >= 2 ? 1 : 0) << row.frameTime;
  }
}

}  // namespace
}  // namespace game
