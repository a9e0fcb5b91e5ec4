/*
 * Pins down the order in which the engine runs a component's steps, from creation to destruction.
 * Tracing components append labelled entries to one vector owned by the test, so entries of
 * several objects interleave just as the calls did. A test builds a scene through a function
 * passed to load, runs frames of a chosen length and compares the whole sequence. Many use a
 * single frame of 1/128 s, shorter than the 0.02 s fixed step, to keep physics entries out. Later
 * tests cover scene changes, kept objects, background loads and the fixed step count.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Records every step it receives as "<label>.<step>".
class Tracer : public ComponentOf<Tracer> {
 public:
  // The trace is borrowed, not owned: it has to stay alive for as long as the component can still
  // receive a step, onDestroy included.
  Tracer(Trace* trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onPhysicsStep() override { note("physics"); }
  void onFrame() override {
    note("frame");
    // The hook is optional, and calling an empty std::function throws, hence the test. It runs
    // after the entry is noted, so whatever it causes shows up behind "frame".
    if (onFrameHook) onFrameHook(*this);
  }
  void onLateFrame() override { note("late"); }
  void onDestroy() override { note("destroy"); }
  std::function<void(Tracer&)> onFrameHook;

 private:
  void note(const char* step) { trace_->push_back(label_ + "." + step); }
  Trace* trace_;
  std::string label_;
};

// Declares no frame step of its own: its base's runs.
class QuietTracer : public ComponentOf<QuietTracer, Tracer> {
 public:
  using ComponentOf<QuietTracer, Tracer>::ComponentOf;
  // Replaces the inherited step with an empty one, so this class leaves no "start" entry while its
  // other steps still trace.
  void onStart() override {}
};

class LifecycleTest : public testing::EngineFixture {
 protected:
  Trace trace_;
};

// Each step is walked only over the components whose class declares it; a class that declares it
// through a base, or derives without ComponentOf, still gets it, in scene order among the others.
class FrameOnly : public ComponentOf<FrameOnly> {
 public:
  explicit FrameOnly(Trace* trace) : trace_(trace) {}
  void onFrame() override { trace_->push_back("frameOnly.frame"); }
  Trace* trace_;
};
class LateFromOutside : public FrameOnly {  // no ComponentOf of its own
 public:
  using FrameOnly::FrameOnly;
  void onLateFrame() override { trace_->push_back("outside.late"); }
};
class Silent : public ComponentOf<Silent> {};

TEST_F(LifecycleTest, StepsReachExactlyTheClassesThatDeclareThem) {
  load("Declared", [this](Scene& s) {
    s.createObject("Silent").addComponent<Silent>();
    s.createObject("FrameOnly").addComponent<FrameOnly>(&trace_);
    s.createObject("Quiet").addComponent<QuietTracer>(&trace_, "quiet");
    s.createObject("Outside").addComponent<LateFromOutside>(&trace_);
  });
  // Drops the entries made during loading, so that the comparison covers one frame only.
  trace_.clear();
  frames(1, 1.0f / 32.0f);
  // "frameOnly.frame" appears twice because LateFromOutside inherits onFrame and writes the same
  // text; the second entry is its own. Only QuietTracer has a physics step, and FrameOnly has no
  // late one.
  EXPECT_EQ(trace_, (Trace{"quiet.physics", "frameOnly.frame", "quiet.frame", "frameOnly.frame", "quiet.late",
                           "outside.late"}));
  EXPECT_FALSE(Silent().declaredSteps().frame);
  EXPECT_TRUE(QuietTracer(&trace_, "q").declaredSteps().lateFrame) << "through its base";
}

TEST_F(LifecycleTest, LoadRunsCreationThenStartInSceneOrderThenFramePhases) {
  load("Trace", [this](Scene& s) {
    SceneObject& a = s.createObject("A");
    a.addComponent<Tracer>(&trace_, "a");
    s.createObject("A1", &a).addComponent<Tracer>(&trace_, "a1");
    s.createObject("B").addComponent<QuietTracer>(&trace_, "b");
  });
  // Each object's create and enable come as a pair, parent before child, and no start runs until
  // all pairs are done. A start step may therefore count on every component of the loaded scene
  // having been created. There is no "b.start", since QuietTracer overrides it with nothing.
  EXPECT_EQ(trace_, (Trace{"a.create", "a.enable", "a1.create", "a1.enable", "b.create", "b.enable",
                           "a.start", "a1.start"}));
  trace_.clear();
  // 1/32 s holds one fixed step of 0.02 s (with 0.0112 s left over).
  frames(1, 1.0f / 32.0f);
  // Phases run one after another over the whole scene: every physics step, then every frame step,
  // then every late step, each in scene order.
  EXPECT_EQ(trace_, (Trace{"a.physics", "a1.physics", "b.physics", "a.frame", "a1.frame", "b.frame", "a.late",
                           "a1.late", "b.late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringPlayIsCreatedAtOnceAndStartsBeforeItsFirstFrame) {
  Scene& scene = load("Add", [](Scene& s) { s.createObject("Host"); });
  SceneObject& host = *scene.findObject("Host");
  host.addComponent<Tracer>(&trace_, "late");
  // Creation and enabling happen inside addComponent, while the start waits for the next frame.
  EXPECT_EQ(trace_, (Trace{"late.create", "late.enable"}));
  frames(1, 1.0f / 128.0f);  // no fixed step in so short a frame
  EXPECT_EQ(trace_, (Trace{"late.create", "late.enable", "late.start", "late.frame", "late.late"}));
}

// Calls `hook` from its start step, after the tracer's own.
class StartHook : public ComponentOf<StartHook, Tracer> {
 public:
  using ComponentOf<StartHook, Tracer>::ComponentOf;
  void onStart() override {
    Tracer::onStart();
    if (hook) hook();
  }
  std::function<void()> hook;
};

// Starts waiting at once run in scene order, not in the order they were queued; one that a start step
// queues further on starts in the same walk, one it queues behind waits for the next.
TEST_F(LifecycleTest, WaitingStartsRunInSceneOrderWhereverTheyWereQueued) {
  Scene& scene = load("Starts", [](Scene& s) {
    s.createObject("First");
    s.createObject("Second");
    s.createObject("Third");
  });
  SceneObject& first = *scene.findObject("First");
  SceneObject& second = *scene.findObject("Second");
  SceneObject& third = *scene.findObject("Third");
  // Scene order here is p, q, t on First, then r on Second, then s on Third. The hooks can be set
  // after addComponent because no start runs before the frame below.
  auto& p = first.addComponent<StartHook>(&trace_, "p");
  auto& r = second.addComponent<StartHook>(&trace_, "r");
  first.addComponent<Tracer>(&trace_, "q");  // queued after r, before it in scene order
  auto& s = third.addComponent<Tracer>(&trace_, "s");
  auto& t = first.addComponent<Tracer>(&trace_, "t");
  // Disabled before their first frame, s and t are not waiting to start until a hook enables them.
  s.setEnabled(false);
  t.setEnabled(false);
  p.hook = [&] { s.setEnabled(true); };  // further on
  r.hook = [&] { t.setEnabled(true); };  // behind
  trace_.clear();
  frames(1, 1.0f / 128.0f);
  Trace starts;
  for (const std::string& step : trace_) {
    // Enabling from the hooks and the frame itself add other entries; only the order of starts
    // matters here.
    if (step.ends_with(".start")) starts.push_back(step);
  }
  // The walk starts p, which enables s further on, then q, r and s. By the time r enables t, the
  // walk has passed First, so t comes last, in a further walk that still belongs to the same
  // frame.
  EXPECT_EQ(starts, (Trace{"p.start", "q.start", "r.start", "s.start", "t.start"}));
}

TEST_F(LifecycleTest, AddedDuringFrameStepsWaitsForTheNextFrame) {
  Scene& scene = load("Spawn", [this](Scene& s) {
    s.createObject("Spawner").addComponent<Tracer>(&trace_, "spawner").onFrameHook = [this](Tracer& self) {
      // The child count check makes this happen in the first frame only; otherwise each frame
      // would add another child.
      if (self.object().childCount() == 0)
        self.scene().createObject("Child", &self.object()).addComponent<Tracer>(&trace_, "child");
    };
  });
  (void)scene;
  trace_.clear();
  frames(1, 1.0f / 128.0f);
  // The child is created and enabled in the middle of the spawner's step, yet gets neither a frame
  // nor a late step in this frame.
  EXPECT_EQ(trace_, (Trace{"spawner.frame", "child.create", "child.enable", "spawner.late"}));
  trace_.clear();
  frames(1, 1.0f / 128.0f);
  EXPECT_EQ(trace_, (Trace{"child.start", "spawner.frame", "child.frame", "spawner.late", "child.late"}));
}

TEST_F(LifecycleTest, InactiveAtLoadGetsCreationAndStartWhenFirstActivated) {
  Scene& scene = load("Inactive", [this](Scene& s) {
    SceneObject& o = s.createObject("Sleeper");
    o.addComponent<Tracer>(&trace_, "s");
    o.setActive(false);
  });
  EXPECT_TRUE(trace_.empty());
  SceneObject* sleeper = scene.find("Sleeper").get();
  EXPECT_EQ(sleeper, nullptr) << "an inactive object is not found";
  // Lookups by name skip inactive objects, so the object is reached through the list of roots
  // instead.
  SceneObject& o = *scene.roots().front();
  o.setActive(true);
  o.setActive(true);  // the same state again does nothing
  EXPECT_EQ(trace_, (Trace{"s.create", "s.enable"}));
  o.setActive(false);
  o.setActive(true);
  frames(1, 1.0f / 128.0f);
  // Switching off and on again before the first frame repeats disable and enable, but creation is
  // not repeated and start still runs just once.
  EXPECT_EQ(trace_, (Trace{"s.create", "s.enable", "s.disable", "s.enable", "s.start", "s.frame", "s.late"}));
}

TEST_F(LifecycleTest, DisabledComponentRunsNoStepsAndStartsWhenEnabled) {
  Scene& scene = load("Disabled", [this](Scene& s) {
    s.createObject("O").addComponent<Tracer>(&trace_, "d").setEnabled(false);
  });
  // Unlike a component on an inactive object, a disabled one on an active object is created at
  // load; only enabling and start are held back.
  EXPECT_EQ(trace_, (Trace{"d.create"}));
  auto* tracer = scene.findObject("O")->getComponent<Tracer>();
  frames(1, 1.0f / 128.0f);
  tracer->setEnabled(true);
  tracer->setEnabled(true);
  frames(1, 1.0f / 128.0f);
  EXPECT_EQ(trace_, (Trace{"d.create", "d.enable", "d.start", "d.frame", "d.late"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  Handle<SceneObject> victim;
  Scene& scene = load("Destroy", [&](Scene& s) {
    s.createObject("Killer").addComponent<Tracer>(&trace_, "killer").onFrameHook = [](Tracer& self) {
      if (SceneObject* v = self.scene().findObject("Victim")) self.scene().destroy(*v);
    };
    SceneObject& v = s.createObject("Victim");
    v.addComponent<Tracer>(&trace_, "victim");
    s.createObject("VictimChild", &v).addComponent<Tracer>(&trace_, "child");
  });
  victim = scene.find("Victim");
  // A handle to the child's component, to show that destroying the parent also empties handles
  // further down its tree.
  Handle<Tracer> childTracer(scene.findObject("VictimChild")->getComponent<Tracer>());
  trace_.clear();
  frames(1, 1.0f / 128.0f);
  // The victim and its child still get their frame and late steps after destroy was called. At the
  // end of the frame the whole tree is disabled first and destroyed second, parent before child in
  // both passes.
  EXPECT_EQ(trace_,
            (Trace{"killer.frame", "victim.frame", "child.frame", "killer.late", "victim.late", "child.late",
                   "victim.disable", "child.disable", "victim.destroy", "child.destroy"}));
  EXPECT_FALSE(victim);
  EXPECT_FALSE(childTracer);
  EXPECT_FALSE(scene.find("VictimChild"));
}

TEST_F(LifecycleTest, SceneChangeEndsEveryComponentAndEmptiesHandles) {
  Scene& first =
      load("First", [this](Scene& s) { s.createObject("Old").addComponent<Tracer>(&trace_, "old"); });
  Handle<SceneObject> old = first.find("Old");
  Handle<Tracer> oldTracer(old->getComponent<Tracer>());
  engine_.scenes().add("Second",
                       [this](Scene& s) { s.createObject("New").addComponent<Tracer>(&trace_, "new"); });
  trace_.clear();
  engine_.frame(1.0f / 128.0f);
  ASSERT_TRUE(engine_.loadScene("Second"));
  EXPECT_EQ(engine_.activeScene()->name(), "Second") << "outside a frame the load is immediate";
  // The old scene is fully ended before the new one is created, and the new start steps run inside
  // loadScene, with no frame needed.
  EXPECT_EQ(trace_, (Trace{"old.frame", "old.late", "old.disable", "old.destroy", "new.create", "new.enable",
                           "new.start"}));
  EXPECT_FALSE(old);
  EXPECT_FALSE(oldTracer);
}

TEST_F(LifecycleTest, AKeptObjectMovesIntoEachLoadedSceneAliveWithItsRoutines) {
  int ticks = 0;
  load("First", [&](Scene& s) {
    SceneObject& keeper = s.createObject("Keeper");
    keeper.addComponent<Tracer>(&trace_, "kept");
    s.createObject("Child", &keeper);
    s.createObject("Old").addComponent<Tracer>(&trace_, "old");
  });
  SceneObject& child = *engine_.activeScene()->findObject("Child");
  engine_.keepAcrossLoads(child);  // a child keeps its whole tree
  Handle<Tracer> kept(engine_.activeScene()->findObject("Keeper")->getComponent<Tracer>());
  // The counter is passed as a parameter, not captured: a coroutine keeps its parameters in its
  // own frame, while captures live in the lambda object, a temporary that is gone before the
  // routine first resumes from its wait.
  kept->startRoutine([](int& n) -> Routine {
    for (;;) {
      co_await waitSeconds(0.25f);
      ++n;
    }
  }(ticks));
  frames(16);  // 0.25 s
  EXPECT_EQ(ticks, 1);
  engine_.scenes().add("Second",
                       [this](Scene& s) { s.createObject("New").addComponent<Tracer>(&trace_, "new"); });
  engine_.scenes().add("Third", [](Scene& s) { s.createObject("Keeper"); });
  trace_.clear();
  ASSERT_TRUE(engine_.loadScene("Second"));
  // No "kept" entry at all: moving to another scene neither disables nor recreates the component.
  EXPECT_EQ(trace_, (Trace{"old.disable", "old.destroy", "new.create", "new.enable", "new.start"}));
  ASSERT_TRUE(kept);
  EXPECT_EQ(&kept->scene(), engine_.activeScene());
  EXPECT_NE(engine_.activeScene()->findObject("Child"), nullptr);
  frames(16);
  EXPECT_EQ(ticks, 2) << "the routine kept its wait";

  ASSERT_TRUE(engine_.loadScene("Third"));
  ASSERT_TRUE(kept);
  EXPECT_NE(engine_.activeScene()->findObject("Keeper"), &kept->object())
      << "the scene's own object comes first";
  // A kept object can still be destroyed like any other. The frame below carries that out, and the
  // next load must not bring it back.
  engine_.activeScene()->destroy(kept->object());
  frames(1);
  trace_.clear();
  engine_.loadScene("Second");
  EXPECT_FALSE(kept);
  EXPECT_EQ(trace_, (Trace{"new.create", "new.enable", "new.start"}));
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  engine_.scenes().add("Next", [](Scene& s) { s.createObject("There"); });
  load("Here", [this](Scene& s) {
    s.createObject("Door").addComponent<Tracer>(&trace_, "door").onFrameHook = [](Tracer& self) {
      self.engine().loadScene("Next");
      // The request only takes effect once the frame is over, so the rest of this step still sees
      // the old scene.
      EXPECT_EQ(self.engine().activeScene()->name(), "Here");
    };
  });
  trace_.clear();
  frames(1, 1.0f / 128.0f);
  EXPECT_EQ(engine_.activeScene()->name(), "Next");
  // The late step still runs after the request; disable and destroy follow it.
  EXPECT_EQ(trace_, (Trace{"door.frame", "door.late", "door.disable", "door.destroy"}));
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndChangesNothing) {
  load("Stay", [](Scene& s) { s.createObject("X"); });
  EXPECT_FALSE(engine_.loadScene("Nowhere"));
  EXPECT_EQ(engine_.activeScene()->name(), "Stay");
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // logged.
  ASSERT_FALSE(logLines_.empty());
  EXPECT_NE(logLines_.back().find("Nowhere"), std::string::npos);
}

TEST_F(LifecycleTest, HeldBackgroundLoadDoesNotBlockALaterOrdinaryLoad) {
  engine_.scenes().add("Held", [](Scene& s) { s.createObject("H"); });
  engine_.scenes().add("Plain", [](Scene& s) { s.createObject("P"); });
  load("Start", [](Scene& s) { s.createObject("S"); });
  auto held = engine_.loadSceneAsync("Held");
  // While activation is held back, progress stops at 0.9 and the current scene stays active,
  // however many frames pass.
  held->allowActivation = false;
  frames(3);
  EXPECT_FLOAT_EQ(held->progress(), 0.9f);
  EXPECT_FALSE(held->done());
  EXPECT_EQ(engine_.activeScene()->name(), "Start");
  engine_.loadScene("Plain");
  EXPECT_EQ(engine_.activeScene()->name(), "Plain");
  // Extra frames give the held load a chance to take over late; it must not, as the ordinary load
  // cancelled it.
  frames(2);
  EXPECT_EQ(engine_.activeScene()->name(), "Plain");
  EXPECT_TRUE(held->cancelled());

  // With activation left at its default, the same scene loads within one frame, so the earlier
  // cancellation leaves nothing behind.
  auto allowed = engine_.loadSceneAsync("Held");
  frames(1);
  EXPECT_TRUE(allowed->done());
  EXPECT_FLOAT_EQ(allowed->progress(), 1.0f);
  EXPECT_EQ(engine_.activeScene()->name(), "Held");
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
  int steps = 0;
  struct Counter : ComponentOf<Counter> {
    explicit Counter(int* n) : count(n) {}
    void onPhysicsStep() override { ++*count; }
    int* count;
  };
  load("Physics", [&](Scene& s) { s.createObject("C").addComponent<Counter>(&steps); });
  frames(64);  // one second
  // 64 frames of 1/64 s make one second, and 1 / 0.02 = 50 steps.
  EXPECT_EQ(steps, 50);
  engine_.setTimeScale(0.0f);
  frames(10);
  EXPECT_EQ(steps, 50);
  engine_.setTimeScale(1.0f);
  engine_.frame(10.0f);  // clamped to a third of a second
  // A third of a second holds 0.3333 / 0.02 = 16.7 steps, so 16 whole ones are added: 50 + 16 =
  // 66. Without the clamp, ten seconds would add about 500.
  EXPECT_EQ(steps, 66);
}

}  // namespace
}  // namespace engine
