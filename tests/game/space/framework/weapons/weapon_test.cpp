/*
 * Checks how a Weapon turns the notifications of its Triggerable into calls on its units, and what
 * those calls cost. A test presses the trigger, the weapon decides whether it may fire and which
 * units take part, and stub units write each call to a trace while an ammunition store shows the
 * resources taken. Simultaneous firing uses all units together; sequential firing uses one at a
 * time and moves an index round them. The last test covers the figures for damage, speed, range
 * and fire rate.
 */
#include "game/space/framework/weapons/weapon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;
using Mode = Triggerable::TriggerMode;

// A unit that writes "<name> fire|on|off" to a trace.
class TestUnit : public engine::ComponentOf<TestUnit, WeaponUnit> {
 public:
  // Must be set before the unit is first triggered, since the overrides below write through it
  // unchecked; the fixture does so as it creates each unit.
  Trace* trace = nullptr;
  bool canTrigger = true;
  float damage = 0.0f;
  float speed = 0.0f;
  float range = 0.0f;

  void StartTriggering() override { trace->push_back(object().name() + " on"); }
  void StopTriggering() override { trace->push_back(object().name() + " off"); }
  bool CanTrigger() const override { return canTrigger; }
  void TriggerOnce() override { trace->push_back(object().name() + " fire"); }
  float Damage(const engine::Handle<HealthType>&) const override { return damage; }
  float Speed() const override { return speed; }
  float Range() const override { return range; }
};

// A gun module with a triggerable, a weapon and `units` units U0, U1, ... under it, and an ammunition
// store on the gun.
class WeaponTest : public testing::SpaceFixture {
 protected:
  Weapon& gun(int units, const std::function<void(Weapon&, Triggerable&, ResourceContainer&)>& setUp = {}) {
    build([this, units, setUp](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Gun");
      o.addComponent<Module>();
      Triggerable& t = o.addComponent<Triggerable>();
      ResourceContainer& ammo = o.addComponent<ResourceContainer>();
      // With no change of its own, the store moves only by what the weapon takes or a test adds,
      // so amounts can be compared exactly.
      ammo.changeRate = 0.0f;
      Weapon& w = o.addComponent<Weapon>();
      w.triggerable = engine::Handle<Triggerable>(&t);
      for (int i = 0; i < units; ++i) {
        TestUnit& u = s.createObject("U" + std::to_string(i), &o).addComponent<TestUnit>();
        u.trace = &trace_;
        w.weaponUnits.emplace_back(&u);
      }
      if (setUp) setUp(w, t, ammo);
    });
    return component<Weapon>("Gun");
  }
  // Takes the cost as a positive number and negates it, because a handler holds a change to the
  // store. With perSecond set, the amount is spread over the time of firing instead of being taken
  // at each shot.
  static ResourceHandler cost(ResourceContainer& from, float perUse, bool perSecond = false) {
    ResourceHandler h;
    h.resourceContainer = engine::Handle<ResourceContainerBase>(&from);
    h.unitResourceChange = -perUse;
    h.perSecond = perSecond;
    return h;
  }
  Triggerable& trigger() { return component<Triggerable>("Gun"); }
  float ammo() { return component<ResourceContainer>("Gun").CurrentAmountFloat(); }

  Trace trace_;
};

TEST_F(WeaponTest, SequentialShotsGoRoundTheUnitsAndAStartIndexIsWhereEveryStopSendsThem) {
  gun(3, [](Weapon& w, Triggerable& t, ResourceContainer&) {
    w.multiWeaponFiringMode = MultiWeaponFiringMode::Sequential;
    t.triggerMode = Mode::Single;
  });
  // No frame passes between these shots; in Single mode each TriggerOnce fires all the same.
  for (int i = 0; i < 4; ++i) trigger().TriggerOnce();
  // The shot comes first and moves the sequence on, so the start then switches on the next unit.
  EXPECT_EQ(trace_, (Trace{"U0 fire", "U1 on",   "U0 off", "U1 off",  "U2 off", "U1 fire", "U2 on",
                           "U0 off",  "U1 off",  "U2 off", "U2 fire", "U0 on",  "U0 off",  "U1 off",
                           "U2 off",  "U0 fire", "U1 on",  "U0 off",  "U1 off", "U2 off"}));

  trace_.clear();
  Weapon& w = gun(3, [](Weapon& weapon, Triggerable& t, ResourceContainer&) {
    weapon.multiWeaponFiringMode = MultiWeaponFiringMode::Sequential;
    weapon.specifySequentialFiringStartIndex = true;
    weapon.sequentialFiringStartIndex = 1;
    t.triggerMode = Mode::Single;
  });
  // The start index does not apply to the first shot, which U0 still fires. The stop that ends it
  // sets the index to 1, and as every later shot ends in a stop too, U1 fires from then on and U2
  // is not reached.
  trigger().TriggerOnce();
  EXPECT_EQ(w.nextTriggerIndex, 1);
  trigger().TriggerOnce();
  trigger().TriggerOnce();
  std::vector<std::string> fired;
  for (const std::string& line : trace_) {
    if (line.ends_with("fire")) fired.push_back(line);
  }
  EXPECT_EQ(fired, (std::vector<std::string>{"U0 fire", "U1 fire", "U1 fire"}));
}

