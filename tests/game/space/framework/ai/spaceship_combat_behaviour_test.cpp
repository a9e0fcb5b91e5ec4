/*
 * Puts a fighter through whole engagements and checks when it attacks, evades, shoots and launches
 * missiles. The combat behaviour gets the vehicle, hands it to the attack and evade behaviours,
 * and then switches between them by time and by distance to the target. The tests call
 * BehaviourUpdate themselves and let frames move the clock between calls. Phase, burst and launch
 * lengths are expected within ranges, so the tests measure them over many seconds instead of
 * expecting exact times. The last test looks at the evade behaviour alone, at its choice of
 * direction and its weave.
 */
#include "game/space/framework/ai/spaceship_combat_behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/shared/spawn_helpers.h"
#include "game/space/framework/ai/ai_ship_fixture.h"
#include "game/space/framework/radar/target_locker.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// A fighter with its combat behaviour driving an attack and an evade behaviour, all on the ship.
class FighterCombatTest : public testing::AIShipFixture {
 protected:
  void fighter(const testing::ShipParts& parts = {}) {
    buildShip(parts, [](engine::Scene&, engine::SceneObject& ship) {
      auto& attack = ship.addComponent<SpaceshipAttackBehaviour>();
      auto& evade = ship.addComponent<SpaceshipEvadeBehaviour>();
      auto& combat = ship.addComponent<SpaceshipCombatBehaviour>();
      combat.attackBehaviour = engine::Handle<AISpaceshipBehaviour>(&attack);
      combat.evadeBehaviour = engine::Handle<AISpaceshipBehaviour>(&evade);
      // The vehicle goes to the combat behaviour alone. If the attack and evade behaviours come up
      // initialised, they got it from there.
      combat.vehicle = engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
    });
  }
  SpaceshipCombatBehaviour& combat() { return component<SpaceshipCombatBehaviour>("Ship"); }
  SpaceshipAttackBehaviour& attack() { return component<SpaceshipAttackBehaviour>("Ship"); }
  SpaceshipEvadeBehaviour& evade() { return component<SpaceshipEvadeBehaviour>("Ship"); }
  // The aim point `degrees` off the nose (to the right) at `distance`.
  void targetOffNose(float degrees, float distance) {
    // Measured from +z, the way the ship faces at the start: 0 degrees is dead ahead, and a
    // positive angle moves the target toward +x.
    const float r = glm::radians(degrees);
    placeTarget({distance * std::sin(r), 0.0f, distance * std::cos(r)});
  }
};

TEST_F(FighterCombatTest, AFreshEngagementOpensWithAnEvadePhaseThenTheyAlternate) {
  fighter();
  SpaceshipCombatBehaviour& c = combat();
  ASSERT_TRUE(c.Initialized());
  ASSERT_TRUE(attack().Initialized());
  ASSERT_TRUE(evade().Initialized());
  frames(1);
  ASSERT_TRUE(c.BehaviourUpdate());
  EXPECT_EQ(c.combatState, CombatState::Evading);
  EXPECT_GE(c.currentCombatBehaviourPeriod, 5.0f);
  EXPECT_LE(c.currentCombatBehaviourPeriod, 10.0f);
  EXPECT_EQ(evade().State(), VehicleBehaviourState::Started);
  EXPECT_EQ(attack().State(), VehicleBehaviourState::Stopped);

  const CombatState expected[] = {CombatState::Attacking, CombatState::Evading, CombatState::Attacking};
  for (CombatState next : expected) {
    const float period = c.currentCombatBehaviourPeriod;
    const float began = c.combatBehaviourStartTime;
    // A phase lasts until more than its period has passed, so at exactly the period the old state
    // must still hold. The loop ends on the first frame beyond it, and the update after the loop
    // makes the switch.
    while (now() - began <= period) {
      ASSERT_TRUE(c.BehaviourUpdate());
      ASSERT_NE(c.combatState, next) << "switched before its phase was over, at " << now() - began;
      frames(1);
    }
    // The positions are restored before the update that switches, because a target too close would
    // break the attack off for a reason other than time.
    placeTarget({0.0f, 0.0f, 1000.0f});  // the evasion flies the ship about; keep the target out of reach
    object("Ship").setPosition(Vec3(0.0f));
    ASSERT_TRUE(c.BehaviourUpdate());
    EXPECT_EQ(c.combatState, next);
    // Attack phases last 10 to 20 seconds and evasions 5 to 10. A new length is set at each
    // switch.
    const bool attacking = next == CombatState::Attacking;
    EXPECT_GE(c.currentCombatBehaviourPeriod, attacking ? 10.0f : 5.0f);
    EXPECT_LE(c.currentCombatBehaviourPeriod, attacking ? 20.0f : 10.0f);
  }

  // The loop ended in an attack. The stop must halt both driven behaviours but leave combatState
  // as it was.
  c.StopBehaviour();
  EXPECT_EQ(attack().State(), VehicleBehaviourState::Stopped);
  EXPECT_EQ(evade().State(), VehicleBehaviourState::Stopped);
  EXPECT_EQ(c.combatState, CombatState::Attacking) << "a stop keeps the phase";
}

