/*
 * Exercises vehicles together with the agents, modules, mounts and inputs attached to them. Most
 * tests build a scene whose event handlers append short texts to one shared list, act on a vehicle
 * or agent, and compare the whole list, so the order of the events is checked as well as their
 * presence. The list is cleared between steps, which leaves in it just what the next call causes.
 * Other tests look at copying a ship, sorting its mounts, reading a template, and destroying and
 * restoring a vehicle.
 */
#include "game/space/framework/vehicles/vehicle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "game/core/stored_keys.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra {
namespace {

using Events = std::vector<std::string>;

// Takes the place of a plain module manager on the ship. It writes to the same list as the modules
// and the vehicle, which is how a test sees that managers are switched on before the modules get
// an owner.
class ActivationRecorder : public engine::ComponentOf<ActivationRecorder, ModuleManager> {
 public:
  // Borrowed, not owned. Both overrides use it unchecked, so it has to be set before the vehicle
  // first switches its managers.
  Events* heard = nullptr;
  void ActivateModuleManager() override { heard->push_back("activate"); }
  void DeactivateModuleManager() override { heard->push_back("deactivate"); }
};

// A ship with a manager and one mount holding the modules A and B, and two pilots: "Pilot" (the
// player's) and "Drone" (an AI). Everything they raise lands in `events_`.
class VehicleTest : public testing::SpaceFixture {
 protected:
  // Wires the handlers inside the build step, so they are in place before a test makes its first
  // call.
  void buildShip() {
    build([this](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      Vehicle& vehicle = ship.addComponent<Vehicle>();
      ship.addComponent<ActivationRecorder>().heard = &events_;
      engine::SceneObject& mount = s.createObject("Mount", &ship);
      mount.addComponent<ModuleMount>();
      for (const char* name : {"A", "B"}) {
        Module& m = s.createObject(name, &mount).addComponent<Module>();
        m.m_ID = name;
        // Captured by value below, since the handlers run long after this pass of the loop is
        // over.
        const std::string n = name;
        m.onOwnedByPlayer.subscribe([this, n] { events_.push_back(n + " owned by player"); });
        m.onOwnedByAI.subscribe([this, n] { events_.push_back(n + " owned by AI"); });
        m.onNoOwner.subscribe([this, n] { events_.push_back(n + " no owner"); });
      }
      vehicle.onGameAgentEntered.subscribe(
          [this](GameAgent& a) { events_.push_back(a.object().name() + " entered"); });
      vehicle.onGameAgentExited.subscribe(
          [this](GameAgent& a) { events_.push_back(a.object().name() + " exited"); });
      vehicle.onEnteredByPlayer.subscribe([this] { events_.push_back("entered by player"); });
      vehicle.onEnteredByAI.subscribe([this] { events_.push_back("entered by AI"); });
      vehicle.onExitedAll.subscribe([this] { events_.push_back("exited by all"); });
      s.createObject("Pilot").addComponent<GameAgent>().isPlayer = true;
      s.createObject("Drone").addComponent<GameAgent>();
    });
    // Drops whatever building the scene raised, so that the tests can compare the list from an
    // empty start.
    events_.clear();
  }
  Vehicle& ship() { return component<Vehicle>("Ship"); }
  GameAgent& agent(const std::string& name) { return component<GameAgent>(name); }

