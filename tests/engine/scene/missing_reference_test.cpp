#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Lookups that find nothing carry what they looked for, put into words only when reported: the text is
// the same whether the miss is the first or the thousandth of that name.
TEST_F(MissingReferenceTest, EveryMissNamesWhatWasLookedFor) {
  Scene& scene = load("Misses", [](Scene& s) { s.createObject("Here"); });
  struct Row {
    const char* what;
    std::function<std::string()> describe;
    const char* expected;
  };
  const std::vector<Row> rows = {
      {"by name", [&] { return scene.find("Center").describe(); }, "object \"Center\""},
      {"by tag", [&] { return scene.findWithTag("Enemy").describe(); }, "object tagged \"Enemy\""},
      {"a name with quotes and spaces", [&] { return scene.find("Odd \"name\" 2").describe(); },
       "object \"Odd \"name\" 2\""},
      {"a kind and a name", [] { return Handle<Component>::missing("component on", "Here").describe(); },
       "component on \"Here\""},
      {"a whole text", [] { return Handle<Component>::missing("rigid body of the player").describe(); },
       "rigid body of the player"},
      {"no label", [] { return Handle<SceneObject>().describe(); }, "object"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.describe(), row.expected);
    EXPECT_EQ(row.describe(), row.expected) << "asked again";
  }
  Handle<SceneObject> missing = scene.find("Center");
  const Handle<SceneObject> copy = missing;
  EXPECT_EQ(copy.describe(), "object \"Center\"");
  EXPECT_FALSE(scene.find("Here").describe().empty());
}

}  // namespace
}  // namespace engine
