/*
 * Checks when an input component runs its update. On every frame it calls either its update hook
 * or its failure hook, depending on whether it is initialised and enabled and whether its
 * conditions hold. A counting subclass records the hooks and the fixture records the notifications
 * raised by the conditions, so a test can tell conditions that failed from conditions that were
 * not read at all.
 */
#include "game/space/framework/input/general_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

class CountingInput : public engine::ComponentOf<CountingInput, GeneralInput> {
 public:
  int updates = 0;
  int failures = 0;
  void InputUpdate() override { ++updates; }
  void OnInputUpdateFailed() override { ++failures; }
};

// The result is a comparison, not the value itself: the condition is met when `value` equals
// `reference`, so holds(false, false) is met and holds(false) is not.
Condition holds(bool value, bool reference = true) {
  Condition c;
  c.condition.variableType = LinkableVariableType::Bool;
  c.condition.boolValue = value;
  c.boolReferenceValue = reference;
  return c;
}

class GeneralInputTest : public testing::SpaceFixture {
 protected:
  // `setUp` runs while the scene is built, early enough to affect initialisation. The listeners
  // are attached afterwards, so only later frames are counted. Each call replaces the scene, so a
  // reference from an earlier call must not be used again.
  CountingInput& input(const std::function<void(CountingInput&)>& setUp) {
    build([setUp](engine::Scene& s) { setUp(s.createObject("Input").addComponent<CountingInput>()); });
    CountingInput& in = component<CountingInput>("Input");
    in.inputUpdateConditions.onConditionsMet.subscribe([this] { ++met_; });
    in.inputUpdateConditions.onConditionsFailed.subscribe([this] { ++failed_; });
    return in;
  }

  int met_ = 0;
  int failed_ = 0;
};

TEST_F(GeneralInputTest, ConditionsDecideWhetherTheInputRunsAndEachReadRaisesOneNotification) {
  using Type = BooleanConditionsEvaluationType;
  struct Row {
    const char* name;
    Type type;
    std::vector<Condition> conditions;
    bool runs;
  };
  // False against a true reference would fail a real comparison, so a pass can only come from the
  // unknown comparison kind.
  Condition anyEvaluation = holds(false);
  anyEvaluation.boolEvaluationType = static_cast<BoolEvaluationType>(3);
  const std::vector<Row> rows = {
      {"an empty And list holds", Type::And, {}, true},
      {"an empty Or list does not", Type::Or, {}, false},
      {"And with one false", Type::And, {holds(true), holds(false)}, false},
      {"Or with one true", Type::Or, {holds(false), holds(true)}, true},
      {"Or with none true", Type::Or, {holds(false), holds(false)}, false},
      {"a false value equal to a false reference", Type::And, {holds(false, false)}, true},
      {"an unknown comparison always holds", Type::And, {anyEvaluation}, true},
      {"an unknown evaluation never holds", static_cast<Type>(4), {holds(true)}, false},
  };
  for (const Row& row : rows) {
    // The counters belong to the fixture and are shared by all rows, so they start from zero for
    // each one.
    met_ = failed_ = 0;
    CountingInput& in = input([&row](CountingInput& i) {
      i.inputUpdateConditions.evaluationType = row.type;
      i.inputUpdateConditions.conditionsList = row.conditions;
    });
    frames(4);
    EXPECT_EQ(in.updates, row.runs ? 4 : 0) << row.name;
    EXPECT_EQ(in.failures, row.runs ? 0 : 4) << row.name;
    EXPECT_EQ(met_, row.runs ? 4 : 0) << row.name;
    EXPECT_EQ(failed_, row.runs ? 0 : 4) << row.name;
  }
}

TEST_F(GeneralInputTest, ADisabledOrUninitialisedInputFailsWithoutReadingItsConditions) {
  CountingInput& in = input([](CountingInput& i) { i.activateInputAtStart = false; });
  frames(2);
  EXPECT_FALSE(in.Initialized());
  EXPECT_EQ(in.failures, 2);
  // Reading the conditions would raise one of the two notifications, so a sum of 0 shows they were
  // skipped.
  EXPECT_EQ(met_ + failed_, 0);

  CountingInput& other = input([](CountingInput&) {});
  other.DisableInput();
  frames(2);
  EXPECT_EQ(other.failures, 2);
  EXPECT_EQ(met_ + failed_, 0);
  other.EnableInput();
  // One frame after enabling gives exactly one update and one notification, so the two disabled
  // frames are not made up for.
  frames(1);
  EXPECT_EQ(other.updates, 1);
  EXPECT_EQ(met_, 1);
}

}  // namespace
}  // namespace game::zeltra
