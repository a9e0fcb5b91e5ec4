/*
 * Plays presses, holds and taps against a single Triggerable and compares the complete timeline of
 * its start, stop and action notifications with an expected one. A fixture builds the object, lets
 * a callback configure it and then subscribes to its events, and each event is written down with
 * its frame number. Because whole traces are compared, a missing, extra, late or reordered
 * notification fails a test just as a wrong one does.
 */
#include "game/space/framework/weapons/triggerable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;
using Mode = Triggerable::TriggerMode;

// One triggerable whose notifications go to `trace_` as "what@frame", frames of 1/64 s counted from the
// load.
class TriggerableTest : public testing::SpaceFixture {
 protected:
  Triggerable& gun(const std::function<void(Triggerable&)>& setUp) {
    build([this, setUp](engine::Scene& s) {
      Triggerable& t = s.createObject("Gun").addComponent<Triggerable>();
      setUp(t);
      t.onStartTriggering.subscribe([this] { note("start"); });
      t.onStopTriggering.subscribe([this] { note("stop"); });
      t.onAction.subscribe([this] { note("action"); });
    });
    return component<Triggerable>("Gun");
  }
  void note(const char* what) {
    // Rounding gives a whole frame number, and subtracting the load time makes each scene built in
    // a loop count from 0 again.
    trace_.push_back(
        what + std::string("@") +
        std::to_string(std::lround((engine_.time().time - engine_.time().sceneLoadTime) * 64.0)));
  }

  Trace trace_;
};

TEST_F(TriggerableTest, EachModeTurnsAHeldInputIntoItsOwnTimeline) {
  struct Row {
    const char* name;
    std::function<void(Triggerable&)> setUp;
    int holdFrames;  // 0: a single TriggerOnce
    Trace expected;
  };
  // The interval of 0.15 s is 9.6 frames, so a wait ends on the 10th. Each wait is counted from
  // the action before it, hence 30 for the fourth shot and not 29, as 3 * 9.6 = 28.8 would give. A
  // repeating burst waits 10 frames after its third shot and then another 0.5 s, or 32 frames: 20
  // + 10 + 32 = 62.
  const std::vector<Row> rows = {
      {"automatic, 0.15 s for half a second: four shots, the first in the press",
       [](Triggerable&) {},
       32,
       {"action@0", "start@0", "action@10", "action@20", "action@30", "stop@32"}},
      {"single: one shot however long it is held",
       [](Triggerable& t) { t.triggerMode = Mode::Single; },
       32,
       {"action@0", "start@0", "stop@32"}},
      {"a burst from a tap still fires all three",
       [](Triggerable& t) { t.triggerMode = Mode::Burst; },
       0,
       {"action@0", "start@0", "stop@0", "action@10", "action@20"}},
      {"repeating bursts come 0.5 s after the last wait, and the one under way completes",
       [](Triggerable& t) {
         t.triggerMode = Mode::Burst;
         t.repeatBurst = true;
       },
       128,
       {"action@0", "start@0", "action@10", "action@20", "action@62", "action@72", "action@82", "action@124",
        "stop@128", "action@134", "action@144"}},
      {"on-off only says start and stop",
       [](Triggerable& t) { t.triggerMode = Mode::OnOff; },
       32,
       {"start@0", "stop@32"}},
      {"on-off from a tap", [](Triggerable& t) { t.triggerMode = Mode::OnOff; }, 0, {"start@0", "stop@0"}},
  };
  for (const Row& row : rows) {
    trace_.clear();
    Triggerable& t = gun(row.setUp);
    if (row.holdFrames == 0) {
      t.TriggerOnce();
    } else {
      t.StartTriggering();
      frames(row.holdFrames);
      t.StopTriggering();
    }
    // Long enough for a burst still under way and its waits to finish, so that the trace is
    // complete and the routine has ended.
    frames(200);
    EXPECT_EQ(trace_, row.expected) << row.name;
    EXPECT_FALSE(t.routineRunning) << row.name;
  }
}

TEST_F(TriggerableTest, APressBeforeTheLastWaitEndsIsIgnoredWholly) {
  Triggerable& t = gun([](Triggerable&) {});
  t.StartTriggering();
  frames(4);
  t.StopTriggering();
  frames(2);
  t.StartTriggering();  // the wait of the first shot runs until frame 10
  EXPECT_FALSE(t.triggering);
  // The ignored press is held across frame 10 and still fires nothing, yet its release is
  // notified, at frame 12.
  frames(6);
  t.StopTriggering();
  frames(2);
  t.StartTriggering();
  frames(1);
  t.StopTriggering();
  frames(20);
  EXPECT_EQ(trace_, (Trace{"action@0", "start@0", "stop@4", "stop@12", "action@14", "start@14", "stop@15"}));
}

TEST_F(TriggerableTest, SwitchingTheObjectOffEndsTheSeriesAndAnInactiveOneTakesNoStart) {
  Triggerable& t = gun([](Triggerable&) {});
  t.StartTriggering();
  frames(3);
  // Switching off ends the series without a stop notification: the trace below goes from start@0
  // straight to action@33.
  object("Gun").setActive(false);
  EXPECT_FALSE(t.triggering);
  EXPECT_FALSE(t.routineRunning);
  t.StartTriggering();
  frames(30);
  object("Gun").setActive(true);
  t.StartTriggering();
  EXPECT_EQ(trace_, (Trace{"action@0", "start@0", "action@33", "start@33"}));
}

}  // namespace
}  // namespace game::zeltra
