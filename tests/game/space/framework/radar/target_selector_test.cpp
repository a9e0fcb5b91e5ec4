/*
 * Checks which targets a Tracker lists and which of them a TargetSelector accepts. SetUp() builds
 * the radar, the own ship and the targets, runs a frame and then starts logging each change of the
 * selection by name. The tracker tests switch targets off in several ways and compare the list,
 * and tracked() also checks that Tracks() gives the same answer for single targets. The selection
 * test turns the filters on one after another and finally compares the whole log.
 */
#include "game/space/framework/radar/target_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/stored_keys.h"
#include "game/space/framework/radar/tracker.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A radar with a fighter (its own radar set and selector, and a target of its own), a red capital ship
// with a turret and a gun below it, and a blue fighter.
class RadarTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([this](engine::Scene& s) {
      engine::Resources& r = s.engine().resources();
      red_ = r.add("Test/Red", std::make_unique<Team>());
      blue_ = r.add("Test/Blue", std::make_unique<Team>());
      capital_ = r.add("Test/Capital", std::make_unique<TrackableType>());
      s.createObject("Radar").addComponent<TrackableSceneManager>();
      // The tracker and a target share this object, so the tracker finds its own ship on the radar
      // and has to leave it out.
      engine::SceneObject& own = s.createObject("Own");
      own.addComponent<Tracker>();
      own.addComponent<Trackable>();
      s.createObject("Selector", &own).addComponent<TargetSelector>();
      auto& carrier = s.createObject("Carrier").addComponent<Trackable>();
      carrier.team = red_;
      carrier.trackableType = capital_;
      auto& turret = s.createObject("Turret", &carrier.object()).addComponent<Trackable>();
      // The parts are marked as not being roots and linked further down with AddChildTrackable().
      // That makes a chain of Carrier at depth 0, Turret at 1 and TurretGun at 2.
      turret.isRootTrackable = false;
      auto& gun = s.createObject("TurretGun", &turret.object()).addComponent<Trackable>();
      gun.isRootTrackable = false;
      carrier.AddChildTrackable(turret);
      turret.AddChildTrackable(gun);
      s.createObject("Raider").addComponent<Trackable>().team = blue_;
    });
    frames(1);
    // Collected once, while all five targets exist, so that tracked() can later ask about those
    // that have been switched off or taken off the radar.
    for (Trackable* t : scene().findComponents<Trackable>()) everyTarget_.emplace_back(t);
    // Subscribed at the end of the setup, so the log starts empty. A null target means that the
    // selection was cleared and is logged as "none".
    selector().onSelectedTargetChanged.subscribe(
        [this](Trackable* t) { changes_.push_back(t != nullptr ? t->object().name() : "none"); });
  }
  TargetSelector& selector() { return component<TargetSelector>("Selector"); }
  Trackable& target(const std::string& name) { return component<Trackable>(name); }
  // The tracker's list, checked against its answer for each target alone.
  std::vector<std::string> tracked() {
    const Tracker& tracker = component<Tracker>("Own");
    std::vector<std::string> names;
    for (const Trackable* t : tracker.Targets()) names.push_back(t->object().name());
    std::vector<std::string> oneByOne;
    for (const engine::Handle<Trackable>& h : everyTarget_) {
      // The handle of a destroyed target gives null and is passed over.
      if (const Trackable* t = h.get(); t != nullptr && tracker.Tracks(*t))
        oneByOne.push_back(t->object().name());
    }
    // Sorted copies are compared because the two lists may differ in order. The unsorted names are
    // returned, so a test can still check the order of the radar.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    std::sort(oneByOne.begin(), oneByOne.end());
    EXPECT_EQ(oneByOne, sorted) << "Tracks answers as Targets lists";
    return names;
  }

  engine::Handle<Team> red_;
  engine::Handle<Team> blue_;
  engine::Handle<TrackableType> capital_;
  std::vector<std::string> changes_;
  std::vector<engine::Handle<Trackable>> everyTarget_;
};

TEST_F(RadarTest, TheTrackerListsEveryActivatedTargetInRadarOrderButItsOwnShips) {
  EXPECT_EQ(tracked(), (std::vector<std::string>{"Carrier", "Turret", "TurretGun", "Raider"}));
  EXPECT_EQ(target("TurretGun").Depth(), 2);
  EXPECT_EQ(target("TurretGun").Team().get(), red_.get()) << "a part takes its ship's team";
  // Two ways to drop out: the target itself is deactivated, or its object is switched off.
  // TurretGun stays listed although the turret above it is deactivated.
  target("Turret").SetActivation(false);
  object("Raider").setActive(false);
  EXPECT_EQ(tracked(), (std::vector<std::string>{"Carrier", "TurretGun"}));
  // Off the radar, or on its way out, a target is not tracked however it stands.
  target("Turret").SetActivation(true);
  TrackableSceneManager::Instance()->Unregister(target("Turret"));
  object("Raider").setActive(true);
  scene().destroy(object("Raider"));
  EXPECT_EQ(tracked(), (std::vector<std::string>{"Carrier", "TurretGun"}));

  // A target that was listed a moment ago, such as Carrier, drops out without being changed
  // itself. The flag is stored in the settings, and a frame runs before the list is read again.
  engine_.settings().setString(keys::kDansleVortex, flags::kTrue);
  frames(1);
  EXPECT_TRUE(tracked().empty()) << "inside the space gate's horizon every target is off";
}

TEST_F(RadarTest, SelectionFollowsTheFiltersAndCanDescendToTheDeepestPart) {
  int carrierSelected = 0;
  int carrierUnselected = 0;
  target("Carrier").onSelected.subscribe([&carrierSelected] { ++carrierSelected; });
  target("Carrier").onUnselected.subscribe([&carrierUnselected] { ++carrierUnselected; });
  selector().Select(&target("Carrier"));
  selector().Select(&target("Carrier"));
  EXPECT_EQ(carrierSelected, 1) << "selecting the selected target again does nothing";

  selector().specifySelectableTeams = true;
  selector().selectableTeams = {red_};
  selector().Select(&target("Raider"));
  EXPECT_EQ(selector().SelectedTarget(), &target("Carrier")) << "the blue raider is filtered out";
  // The list still holds just red, but it does not count while this flag is off. The type filter
  // is therefore tested alone, and the blue raider can be selected further down.
  selector().specifySelectableTeams = false;
  selector().specifySelectableTypes = true;
  selector().selectableTypes = {capital_};
  selector().Select(&target("Raider"));
  EXPECT_EQ(selector().SelectedTarget(), &target("Carrier")) << "not a capital ship";

  selector().specifySelectableTypes = false;
  selector().Select(&target("Raider"));
  EXPECT_EQ(carrierUnselected, 1);
  selector().selectHighestDepthChild = true;
  // The call names Carrier, but the selection goes down through Turret to TurretGun, so the
  // selected target need not be the one that was passed in.
  selector().Select(&target("Carrier"));
  EXPECT_EQ(selector().SelectedTarget(), &target("TurretGun"));
  selector().Select(nullptr);
  // The repeated selection and the two filtered ones left no entry. Going down to the deepest part
  // is logged as one change, without Carrier on the way.
  EXPECT_EQ(changes_, (std::vector<std::string>{"Carrier", "Raider", "TurretGun", "none"}));
}

}  // namespace
}  // namespace game::zeltra