TEST_F(WeaponTest, AnOnOffStartSwitchesOneUnitOnAndMovesTheSequenceOn) {
  gun(2, [](Weapon& w, Triggerable& t, ResourceContainer&) {
    w.multiWeaponFiringMode = MultiWeaponFiringMode::Sequential;
    t.triggerMode = Mode::OnOff;
  });
  // On-off mode has no action, so no shot moves the sequence on and the start has to do it. The
  // stop goes to both units, whichever was on, and leaves the sequence at U1.
  trigger().StartTriggering();
  trigger().StopTriggering();
  trigger().StartTriggering();
  EXPECT_EQ(trace_, (Trace{"U0 on", "U0 off", "U1 off", "U1 on"}));
}

TEST_F(WeaponTest, EachShotCostsOncePerUnitOnlyWhenTheUnitsFireTogetherAndPayEach) {
  struct Row {
    const char* name;
    MultiWeaponFiringMode mode;
    bool perUnit;
    float perShot;  // taken by one shot at a cost of 1
  };
  // With three units, only the first row multiplies the cost: 3 * 1 = 3. In sequential mode a
  // single unit fires, so the flag makes no difference.
  const std::vector<Row> rows = {
      {"simultaneous, each unit pays", MultiWeaponFiringMode::Simultaneous, true, 3.0f},
      {"simultaneous, the weapon pays once", MultiWeaponFiringMode::Simultaneous, false, 1.0f},
      {"sequential", MultiWeaponFiringMode::Sequential, true, 1.0f},
      {"sequential, the flag clear", MultiWeaponFiringMode::Sequential, false, 1.0f},
  };
  for (const Row& row : rows) {
    gun(3, [&row](Weapon& w, Triggerable& t, ResourceContainer& ammo) {
      w.multiWeaponFiringMode = row.mode;
      w.applyResourceUsagePerWeaponUnit = row.perUnit;
      w.resourceHandlers = {cost(ammo, 1.0f), cost(ammo, 64.0f, /*perSecond=*/true)};
      t.triggerMode = Mode::Single;
    });
    // The press takes the cost per shot only; the cost per second waits for time to pass.
    trigger().StartTriggering();
    EXPECT_EQ(ammo(), 100.0f - row.perShot) << row.name;
    frames(1);  // one frame of firing at 64 a second: 1 per frame, counted like a shot
    EXPECT_EQ(ammo(), 100.0f - 2.0f * row.perShot) << row.name;
    trigger().StopTriggering();
    frames(1);
    EXPECT_EQ(ammo(), 100.0f - 2.0f * row.perShot) << row.name << ": nothing once stopped";
  }
}

TEST_F(WeaponTest, AWeaponThatRunsDryStopsItselfShotsResumeWhenItRefillsButAContinuousUnitWaitsForANewPress) {
  Weapon& w = gun(1, [](Weapon& weapon, Triggerable& t, ResourceContainer& ammo) {
    weapon.resourceHandlers = {cost(ammo, 40.0f)};
    ammo.startAmount = 100.0f;
    t.actionInterval = 0.125f;
  });
  trigger().StartTriggering();
  // The first shot leaves 100 - 40 = 60. The interval of 0.125 s is 8 frames, so the second comes
  // here and leaves 20.
  frames(8);  // second shot
  frames(1);  // 20 left, too little for a shot: the weapon stops itself, and what is left is burnt
  EXPECT_FALSE(w.triggering);
  EXPECT_EQ(ammo(), 0.0f);
  // Reaches frame 16. The trigger is still held and its actions go on, although the weapon has
  // stopped itself.
  frames(7);  // the third action finds nothing to fire with
  component<ResourceContainer>("Gun").AddRemove(50.0f);
  frames(8);  // the fourth action fires again
  EXPECT_EQ(trace_, (Trace{"U0 fire", "U0 on", "U0 fire", "U0 off", "U0 fire"}));
  // 50 - 40 = 10. This remainder is too little for a shot as well but is not burnt, as the weapon
  // is no longer triggering.
  EXPECT_EQ(ammo(), 10.0f);
  EXPECT_FALSE(w.triggering) << "only a new press switches the unit on again";
  trigger().StopTriggering();
  // Outlasts the wait after the shot at frame 24, which ends at frame 32; a press before that
  // would be ignored by the triggerable.
  frames(16);
  component<ResourceContainer>("Gun").Fill();
  trigger().StartTriggering();
  EXPECT_TRUE(w.triggering);
  EXPECT_EQ(trace_.back(), "U0 on");
}

