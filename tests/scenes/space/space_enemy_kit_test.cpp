/*
 * Plays out two fights frame by frame and reads the pilots from outside, through their selected
 * target, current behaviour and trigger state. RaiderWave works the fighter with scripted keys:
 * flying it down the lane calls the wave, whose raiders exist from the start but stay inactive
 * until then. EnemyCapitalShip builds a small scene of its own with a radar, a target and the
 * ship. Aiming and firing come and go, so the tests remember them over many frames, and at the end
 * they destroy the hulls directly to check what follows.
 */
#include "scenes/space/space_enemy_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "game/space/framework/ai/behaviour_selector.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"
#include "game/space/framework/spawning/wave_controller.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/triggerables_manager.h"
#include "scenes/space/space_flight_fixture.h"
#include "scenes/space/space_radar_hud.h"

namespace {

namespace zeltra = game::zeltra;
using engine::Vec3;
constexpr int kRaiders = 3;
// A fixed seed makes the random draws repeat from run to run, so a failure can be reproduced.
constexpr std::uint32_t kSeed = 7;

// Which of a raider's behaviours flies it: its selector lists avoidance, combat, patrol.
enum Flying { kAvoiding = 0, kFighting = 1, kPatrolling = 2 };

// The flight test scene with its wave of raiders.
class RaiderWave : public scenes::testing::SpaceFlightFixture {
 protected:
  RaiderWave() : SpaceFlightFixture(kSeed) {}
  void board() { tap(engine::Key::F); }
  // Full throttle until `done` (for at most `seconds`), then the throttle closed again.
  void flyUntil(const std::function<bool()>& done, float seconds) {
    engine::scriptedInput(engine_)->setKey(engine::Key::Z, true);
    // The condition is checked before each step, so one that already holds flies no frame at full
    // throttle. Running out of time is not a failure here; the caller has to check what it waited
    // for, as flyOut does.
    for (int frame = 0; frame < seconds / kStepFrame && !done(); ++frame) fly(kStepFrame);
    engine::scriptedInput(engine_)->setKey(engine::Key::Z, false);
    hold(engine::Key::X, 1.5f);
  }
  // Boards and flies down the lane until the wave is called.
  void flyOut() {
    board();
    flyUntil([this] { return wave().spawningWave; }, 20.0f);
    // A failed ASSERT_TRUE leaves only flyOut; the test that called it carries on.
    ASSERT_TRUE(spawn(0).Spawned()) << "called once the fighter is out in the lane";
  }
  bool anyHunting() {
    for (int i = 0; i < kRaiders; ++i) {
      if (huntingTheFighter(i)) return true;
    }
    return false;
  }
  zeltra::WaveController& wave() { return component<zeltra::WaveController>("Raider"); }
  zeltra::SpaceshipWarpSpawn& spawn(int i) {
    // Object names count from 1 and the index from 0, so spawn(0) is "Raider Spawn 1".
    return component<zeltra::SpaceshipWarpSpawn>("Raider Spawn " + std::to_string(i + 1));
  }
  // The raider its spawn brings in.
  zeltra::Vehicle& raider(int i) { return *spawn(i).SpawnedVehicle(); }
  // The selector sits on the pilot, a child of the raider, and its index is the position in its
  // list, which is what the Flying values stand for.
  int flying(int i) {
    return raider(i)
        .object()
        .findChild("Raider " + std::to_string(i + 1) + " Pilot")
        ->getComponent<zeltra::BehaviourSelector>()
        ->currentBehaviourIndex;
  }
  // A raider with no target at all counts as not hunting.
  bool huntingTheFighter(int i) {
    const zeltra::Trackable* target =
        raider(i).object().getComponent<zeltra::TargetSelector>()->SelectedTarget();
    return target != nullptr && target->object().name() == "TestShip";
  }
  // Counts the hits on the fighter's shield and hull that a raider's shots deal (the sentry fires too).
  void countRaiderHits() {
    for (zeltra::Damageable* pool :
         {&component<zeltra::Damageable>("TestShip"),
          object("TestShip").findChild("Shield")->getComponent<zeltra::Damageable>()}) {
      pool->onDamaged.subscribe([this](float, Vec3, auto, engine::Handle<engine::SceneObject> source) {
        // A shot by the second raider adds 0 + 1 + 0; one from another source matches none of the
        // three and adds nothing.
        for (int i = 0; i < kRaiders; ++i) raiderHits_ += source.get() == &raider(i).object() ? 1 : 0;
      });
    }
  }
  int raiderHits_ = 0;
  std::string readout() { return text("Raider Readout"); }
};

TEST_F(RaiderWave, TheRaidersWarpInPatrolEngageTheFighterAndFightToTheEnd) {
  for (int i = 0; i < kRaiders; ++i) {
    EXPECT_FALSE(raider(i).object().activeSelf()) << "hidden until the wave comes";
  }
  EXPECT_EQ(readout(), "");
  board();
  fly(5.0f);
  EXPECT_FALSE(wave().spawningWave) << "the wave waits for the fighter out in the lane";
  // The key toggles between boarding and leaving, and flyOut presses it once more, so the pilot
  // has to be outside again before that call.
  board();  // out again
  fly(kStepFrame);

  flyOut();
  // With gaps of at most 0.5 s the third raider starts no later than 1 s after the first and ends
  // its slide by 2.5 s. The 1.5 s flyOut spends closing the throttle count towards that too.
  fly(2.0f);  // a member every 0.25 to 0.5 s, each sliding 1.5 s
  for (int i = 0; i < kRaiders; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(spawn(i).Finished());
    EXPECT_TRUE(raider(i).object().activeSelf());
    EXPECT_FALSE(raider(i).object().getComponent<engine::Rigidbody>()->isKinematic()) << "back with physics";
    EXPECT_GT(glm::distance(raider(i).object().position(), object("TestShip").position()), 150.0f)
        << "they arrive well ahead of the fighter";
  }
  EXPECT_EQ(readout(), "RAIDER 3");
  std::vector<bool> patrolled(kRaiders, false);
  for (int frame = 0; frame < 3 * 32; ++frame) {
    fly(kStepFrame);
    ASSERT_FALSE(anyHunting()) << "the fighter is out of their sight";
    // Remembered rather than demanded on each frame, because avoidance may take over from patrol
    // for a while.
    for (int i = 0; i < kRaiders; ++i) patrolled[i] = patrolled[i] || flying(i) == kPatrolling;
  }
  EXPECT_EQ(patrolled, std::vector<bool>(kRaiders, true));

  // The fighter flies into the middle of their ring: they spot it, turn on it and fire.
  flyUntil(
      [this] { return glm::distance(object("TestShip").position(), wave().object().position()) < 80.0f; },
      30.0f);
  // Subscribed only now, so that the count covers the fight alone.
  countRaiderHits();
  std::vector<bool> engaged(kRaiders, false), aimed(kRaiders, false), fired(kRaiders, false);
  for (int frame = 0; frame < 60 * 32; ++frame) {
    fly(kStepFrame);
    for (int i = 0; i < kRaiders; ++i) {
      // Skipping a raider without the fighter as its target keeps its other manoeuvres and shots
      // out of the three records.
      if (!huntingTheFighter(i)) continue;
      // Avoidance counts as engaged as well as combat, since a raider closing in may have to
      // swerve.
      engaged[i] = engaged[i] || flying(i) != kPatrolling;
      const Vec3 toFighter = object("TestShip").position() - raider(i).object().position();
      // Both vectors have unit length, so their dot product is the cosine of the angle between
      // nose and fighter: 0.97 gives about 14 degrees and passes, 0.96 gives about 16 and does
      // not.
      aimed[i] =
          aimed[i] ||
          glm::degrees(std::acos(glm::dot(glm::normalize(toFighter), raider(i).object().forward()))) < 15.0f;
      fired[i] = fired[i] || raider(i).object().getComponent<zeltra::TriggerablesManager>()->IsTriggering(0);
    }
  }
  for (int i = 0; i < kRaiders; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(engaged[i]);
    EXPECT_TRUE(aimed[i]);
    EXPECT_TRUE(fired[i]);
  }
  EXPECT_GT(raiderHits_, 0) << "the fighter was hit";

  int reports = 0;
  wave().onWaveDestroyed.subscribe([&reports] { ++reports; });
  for (int i = 0; i < kRaiders; ++i) {
    SCOPED_TRACE(i);
    auto& hull = *raider(i).object().getComponent<zeltra::Damageable>();
    // One point more than the health left destroys the hull whatever the fight has already cost
    // it: with 40 left the blow is 41.
    hull.Damage(hull.CurrentHealth() + 1.0f, raider(i).object().position(), {}, {});
    fly(kStepFrame);
    EXPECT_TRUE(spawn(i).Destroyed());
    EXPECT_FALSE(raider(i).object().activeSelf()) << "the wreck leaves the fight";
    // Over the three kills the expected count runs 0, 0, 1.
    EXPECT_EQ(reports, i + 1 == kRaiders ? 1 : 0) << "the wave reports once, when the last one falls";
  }
  EXPECT_TRUE(wave().Destroyed());
  EXPECT_EQ(readout(), "WAVE DESTROYED");
}

TEST_F(RaiderWave, TheRaidersLetAFighterGoOnceItsPilotStepsOut) {
  flyOut();
  // Gives the warp slides time to end, so that they do not move the raider after it is placed by
  // hand.
  fly(2.5f);
  // Bring a raider right up to the fighter: it takes it on.
  raider(0).object().setPosition(object("TestShip").position() + Vec3(0.0f, 20.0f, 120.0f));
  // The raider is now about 122 units off, the root of 20² + 120², nearer than the 150 the first
  // test sees the wave arrive beyond.
  fly(kStepFrame * 2);
  EXPECT_TRUE(huntingTheFighter(0));
  board();  // the same key steps out
  fly(kStepFrame * 2);
  EXPECT_FALSE(huntingTheFighter(0)) << "an empty fighter is off the radar";
}

}  // namespace

