#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Moves a counter, then uses an object that may be missing, then moves another.
class NeedsCenter : public ComponentOf<NeedsCenter> {
 public:
  void onCreate() override { center = scene().find("Center"); }
  void onFrame() override {
    ++before;
    center->setLocalPosition({1.0f, 2.0f, 3.0f});  // checked use: stops this step if missing
    ++after;
  }
  Handle<SceneObject> center;
  int before = 0;
  int after = 0;
};

class MissingReferenceTest : public testing::EngineFixture {};

TEST_F(MissingReferenceTest, StopsTheStepKeepsWhatItDidAndRunsAgainNextFrame) {
  Scene& scene = load("Missing", [](Scene& s) { s.createObject("Gate").addComponent<NeedsCenter>(); });
  auto* gate = scene.findObject("Gate")->getComponent<NeedsCenter>();
  frames(3);
  EXPECT_EQ(gate->before, 3);
  EXPECT_EQ(gate->after, 0);
  // Once, however many frames repeat it.
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_EQ(logLines_[0], "NeedsCenter on \"Gate\": missing object \"Center\"");
  engine_.shutdown();
  ASSERT_EQ(logLines_.size(), 2u);
  EXPECT_EQ(logLines_[1], "NeedsCenter on \"Gate\": missing object \"Center\" (repeated 2 more times)");
}

TEST_F(MissingReferenceTest, ObjectAddedLaterIsUsedOnceItExists) {
  Scene& scene = load("Later", [](Scene& s) { s.createObject("Gate").addComponent<NeedsCenter>(); });
  auto* gate = scene.findObject("Gate")->getComponent<NeedsCenter>();
  frames(1);
  scene.createObject("Center");
  gate->center = scene.find("Center");
  frames(1);
  EXPECT_EQ(gate->after, 1);
  EXPECT_EQ(scene.findObject("Center")->localPosition(), Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace engine
