/*
 * Checks variables that either keep their own value or fetch it by calling a registered operation
 * on a target component. A test fills in a variable, calls InitializeLinkDelegate to look the
 * operation up by name and argument type, and then reads it. When the link cannot supply the
 * requested kind, the kept value is returned and a line is logged. The operations sit in one
 * shared registry, while targets belong to the scene built for each test.
 */
#include "game/space/framework/modules/linkable_variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

enum class Gear { Low = 0, High = 1 };

// Its methods cover the cases a link can meet: an int argument, none at all, an enumeration
// argument, and no return value.
class Gauge : public engine::ComponentOf<Gauge> {
 public:
  float factor = 1.5f;
  float Scaled(int n) const { return factor * static_cast<float>(n); }
  int Count() const { return 7; }
  std::string GearName(Gear g) const { return g == Gear::High ? "high" : "low"; }
  void Reset() const {}
};

void registerGauge() {
  // The registry is a single instance that outlives each test, so the static initialiser makes
  // sure the operations are added once, although the fixture is constructed for every test.
  static const bool registered = [] {
    LinkOperations& ops = LinkOperations::instance();
    ops.add("Scaled", std::string(link_types::kInt), &Gauge::Scaled);
    ops.add("Count", &Gauge::Count);
    // The enumeration is made known before the operation that names it as its parameter type.
    ops.addEnumeration("Gear");
    ops.add("GearName", "Gear", &Gauge::GearName);
    ops.add("Reset", &Gauge::Reset);
    return true;
  }();
  (void)registered;
}

class LinkableVariableTest : public testing::SpaceFixture {
 protected:
  LinkableVariableTest() {
    registerGauge();
    build([](engine::Scene& s) { s.createObject("Gauge").addComponent<Gauge>(); });
  }
  // Only describes the link; nothing is resolved until InitializeLinkDelegate runs, so tests can
  // still change the result first.
  LinkableVariable linked(const std::string& key, LinkableVariableType type, const std::string& operation,
                          std::string argType = {}) {
    LinkableVariable v;
    v.key = key;
    v.variableType = type;
    v.isLinkedVariable = true;
    v.targetComponent = engine::Handle<engine::Component>(&component<Gauge>("Gauge"));
    v.methodInfoName = operation;
    // The count is taken from `argType` before the next line moves the string away.
    v.numArgs = argType.empty() ? 0 : 1;
    v.arg0Type = std::move(argType);
    return v;
  }
  static std::string noFunction(const std::string& key) {
    return "Linkable variable with key " + key +
           " is set as a Linked Variable but has no function assigned. Assign a function to this linked "
           "variable in "
           "the inspector.";
  }
};

TEST_F(LinkableVariableTest, AKeptValueReadsAsTextForEveryKind) {
  struct Row {
    LinkableVariableType type;
    std::function<void(LinkableVariable&)> set;
    std::string text;
  };
  // Numbers print without trailing zeros, so 1.0 becomes "1" inside the vector. An Object variable
  // reads as empty text even when a string has been set on it.
  const std::vector<Row> rows = {
      {LinkableVariableType::Bool, [](LinkableVariable& v) { v.SetBoolValue(true); }, "True"},
      {LinkableVariableType::Bool, [](LinkableVariable&) {}, "False"},
      {LinkableVariableType::Int, [](LinkableVariable& v) { v.SetIntValue(-42); }, "-42"},
      {LinkableVariableType::Float, [](LinkableVariable& v) { v.SetFloatValue(1.5f); }, "1.5"},
      {LinkableVariableType::Vector3,
       [](LinkableVariable& v) {
         v.SetVector3Value({1.0f, 2.5f, -3.0f});
       },
       "(1, 2.5, -3)"},
      {LinkableVariableType::String, [](LinkableVariable& v) { v.SetStringValue("Shields"); }, "Shields"},
      {LinkableVariableType::Object, [](LinkableVariable& v) { v.SetStringValue("ignored"); }, ""},
  };
  for (const Row& row : rows) {
    LinkableVariable v;
    v.variableType = row.type;
    // An unlinked variable needs no operation, so this call must leave the log empty, which is
    // checked after the loop.
    v.InitializeLinkDelegate(engine_.log());
    row.set(v);
    EXPECT_EQ(v.StringValue(), row.text);
  }
  EXPECT_TRUE(logLines_.empty());
}