// A capital ship beside a still target of the player's team, with the radar the two need.
class EnemyCapitalShip : public game::zeltra::testing::SpaceFixture {
 protected:
  // About 162 units from the ship, which stands at the origin.
  static constexpr Vec3 kTargetAt{-150.0f, 0.0f, 60.0f};  // on its left, within sight

  EnemyCapitalShip() {
    engine_.random().seed(kSeed);
    build([](engine::Scene& s) {
      scenes::space::radar(s);
      engine::SceneObject& target = s.createObject("Target");
      target.setPosition(kTargetAt);
      // Kinematic, so that forces and hits cannot push the target from its place.
      target.addComponent<engine::Rigidbody>().setKinematic(true);
      scenes::space::playerOnRadar(s, target);
      scenes::space::enemyCapitalShip(s, "CapitalShip_Enemy", Vec3(0.0f));
    });
  }
  zeltra::Vehicle& ship() { return component<zeltra::Vehicle>("CapitalShip_Enemy"); }
  zeltra::GimbalController& turret(int i) {
    return *object("CapitalShip_Enemy Turret " + std::to_string(i + 1))
                .findChild("Turret Gun")
                ->getComponent<zeltra::GimbalController>();
  }
};

TEST_F(EnemyCapitalShip, ItTurnsItsTurretsOnATargetInSightFiresAndBlowsApart) {
  bool fired = false;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    frames(1);
    // The trigger may be released again by the last frame, so one frame of firing is enough.
    fired = fired || ship().object().getComponent<zeltra::TriggerablesManager>()->IsTriggering(0);
  }
  const auto* selected = ship().object().getComponent<zeltra::TargetSelector>()->SelectedTarget();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->object().name(), "Target");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    float off = 0.0f;
    // The call reports through `off` the angle still left between gun and target, which serves
    // here as the measure of aim.
    turret(i).TrackPosition(object("Target").position(), off, false);
    EXPECT_LT(off, 15.0f) << "each turret bears on the target";
  }
  EXPECT_TRUE(fired);
  EXPECT_NEAR(ship().object().getComponent<zeltra::VehicleEngines3D>()->MovementInputs().z, 0.25f, 0.01f)
      << "close in, it keeps a quarter throttle";

  engine::SceneObject& blast = object("CapitalShip_Enemy Blast");
  auto& hull = *ship().object().getComponent<zeltra::Damageable>();
  hull.Damage(hull.CurrentHealth() + 1.0f, ship().object().position(), {}, {});
  frames(1);
  EXPECT_TRUE(ship().Destroyed());
  EXPECT_FALSE(ship().object().activeSelf()) << "the wreck leaves the scene";
  EXPECT_TRUE(blast.activeSelf());
  // Nothing in the test switches the blast off; it has to end by itself within these 2 s.
  seconds(2.0f);
  EXPECT_FALSE(blast.activeSelf()) << "the blast is over";
}