TEST_F(FighterCombatTest, AnAttackIsBrokenOffOnlyBelowTheEngageDistance) {
  struct Case {
    float distance;
    CombatState expected;
  };
  // The limit itself still counts as far enough: 80 breaks the attack off, exactly 100 does not.
  for (const Case& k : {Case{80.0f, CombatState::Evading}, Case{100.0f, CombatState::Attacking}}) {
    SCOPED_TRACE(k.distance);
    fighter();
    frames(1);
    SpaceshipCombatBehaviour& c = combat();
    // Started directly, to get past the evasion that opens a fresh engagement.
    c.StartAttack();
    // Long enough that the phase can't run out during the test, which leaves distance as the one
    // reason to switch.
    c.currentCombatBehaviourPeriod = 100.0f;
    placeTarget({0.0f, 0.0f, k.distance});
    ASSERT_TRUE(c.BehaviourUpdate());
    EXPECT_EQ(c.combatState, k.expected);
  }
}

TEST_F(FighterCombatTest, MissingPartsOrTargetMeanNoFight) {
  struct Case {
    const char* name;
    testing::ShipParts parts;
    bool combat, attack, evade;
  };
  // Without weapons the combat behaviour fails and passes no vehicle on, so all three are down.
  // Without engines it comes up itself, but neither of the two it drives does. A missing trigger
  // manager or body stops just the attack.
  const Case cases[] = {
      {"no weapons manager", {.weapons = false}, false, false, false},
      {"no engines", {.engines = false}, true, false, false},
      {"no trigger manager", {.triggers = false}, true, false, true},
      {"no rigid body", {.body = false}, true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fighter(k.parts);
    EXPECT_EQ(combat().Initialized(), k.combat);
    EXPECT_EQ(attack().Initialized(), k.attack);
    EXPECT_EQ(evade().Initialized(), k.evade);
    // Called directly and not through the combat behaviour, so each one has to decline for itself
    // when it was not initialised.
    EXPECT_EQ(attack().BehaviourUpdate(), k.attack);
    EXPECT_EQ(evade().BehaviourUpdate(), k.evade);
  }

  fighter();
  // All parts are present here and just the target is gone. Combat and attack decline, while the
  // evade behaviour goes on at full throttle.
  selector().Select(nullptr);
  frames(1);
  EXPECT_FALSE(combat().BehaviourUpdate());
  EXPECT_FALSE(attack().BehaviourUpdate());
  EXPECT_TRUE(evade().BehaviourUpdate()) << "the escape flies on without a target";
  EXPECT_EQ(engines().MovementInputs().z, 1.0f);
}

TEST_F(FighterCombatTest, PrimaryFireInBurstsAndPausesOnlyInsideTheFiringCone) {
  struct Case {
    const char* name;
    float degrees, distance;
    bool fires;
  };
  // One case passes and the other two each miss by a single condition: 16 degrees is outside the
  // cone, and 650 is too far even at an angle that is good at 500.
  const Case cases[] = {
      {"14 degrees at 500", 14.0f, 500.0f, true},
      {"16 degrees at 500", 16.0f, 500.0f, false},
      {"14 degrees at 650", 14.0f, 650.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fighter();
    SpaceshipAttackBehaviour& a = attack();
    // Hold the ship still: only the firing is under test.
    a.shipPIDController.steeringPIDController.controllerXAxis.proportionalCoefficient = 0.0f;
    a.shipPIDController.steeringPIDController.controllerYAxis.proportionalCoefficient = 0.0f;
    a.shipPIDController.steeringPIDController.controllerZAxis.proportionalCoefficient = 0.0f;
    a.shipPIDController.movementPIDController.controllerZAxis.proportionalCoefficient = 0.0f;
    // One update with the target at 40 degrees leaves the behaviour not firing, so what follows
    // shows the change into the cone and not a start inside it.
    targetOffNose(40.0f, k.distance);  // out of the cone first, as when the target comes into view
    frames(1);
    a.BehaviourUpdate();
    targetOffNose(k.degrees, k.distance);
    // The lengths of the bursts (true) and pauses (false) gone through, the unfinished last one left off.
    std::vector<std::pair<bool, float>> seen;
    bool firing = a.primaryWeaponFiring;
    float since = now();
    const float until = now() + 30.0f;  // the clock runs on across the cases' scenes
    while (now() < until) {
      a.BehaviourUpdate();
      // The trigger has to follow the flag on every pass, so timing the flag below also times the
      // trigger.
      ASSERT_EQ(triggers().IsTriggering(0), a.primaryWeaponFiring);
      if (a.primaryWeaponFiring != firing) {
        seen.emplace_back(firing, now() - since);
        firing = a.primaryWeaponFiring;
        since = now();
      }
      frames(1);
      object("Ship").setPosition(Vec3(0.0f));
    }
    if (!k.fires) {
      EXPECT_TRUE(seen.empty());
      EXPECT_FALSE(a.primaryWeaponFiring);
      continue;
    }
    // A burst and a pause together take about 5 seconds at most, so 30 seconds leave ample room
    // for six changes.
    ASSERT_GE(seen.size(), 6u);
    // This differs from the capital ship, whose first good solution starts a burst at once.
    EXPECT_FALSE(seen.front().first) << "a whole pause comes before the first burst";
    for (const auto& [burst, length] : seen) {
      EXPECT_GE(length, burst ? 1.0f : 0.5f);
      EXPECT_LE(length, (burst ? 3.0f : 2.0f) + 2.0f * kFrame);
    }
  }
}

TEST_F(FighterCombatTest, ALockedLauncherFiresAtOnceThenEveryTenToTwentyFiveSeconds) {
  fighter();
  // The launcher joins a scene that is already built, so its locker and its place in the missile
  // list are wired up by hand here.
  engine::SceneObject& launcherObject = scene().createObject("Launcher", &object("Ship"));
  auto& locker = launcherObject.addComponent<TargetLocker>();
  auto& launcher = launcherObject.addComponent<MissileWeapon>();
  launcher.targetLocker = engine::Handle<TargetLocker>(&locker);
  component<Weapons>("Ship").missileWeapons.emplace_back(&launcher);
  frames(1);
  SpaceshipAttackBehaviour& a = attack();
  a.BehaviourUpdate();
  // The launcher is in place and the target selected, so the missing lock is what holds the
  // missile back.
  EXPECT_EQ(triggers().missiles, 0) << "no lock, no missile";

  locker.SetLockState(LockState::Locked);
  std::vector<float> launches;
  const float locked = now();
  // With gaps of at most about 25 seconds, launches come no later than roughly 0, 25, 50, 75 and
  // 100 seconds after the lock, so 120 seconds are enough for the five required below.
  while (now() < locked + 120.0f) {
    // The recorder just counts requests, so a launch is seen as a change in the count across one
    // update and is stamped with the current time.
    const int before = triggers().missiles;
    a.BehaviourUpdate();
    if (triggers().missiles != before) launches.push_back(now());
    frames(1);
  }
  ASSERT_GE(launches.size(), 5u);
  EXPECT_EQ(launches.front(), locked) << "the first missile of a lock goes at once";
  for (std::size_t i = 1; i < launches.size(); ++i) {
    EXPECT_GT(launches[i] - launches[i - 1], 10.0f);
    EXPECT_LE(launches[i] - launches[i - 1], 25.0f + kFrame);
  }
}

TEST_F(FighterCombatTest, TheEscapeHeadsHomeFromFarOutAndWeavesOnlyWithARadius) {
  fighter();
  frames(1);
  SpaceshipEvadeBehaviour& e = evade();
  object("Ship").setPosition({4000.0f, 300.0f, -200.0f});
  // The targets lie beyond the ship, at the origin and off to one side. The direction must be the
  // same for all three, so this far out the target has no say in it.
  for (Vec3 target : {Vec3(4100.0f, 300.0f, -200.0f), Vec3(0.0f, 0.0f, 0.0f), Vec3(3000.0f, 0.0f, 500.0f)}) {
    placeTarget(target);
    // Starting is what picks a direction, so the behaviour is stopped and started again after
    // every change of position.
    e.StopBehaviour();
    e.StartBehaviour();
    const Vec3 home = glm::normalize(-object("Ship").position());
    EXPECT_NEAR(glm::distance(e.evadeDirection, home), 0.0f, 1e-5f);
  }

  object("Ship").setPosition({0.0f, 50.0f, 0.0f});
  placeTarget({0.0f, 50.0f, 100.0f});
  // Takes the angle offset out of the choice, so that the direction can be checked against the
  // straight line away from the target.
  e.maxEvadeAngleOffset = 0.0f;
  e.StopBehaviour();
  e.StartBehaviour();
  EXPECT_LT(e.evadeDirection.z, -0.99f) << "straight away from the target";
  EXPECT_LT(e.evadeDirection.y, 0.0f) << "and down toward the plane of height 0";

  const Vec3 before = e.evadeDirection;
  // Ship, target and origin now coincide, so both the way out and the way home have zero length
  // and can't be normalised. The earlier direction has to stay.
  object("Ship").setPosition(Vec3(0.0f));
  placeTarget(Vec3(0.0f));
  e.StopBehaviour();
  e.StartBehaviour();
  EXPECT_EQ(e.evadeDirection, before) << "on top of its target at the origin there is no way out to take";
  // NaN does not equal itself, so comparing two identical calls fails if the weave of a zero path
  // yields one.
  EXPECT_EQ(e.Weave(Vec3(0.0f), 1.0f, 5.0f), e.Weave(Vec3(0.0f), 1.0f, 5.0f)) << "finite, not NaN";

  const Vec3 path = glm::normalize(Vec3(1.0f, 2.0f, -3.0f));
  // Sampled at 40 moments, three frames apart, because the weave changes with time and one sample
  // could lie on the path by chance.
  for (int i = 0; i < 40; ++i) {
    EXPECT_NEAR(glm::distance(e.Weave(path, 1.0f, 0.0f), path), 0.0f, 1e-5f);
    frames(3);
  }
  float widest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    // Keeps the largest angle over 200 frames, since the weave may pass close to the path at some
    // moments.
    widest = std::max(widest, angleBetween(e.Weave(path, 1.0f, 5.0f), path));
    frames(1);
  }
  EXPECT_GT(widest, 5.0f) << "a weave with a radius strays from the path";
}

}  // namespace
}  // namespace game::zeltra