  Events events_;
};

TEST_F(VehicleTest, EnteringGivesEveryModuleItsPilotAndLeavingTakesThemBack) {
  buildShip();
  ship().OnEntered(&agent("Pilot"));
  // The managers come on first, then the modules learn their owner in mount order, and the
  // vehicle's own events come last. A handler of the entered events can therefore rely on modules
  // that already have their owner.
  EXPECT_EQ(events_, (Events{"activate", "A owned by player", "B owned by player", "Pilot entered",
                             "entered by player"}));
  events_.clear();
  ship().OnExited(&agent("Pilot"));
  // Leaving runs the other way round: the vehicle's events come first, and the managers and
  // modules follow once nobody is aboard.
  EXPECT_EQ(events_, (Events{"Pilot exited", "exited by all", "deactivate", "A no owner", "B no owner"}));
  EXPECT_TRUE(ship().Occupants().empty());
}

TEST_F(VehicleTest, AnAiPilotOwnsTheModulesAsAnAiAndASecondOccupantKeepsThemWhenTheFirstLeaves) {
  buildShip();
  ship().OnEntered(&agent("Drone"));
  // Neither a repeated entry nor a null agent adds anything to the list, which still holds the
  // five texts of the first entry.
  ship().OnEntered(&agent("Drone"));  // already aboard
  ship().OnEntered(nullptr);
  EXPECT_EQ(events_,
            (Events{"activate", "A owned by AI", "B owned by AI", "Drone entered", "entered by AI"}));
  ship().OnEntered(&agent("Pilot"));
  // Clears what the second occupant's entry raised, as this test is about what happens when the
  // first one leaves.
  events_.clear();
  ship().OnExited(&agent("Drone"));
  // The modules raise nothing here, neither a loss of owner nor a change to the player, and the
  // managers stay on.
  EXPECT_EQ(events_, (Events{"Drone exited"})) << "someone is still aboard";
  ASSERT_EQ(ship().Occupants().size(), 1u);
  EXPECT_EQ(ship().Occupants().front().get(), &agent("Pilot"));
}

TEST_F(VehicleTest, LeavingAnEmptyVehicleStillSwitchesItsManagersOff) {
  buildShip();
  // The pilot never came aboard, so no exit event is raised for it, yet the managers are switched
  // off and the modules report no owner.
  ship().OnExited(&agent("Pilot"));
  EXPECT_EQ(events_, (Events{"deactivate", "A no owner", "B no owner"}));
}

TEST_F(VehicleTest, AModuleLoadedWhileSomeoneIsAboardBelongsToTheFirstOccupant) {
  buildShip();
  ship().OnEntered(&agent("Drone"));
  ship().OnEntered(&agent("Pilot"));
  // Created in the running scene outside the ship, and given its handlers before it is mounted, so
  // the ownership event raised by mounting is heard.
  Module& late = scene().createObject("Late").addComponent<Module>();
  late.m_ID = "Late";
  late.onOwnedByAI.subscribe([this] { events_.push_back("Late owned by AI"); });
  late.onNoOwner.subscribe([this] { events_.push_back("Late no owner"); });
  events_.clear();
  ModuleMount& mount = component<ModuleMount>("Mount");
  // Drone entered before Pilot, so the module goes to an AI although the player is aboard too.
  // Removing it takes the owner away again.
  mount.AddModule(late, false);
  mount.RemoveModule(late);
  EXPECT_EQ(events_, (Events{"Late owned by AI", "Late no owner"}));
}

TEST_F(VehicleTest, ACopyOfALiveShipLoadsItsOwnModulesAndCarriesNobody) {
  buildShip();
  ship().OnEntered(&agent("Pilot"));
  // Indexes count from 0, so 1 mounts B. This differs from a mount left on its first module, so
  // the copy has a choice to carry over.
  component<ModuleMount>("Mount").MountModule(1);
  engine::SceneObject& copy = scene().instantiate(object("Ship"));
  const Vehicle& twin = *copy.getComponent<Vehicle>();
  const ModuleMount& mount = *copy.findChild("Mount")->getComponent<ModuleMount>();
  EXPECT_TRUE(twin.Occupants().empty());
  ASSERT_EQ(mount.Modules().size(), 2u);
  // A copy that still pointed at the first ship's modules would pass the size check above, so the
  // place of each module in the hierarchy is checked as well.
  for (const auto& m : mount.Modules())
    EXPECT_TRUE(m->object().isDescendantOf(copy)) << "its own, not the original's";
  EXPECT_EQ(mount.MountedModule(), copy.findChild("Mount")->findChild("B")->getComponent<Module>())
      << "the same module mounted as on the original";
  // A is the module that is not mounted, and in the copy its object is switched off.
  EXPECT_FALSE(copy.findChild("Mount")->findChild("A")->activeSelf());
}

// In the row {1, 0, 1}, M1 has the lowest index and comes first. M0 and M2 tie at 1, and M2, met
// later in the hierarchy, goes ahead of M0, which gives M1, M2, M0. With three equal indexes the
// hierarchy order is simply turned round.
TEST_F(VehicleTest, MountsAreSortedByIndexAndTheLastMetOfEqualIndexesComesFirst) {
  struct Row {
    std::vector<int> indexes;  // in hierarchy order, for the mounts M0, M1, M2
    std::vector<std::string> sorted;
  };
  const std::vector<Row> rows = {
      {{0, 0, 0}, {"M2", "M1", "M0"}},
      {{2, 0, 1}, {"M1", "M2", "M0"}},
      {{1, 0, 1}, {"M1", "M2", "M0"}},
      {{0, 1, 2}, {"M0", "M1", "M2"}},
  };
  for (const Row& row : rows) {
    build([&row](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.addComponent<Vehicle>();
      for (std::size_t i = 0; i < row.indexes.size(); ++i) {
        // The number in the name is the place in the hierarchy, so the sorted names show where
        // each mount came from.
        s.createObject("M" + std::to_string(i), &ship).addComponent<ModuleMount>().sortingIndex =
            row.indexes[i];
      }
    });
    std::vector<std::string> names;
    for (const auto& m : component<Vehicle>("Ship").ModuleMounts()) {
      names.push_back(m->object().name());
      // Each mount found also has the ship as its root.
      EXPECT_EQ(m->RootTransform().get(), &object("Ship"));
    }
    EXPECT_EQ(names, row.sorted) << ::testing::PrintToString(row.indexes);
  }
}

TEST_F(VehicleTest, AVehicleTemplateWorksItsMountsOutWhenAsked) {
  // The ship is built among the resource templates, not in the played scene, so its list of mounts
  // cannot depend on a scene having started it.
  engine::SceneObject& ship = engine_.resources().addTemplate("Test/Ship", "Ship");
  Vehicle& vehicle = ship.addComponent<Vehicle>();
  engine_.resources().templateScene().createObject("Mount", &ship).addComponent<ModuleMount>();
  // The scene is left empty on purpose: the vehicle asked below is the template itself, not an
  // instance of it.
  build([](engine::Scene&) {});
  const auto mounts = vehicle.ModuleMounts();
  ASSERT_EQ(mounts.size(), 1u);
  EXPECT_EQ(mounts.front()->object().name(), "Mount");
}

TEST_F(VehicleTest, ThePlayersShipLeavesWordOfItsDeathOnceAndCanBeRestored) {
  struct Row {
    const char* tag;
    std::string stored;
  };
  // The tag decides whether the death is stored. The player's ship leaves "True" in the settings,
  // while an untagged one leaves the key unset, which reads as an empty string.
  for (const Row& row : {Row{"Player", "True"}, Row{"Untagged", ""}}) {
    // The settings outlive a rebuilt scene, so without the wipe the "True" of the first pass would
    // still be there in the second.
    engine_.settings().wipe();
    int destroyed = 0;
    int restored = 0;
    build([&](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Ship");
      o.setTag(row.tag);
      Vehicle& v = o.addComponent<Vehicle>();
      v.onDestroyed.subscribe([&destroyed] { ++destroyed; });
      v.onRestored.subscribe([&restored] { ++restored; });
    });
    Vehicle& v = component<Vehicle>("Ship");
    // Restoring a vehicle that has not been destroyed raises no event.
    v.Restore();
    EXPECT_EQ(restored, 0) << "nothing to restore";
    v.Destroy();
    // The second call finds the vehicle already destroyed and must not raise the event again, so
    // the count stays at 1. The two Restore calls below follow the same rule.
    v.Destroy();
    EXPECT_EQ(destroyed, 1) << row.tag;
    EXPECT_TRUE(v.Destroyed());
    EXPECT_EQ(engine_.settings().getString(keys::kSkarvelDeath), row.stored) << row.tag;
    v.Restore();
    v.Restore();
    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(v.Destroyed());
  }
}

// Follows what its pilot points it at.
class RecordingInput : public engine::ComponentOf<RecordingInput, VehicleInput> {
 public:
  // Borrowed from the fixture and used unchecked, so it must be set before the first SetVehicle.
  Events* heard = nullptr;
  bool accept = true;
  void SetVehicle(Vehicle* v) override {
    // Recorded before the base class acts, so the text appears even when Initialize then turns the
    // vehicle down.
    heard->push_back(v != nullptr ? "input to " + v->object().name() : "input to none");
    VehicleInput::SetVehicle(v);
  }
  // The answer decides whether the input counts as a working one. With false, the agent finds no
  // compatible input and logs its warning.
  bool Initialize(Vehicle&) override { return accept; }
};

// Reuses the event list and the agent lookup of the ship fixture, but builds a scene of its own
// with two bare vehicles and one pilot carrying an input.
class GameAgentTest : public VehicleTest {
 protected:
  void buildPilotAndShips(bool inputAccepts) {
    build([this, inputAccepts](engine::Scene& s) {
      for (const char* name : {"Ship", "Shuttle"}) {
        Vehicle& v = s.createObject(name).addComponent<Vehicle>();
        const std::string n = name;
        v.onGameAgentEntered.subscribe([this, n](GameAgent&) { events_.push_back("entered " + n); });
        v.onGameAgentExited.subscribe([this, n](GameAgent&) { events_.push_back("exited " + n); });
      }
      engine::SceneObject& pilot = s.createObject("Pilot");
      GameAgent& agent = pilot.addComponent<GameAgent>();
      agent.isPlayer = true;
      // Placed on a child of the pilot, because the agent looks for its inputs in its own
      // hierarchy.
      auto& in = s.createObject("Controls", &pilot).addComponent<RecordingInput>();
      in.heard = &events_;
      in.accept = inputAccepts;
      // The vehicle can be null here: reviving a pilot ends with an entry into no vehicle,
      // recorded as "pilot in none".
      agent.onEnteredVehicle.subscribe([this](Vehicle* v) {
        events_.push_back(v != nullptr ? "pilot in " + v->object().name() : "pilot in none");
      });
      agent.onExitedVehicle.subscribe(
          [this](Vehicle* v) { events_.push_back("pilot out of " + v->object().name()); });
      agent.onDied.subscribe([this] { events_.push_back("died"); });
      agent.onRevived.subscribe([this] { events_.push_back("revived"); });
    });
    events_.clear();
  }
};

TEST_F(GameAgentTest, EnteringAnotherVehicleLeavesTheFirstAndRepointsTheInputs) {
  buildPilotAndShips(true);
  GameAgent& pilot = agent("Pilot");
  pilot.EnterVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(events_, (Events{"entered Ship", "input to Ship", "pilot in Ship"}));
  EXPECT_TRUE(pilot.IsInVehicle());
  events_.clear();
  pilot.EnterVehicle(&component<Vehicle>("Shuttle"));
  // The old vehicle is let go completely before the new one is entered: the inputs are cleared,
  // the vehicle sees the exit, and the agent reports it. On entry the vehicle hears first, then
  // the inputs, then the agent's own listeners.
  EXPECT_EQ(events_, (Events{"input to none", "exited Ship", "pilot out of Ship", "entered Shuttle",
                             "input to Shuttle", "pilot in Shuttle"}));
  EXPECT_EQ(pilot.CurrentVehicle(), &component<Vehicle>("Shuttle"));
  EXPECT_EQ(logCount("No compatible input scripts found for the Shuttle vehicle in the Pilot Game Agent's "
                     "hierarchy. Please add one or more to control vehicle functionality."),
            0);
}

TEST_F(GameAgentTest, APilotDiesWithItsVehicleButNotWithOneItLeft) {
  buildPilotAndShips(true);
  GameAgent& pilot = agent("Pilot");
  pilot.EnterVehicle(&component<Vehicle>("Ship"));
  pilot.EnterVehicle(&component<Vehicle>("Shuttle"));
  events_.clear();
  // The pilot has moved on to the shuttle, so the loss of the first ship must leave it untouched.
  component<Vehicle>("Ship").Destroy();
  EXPECT_EQ(events_, Events{});
  component<Vehicle>("Shuttle").Destroy();
  EXPECT_EQ(events_, Events{"died"});
  EXPECT_TRUE(pilot.isDead);

  events_.clear();
  pilot.Revive();
  // Reviving first takes the pilot out of the destroyed shuttle, with the same steps as a normal
  // exit, and reports the revival last, when the pilot is in no vehicle.
  EXPECT_EQ(events_,
            (Events{"input to none", "exited Shuttle", "pilot out of Shuttle", "pilot in none", "revived"}));
  EXPECT_FALSE(pilot.isDead);
  EXPECT_FALSE(pilot.IsInVehicle());
}

TEST_F(GameAgentTest, APilotWithoutAWorkingInputIsWarned) {
  buildPilotAndShips(false);
  agent("Pilot").EnterVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(
      logCount("No compatible input scripts found for the Ship vehicle in the Pilot Game Agent's hierarchy. "
               "Please add one or more to control vehicle functionality."),
      1);
  EXPECT_TRUE(agent("Pilot").IsInVehicle()) << "aboard all the same";
}

}  // namespace
}  // namespace game::zeltra
