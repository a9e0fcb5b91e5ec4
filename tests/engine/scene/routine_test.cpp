/*
 * Checks on which frame, and in which part of it, a waiting routine resumes, and what ends it.
 * Each test loads a scene whose component starts a coroutine from onStart, then advances the
 * engine and compares what the component wrote down. The components write through a raw pointer
 * into a vector the test owns, so that vector must live as long as frames are run on the scene.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Notes the frame on which each step of its routine runs.
class Waiter : public ComponentOf<Waiter> {
 public:
  Waiter(std::vector<std::int64_t>* stamps, float seconds) : frames_(stamps), seconds_(seconds) {}
  void onStart() override { startRoutine(run()); }
  Routine run() {
    // A full run leaves four stamps: one before each of the three waits and one after the last.
    for (int i = 0; i < 3; ++i) {
      frames_->push_back(time().frameCount);
      co_await waitSeconds(seconds_);
    }
    frames_->push_back(time().frameCount);
  }

 private:
  std::vector<std::int64_t>* frames_;
  float seconds_;
};

class RoutineTest : public testing::EngineFixture {
 protected:
  Scene& sceneWith(std::vector<std::int64_t>* stamps, float seconds) {
    // Captured by copy, since both are parameters of this call and a kept builder would outlive
    // references to them.
    return load("Routines", [=](Scene& s) { s.createObject("W").addComponent<Waiter>(stamps, seconds); });
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  std::vector<std::int64_t> stamps;
  sceneWith(&stamps, 1.0f);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0], 0);
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFirstFrameWithEnoughGameTime) {
  struct Row {
    float frameTime;
    float seconds;
    std::vector<std::int64_t> expected;
  };
  // Frames are counted from the first stamp: 0.5 s at 1/64 s a frame is 32 frames a wait, and both
  // frame times are exact in binary. Each wait counts from its own resume, with no credit for
  // overshoot: with credit, the 0.1 s row would give 0, 4, 7, 10.
  const Row rows[] = {
      {1.0f / 64.0f, 0.5f, {0, 32, 64, 96}},
      {1.0f / 32.0f, 0.1f, {0, 4, 8, 12}},  // 3 frames make 0.09375 s: not yet
      {1.0f / 64.0f, 0.0f, {0, 1, 2, 3}},   // never twice in one frame
  };
  for (const Row& row : rows) {
    std::vector<std::int64_t> stamps;
    sceneWith(&stamps, row.seconds);
    const std::int64_t base = engine_.time().frameCount;
    // The longest row needs 96 frames; the cap of 200 turns a wait that never ends into a failed
    // comparison instead of a hang.
    for (int i = 0; i < 200 && stamps.size() < 4; ++i) engine_.frame(row.frameTime);
    for (auto& f : stamps) f -= base;
    EXPECT_EQ(stamps, row.expected) << "frame " << row.frameTime << " wait " << row.seconds;
  }
}

TEST_F(RoutineTest, EndsWithItsComponentItsObjectsDeactivationAndTheScene) {
  std::vector<std::int64_t> stamps;
  Scene& scene = sceneWith(&stamps, 1.0f / 64.0f);
  stamps.clear();
  frames(2);
  EXPECT_EQ(stamps.size(), 2u);
  // Two frames used up two of the three waits, so a routine that lived on would still add a fourth
  // step's stamp.
  scene.findObject("W")->setActive(false);
  frames(3);
  EXPECT_EQ(stamps.size(), 2u) << "deactivation ends the routine";
  EXPECT_EQ(scene.routines().runningCount(), 0u);

  Scene& again = sceneWith(&stamps, 1.0f / 64.0f);
  stamps.clear();
  again.destroy(*again.findObject("W")->getComponent<Waiter>());
  frames(3);
  EXPECT_LE(stamps.size(), 1u) << "it may still run in the frame of the destroy, never after";
  EXPECT_EQ(again.routines().runningCount(), 0u);

  sceneWith(&stamps, 1.0f / 64.0f);
  stamps.clear();
  engine_.scenes().add("Elsewhere", [](Scene& s) { s.createObject("E"); });
  engine_.loadScene("Elsewhere");
  frames(3);
  EXPECT_TRUE(stamps.empty());
}

class Sequencer : public ComponentOf<Sequencer> {
 public:
  explicit Sequencer(std::vector<std::string>* out) : out_(out) {}
  void onStart() override {
    startRoutine(kinds());
    callLater("Ping", 0.25f, [this] { out_->push_back("ping@" + std::to_string(time().frameCount)); });
    callLater("Cancelled", 0.25f, [this] { out_->push_back("cancelled"); });
    cancelCalls("Cancelled");
  }
  void onFrame() override { out_->push_back("frame@" + std::to_string(time().frameCount)); }
  void onLateFrame() override { out_->push_back("late@" + std::to_string(time().frameCount)); }
  Routine kinds() {
    co_await nextFrame();
    out_->push_back("next@" + std::to_string(time().frameCount));
    co_await endOfFrame();
    out_->push_back("eof@" + std::to_string(time().frameCount));
    co_await nextPhysicsStep();
    out_->push_back("physics@" + std::to_string(time().frameCount) +
                    (time().inPhysicsStep ? " in step" : ""));
    // A routine that stops itself ends cleanly.
    stopAllRoutines();
    // Nothing may resume the routine from this wait, or "never" lands in the list.
    co_await nextFrame();
    out_->push_back("never");
  }

 private:
  std::vector<std::string>* out_;
};

TEST_F(RoutineTest, WaitKindsResumeInTheirPhaseAndDelayedCallsRunOnce) {
  std::vector<std::string> out;
  load("Kinds", [&](Scene& s) { s.createObject("S").addComponent<Sequencer>(&out); });
  // The ping is due after 0.25 s, which is 16 frames of 1/64 s; the 17th would show a call that
  // repeats.
  frames(17, 1.0f / 64.0f);
  // The order shows the phases: nextFrame resumes between onFrame and onLateFrame, endOfFrame
  // after onLateFrame, and nextPhysicsStep ahead of the next onFrame.
  const std::vector<std::string> expected = {
      "frame@1",           "next@1",  "late@1", "eof@1",
      "physics@2 in step", "frame@2", "late@2"};  // 2/64 s is the first frame past one 0.02 s step
  // Without this check, the iterator below could run past the end of a shorter list.
  ASSERT_GE(out.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + static_cast<long>(expected.size())),
            expected);
  EXPECT_EQ(std::count(out.begin(), out.end(), "ping@16"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "cancelled"), 0);
  EXPECT_EQ(std::count(out.begin(), out.end(), "never"), 0);
}

}  // namespace
}  // namespace engine