TEST_F(WeaponTest, NothingFiresWhileTheModuleIsOffTheConditionsFailOrAUnitCannotFire) {
  struct Row {
    const char* name;
    std::function<void(Weapon&)> block;
    bool firstUnitBlocked = false;
  };
  // In each row one obstacle is enough to hold back the whole weapon. Where U0 is blocked, U1
  // could fire but does not: simultaneous units fire together or not at all, and a sequence does
  // not skip to the next unit. The Or evaluation fails because no conditions are set, and a cost
  // of 101 is more than the 100 in store.
  const std::vector<Row> rows = {
      {"module deactivated", [](Weapon& w) { w.module->SetActivated(false); }},
      {"conditions fail",
       [](Weapon& w) { w.firingConditions.evaluationType = BooleanConditionsEvaluationType::Or; }},
      {"a simultaneous unit cannot fire", [](Weapon&) {}, true},
      {"the next sequential unit cannot fire",
       [](Weapon& w) { w.multiWeaponFiringMode = MultiWeaponFiringMode::Sequential; }, true},
      {"a resource is short",
       [](Weapon& w) {
         auto& ammo = *w.object().getComponent<ResourceContainer>();
         w.resourceHandlers = {cost(ammo, 101.0f)};
       }},
  };
  for (const Row& row : rows) {
    trace_.clear();
    Weapon& w = gun(2);
    component<TestUnit>("U0").canTrigger = !row.firstUnitBlocked;
    row.block(w);
    // Held for 20 frames, so that later actions of the automatic trigger are refused too and not
    // just the first.
    trigger().StartTriggering();
    frames(20);
    EXPECT_EQ(trace_, Trace{}) << row.name;
    EXPECT_FALSE(w.triggering) << row.name;
  }
}

TEST_F(WeaponTest, DamageIsTheUnitsSumTimesTheFireRateAndSpeedAndRangeAreTheFirstUnits) {
  struct Row {
    const char* name;
    Mode mode;
    float interval;
    float fireRate;
  };
  // Only automatic fire has a rate taken from the interval, 1 / 0.25 = 4, which gives a damage of
  // (10 + 5) * 4 = 60. The other modes count as 1 and give 15.
  const std::vector<Row> rows = {
      {"automatic", Mode::Automatic, 0.25f, 4.0f},
      {"single", Mode::Single, 0.25f, 1.0f},
      {"burst", Mode::Burst, 0.25f, 1.0f},
      {"on-off", Mode::OnOff, 0.25f, 1.0f},
  };
  for (const Row& row : rows) {
    Weapon& w = gun(2, [&row](Weapon&, Triggerable& t, ResourceContainer&) {
      t.triggerMode = row.mode;
      t.actionInterval = row.interval;
    });
    TestUnit& first = component<TestUnit>("U0");
    first.damage = 10.0f;
    first.speed = 300.0f;
    first.range = 900.0f;
    component<TestUnit>("U1").damage = 5.0f;
    // Differs from U0's speed, so that a sum, an average or the last unit's value would fail the
    // check.
    component<TestUnit>("U1").speed = 1.0f;
    EXPECT_EQ(w.FireRate(), row.fireRate) << row.name;
    EXPECT_EQ(w.Damage({}), 15.0f * row.fireRate) << row.name;
    EXPECT_EQ(w.Speed(), 300.0f) << row.name;
    EXPECT_EQ(w.Range(), 900.0f) << row.name;
  }
  // Without units there is no first one to ask, so speed and range fall back to 0, and the
  // sequence index is -1.
  Weapon& bare = gun(0);
  EXPECT_EQ(bare.Speed(), 0.0f);
  EXPECT_EQ(bare.Range(), 0.0f);
  EXPECT_EQ(bare.nextTriggerIndex, -1);
  trigger().TriggerOnce();
  // Indexes past the end, below zero and into an empty list must all be ignored.
  bare.StartTriggeringWeaponUnit(3);
  bare.TriggerWeaponUnitOnce(-1);
  bare.StopTriggeringWeaponUnit(0);
  EXPECT_EQ(trace_, Trace{}) << "a weapon without units fires none";
}

}  // namespace
}  // namespace game::zeltra
