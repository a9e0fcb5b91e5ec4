/*
 * Runs a BehaviourSelector over three recording behaviours to pin down its priority rule. The
 * fixture hands the ship's vehicle to the selector alone, which passes it on to the behaviours;
 * after that every frame asks them in list order until one accepts. The tests set who accepts, run
 * a frame, and read the chosen index, the ask counts and the started or stopped states.
 */
#include "game/space/framework/ai/behaviour_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/ai/ai_ship_fixture.h"

namespace game::zeltra {
namespace {

// A behaviour that takes the frame while `accepts` is set and counts the times it was asked.
class OfferedBehaviour : public engine::ComponentOf<OfferedBehaviour, AIVehicleBehaviour> {
 public:
  bool accepts = false;
  int asked = 0;
  bool BehaviourUpdate() override {
    // Counted before the base class has its say, so an ask that ends in a refusal still shows up
    // in the totals.
    ++asked;
    return AIVehicleBehaviour::BehaviourUpdate() && accepts;
  }
};

class BehaviourSelectorTest : public testing::AIShipFixture {
 protected:
  // "First", "Second" and "Third" in that priority, each on its own object.
  void pilot(const testing::ShipParts& parts = {}, bool secondRunsItself = false) {
    buildShip(parts, [secondRunsItself](engine::Scene& s, engine::SceneObject& ship) {
      auto& selector = ship.addComponent<BehaviourSelector>();
      selector.startingVehicle = engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
      for (const char* name : {"First", "Second", "Third"}) {
        auto& b = s.createObject(name, &ship).addComponent<OfferedBehaviour>();
        selector.behaviours.emplace_back(&b);
      }
      // Set during the build, before the selector sees its first frame. It applies to "Second"
      // alone, so the report can be matched by that name.
      s.findAny("Second")->getComponent<OfferedBehaviour>()->updateEveryFrame = secondRunsItself;
    });
  }
  BehaviourSelector& selectorOf() { return component<BehaviourSelector>("Ship"); }
  OfferedBehaviour& behaviour(const std::string& name) { return component<OfferedBehaviour>(name); }
};

TEST_F(BehaviourSelectorTest, TheFirstBehaviourThatAcceptsRunsAndTheOthersStop) {
  pilot();
  // Nobody accepts yet, so this frame asks all three once. That is why the first row of the table
  // below already expects 2.
  frames(1);
  BehaviourSelector& s = selectorOf();
  ASSERT_TRUE(s.Initialized());
  ASSERT_TRUE(behaviour("Third").Initialized()) << "the selector hands its vehicle on";

  struct Step {
    bool first, second, third;
    int selected;
    std::vector<int> asked;  // how many times each was asked so far, the first frame's ask included
  };
  // Counts carry over from row to row. In the third row "Second" accepts, so the first two go from
  // 3 to 4 while "Third" stays at 3; in the last row all decline, so all three go up by one, to 6,
  // 5 and 4.
  const Step steps[] = {
      {false, false, false, -1, {2, 2, 2}},  // none accepts: nothing changes
      {false, false, true, 2, {3, 3, 3}},
      {false, true, true, 1, {4, 4, 3}},  // the ones after the accepting one are not asked
      {true, true, true, 0, {5, 4, 3}},
      {false, false, false, 0, {6, 5, 4}},  // declining leaves the last choice as it was
  };
  int previous = -1;
  for (const Step& step : steps) {
    behaviour("First").accepts = step.first;
    behaviour("Second").accepts = step.second;
    behaviour("Third").accepts = step.third;
    frames(1);
    EXPECT_EQ(s.currentBehaviourIndex, step.selected);
    const char* names[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(behaviour(names[i]).asked, step.asked[static_cast<std::size_t>(i)]) << names[i];
      // The others are checked for a stop just when the choice has changed. The first row keeps
      // -1, so nothing is required of their states there.
      if (step.selected != previous && i != step.selected) {
        EXPECT_EQ(behaviour(names[i]).State(), VehicleBehaviourState::Stopped) << names[i];
      }
    }
    // This also covers the last row, where "First" declines but remains the choice and must still
    // be started.
    if (step.selected >= 0) {
      EXPECT_EQ(behaviour(names[step.selected]).State(), VehicleBehaviourState::Started);
    }
    previous = step.selected;
  }
  s.SetSelection(7);
  EXPECT_EQ(s.currentBehaviourIndex, 0) << "an index off the list is ignored";
}

TEST_F(BehaviourSelectorTest, AShipWithoutEnginesGetsNoSelectorAndSelfRunningBehavioursAreReported) {
  // Without engines the selector does not initialise, so it hands no vehicle on and asks nobody,
  // even over two frames.
  pilot({.engines = false});
  frames(2);
  EXPECT_FALSE(selectorOf().Initialized());
  EXPECT_FALSE(behaviour("First").Initialized());
  EXPECT_EQ(behaviour("First").asked, 0);

  pilot({}, true);
  frames(1);
  EXPECT_EQ(logCount("Behaviour Second is set to 'Update Every Frame' while managed by a Behaviour Selector. "
                     "Remove it from the Behaviour Selector's Behaviours list or uncheck this setting in the "
                     "inspector."),
            1);
}

}  // namespace
}  // namespace game::zeltra