TEST_F(LinkableVariableTest, ALinkedFloatCallsItsOperationWithTheKeptArgumentOnEveryRead) {
  LinkableVariable v = linked("damage", LinkableVariableType::Float, "Scaled", std::string(link_types::kInt));
  // Scaled gives 1.5 * 3 = 4.5, and after the factor changes to 2.0 it gives 6, so the result is
  // fetched at each read and not stored.
  v.arg0IntValue = 3;
  v.InitializeLinkDelegate(engine_.log());
  EXPECT_FLOAT_EQ(v.FloatValue(), 4.5f);
  component<Gauge>("Gauge").factor = 2.0f;
  EXPECT_FLOAT_EQ(v.FloatValue(), 6.0f);
  v.SetFloatValue(9.0f);
  EXPECT_FLOAT_EQ(v.FloatValue(), 6.0f) << "a linked variable ignores writes";
  // The write was dropped, not just hidden behind the link: the variable's own field still has its
  // starting value.
  EXPECT_EQ(v.floatValue, 0.0f);
  EXPECT_EQ(v.StringValue(), "6");
}

TEST_F(LinkableVariableTest, AnEnumerationArgumentIsPassedByItsNumber) {
  LinkableVariable v = linked("gear", LinkableVariableType::String, "GearName", "Gear");
  // The argument travels as the int 1 and arrives in GearName as Gear::High.
  v.arg0IntValue = static_cast<int>(Gear::High);
  v.InitializeLinkDelegate(engine_.log());
  EXPECT_EQ(v.StringValue(), "high");
}

TEST_F(LinkableVariableTest, ALinkThatFindsNoOperationLogsItsKey) {
  struct Row {
    const char* why;
    LinkableVariable variable;
  };
  LinkableVariable untargeted = linked("orphan", LinkableVariableType::Int, "Count");
  // The name and arguments are right here, so the missing target is the only reason for the link
  // to fail.
  untargeted.targetComponent.reset();
  const std::vector<Row> rows = {
      {"no such name", linked("speed", LinkableVariableType::Float, "Speed")},
      {"other parameters",
       linked("count", LinkableVariableType::Int, "Count", std::string(link_types::kInt))},
      {"an unknown parameter type", linked("scaled", LinkableVariableType::Float, "Scaled", "Quaternion")},
      {"no target", untargeted},
  };
  // Taken by copy, because initialising changes the variable and the rows are const. Log lines add
  // up over the loop, so each row needs its own key for the count of 1 to hold.
  for (Row row : rows) {
    row.variable.InitializeLinkDelegate(engine_.log());
    EXPECT_EQ(logCount(noFunction(row.variable.key)), 1) << row.why;
  }
}

TEST_F(LinkableVariableTest, ReadingAKindTheLinkCannotGiveReturnsTheKeptValueAndSaysSoOnce) {
  LinkableVariable unresolved = linked("speed", LinkableVariableType::Float, "Speed");
  unresolved.floatValue = 12.0f;
  unresolved.InitializeLinkDelegate(engine_.log());
  // Count returns an int while the variable is declared as Bool, so a bool read falls back on the
  // kept `true`.
  LinkableVariable wrongKind = linked("count", LinkableVariableType::Bool, "Count");
  wrongKind.boolValue = true;
  wrongKind.InitializeLinkDelegate(engine_.log());
  LinkableVariable nothingReturned = linked("reset", LinkableVariableType::Int, "Reset");
  nothingReturned.InitializeLinkDelegate(engine_.log());
  // Initialising the unresolved link has already logged its missing function; clearing leaves only
  // what the reads add.
  logLines_.clear();

  // Nine reads produce three lines: each variable reports its mismatch on the first read and then
  // returns its kept value silently.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(unresolved.FloatValue(), 12.0f);
    EXPECT_TRUE(wrongKind.BoolValue());
    EXPECT_EQ(nothingReturned.IntValue(), 0);
  }
  EXPECT_EQ(wrongKind.IntValue(), 7) << "the kind its operation returns still reads";
  EXPECT_EQ(logLines_,
            (std::vector<std::string>{
                "Linkable variable with key speed has no float link to read; its own value is used.",
                "Linkable variable with key count has no bool link to read; its own value is used.",
                "Linkable variable with key reset has no int link to read; its own value is used.",
            }));
}

}  // namespace
}  // namespace game::zeltra
