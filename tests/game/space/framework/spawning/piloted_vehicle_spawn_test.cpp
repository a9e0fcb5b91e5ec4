/*
 * Tests two ways of bringing a piloted ship into play: a plain spawn that revives and re-seats the
 * same pilot and ship, and a warp that slides the ship along a line before letting it go. The
 * first frame after the build makes the pair, and Spawn() then starts them. During a warp the body
 * is kinematic and the pilot's input is off. The slide running out or a call to FinishSpawn() ends
 * it and gives the input back.
 */
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"

#include <gtest/gtest.h>

#include "game/space/framework/spawning/spawn_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

class PilotedVehicleSpawnTest : public testing::SpawnFixture {
 protected:
  // Runs the frame in which the pilot and ship are made but leaves Spawn() to the test, so the
  // state before the first spawn can be checked too.
  PilotedVehicleSpawn& spawnScene() {
    build([this](engine::Scene& s) { addSpawn<PilotedVehicleSpawn>(s, "Spawn"); });
    frames(1);
    return component<PilotedVehicleSpawn>("Spawn");
  }
};

// Created and seated at the start; each spawn after a destruction revives, restores, re-seats and stills.
TEST_F(PilotedVehicleSpawnTest, SpawnDestroyAndRespawn) {
  PilotedVehicleSpawn& spawn = spawnScene();
  int spawnedEvents = 0, destroyedEvents = 0;
  spawn.onSpawned.subscribe([&] { ++spawnedEvents; });
  spawn.onDestroyed.subscribe([&] { ++destroyedEvents; });
  ASSERT_NE(spawn.Pilot(), nullptr);
  ASSERT_NE(spawn.SpawnedVehicle(), nullptr);
  EXPECT_EQ(spawn.Pilot()->object().parent(), &spawn.object());
  EXPECT_EQ(spawn.SpawnedVehicle()->object().parent(), &spawn.object());
  EXPECT_EQ(spawn.Pilot()->CurrentVehicle(), spawn.SpawnedVehicle());
  // Being made and seated does not count as spawned; only Spawn() sets that.
  EXPECT_FALSE(spawn.Spawned());

  spawn.Spawn();
  EXPECT_TRUE(spawn.Spawned());
  EXPECT_EQ(spawnedEvents, 1);
  EXPECT_EQ(spawn.object().children().size(), 2u) << "a spawn never makes a second pilot or ship";

  // The ship is set moving and turning so that the zero velocities after the respawn show a real
  // reset.
  bodyOf(spawn).setVelocity({5.0f, 0.0f, 0.0f});
  bodyOf(spawn).setAngularVelocity({0.0f, 1.0f, 0.0f});
  spawn.SpawnedVehicle()->Destroy();
  // The second call hits a ship that is already destroyed and must not raise the event again.
  spawn.SpawnedVehicle()->Destroy();
  EXPECT_TRUE(spawn.Destroyed());
  EXPECT_EQ(destroyedEvents, 1) << "once per destruction";
  EXPECT_TRUE(spawn.Pilot()->isDead) << "the pilot dies with the ship";

  spawn.Spawn();
  EXPECT_FALSE(spawn.Destroyed());
  EXPECT_FALSE(spawn.Pilot()->isDead);
  EXPECT_FALSE(spawn.SpawnedVehicle()->Destroyed());
  EXPECT_EQ(spawn.Pilot()->CurrentVehicle(), spawn.SpawnedVehicle());
  EXPECT_EQ(bodyOf(spawn).velocity(), Vec3(0.0f));
  EXPECT_EQ(bodyOf(spawn).angularVelocity(), Vec3(0.0f));
  EXPECT_EQ(spawnedEvents, 2);
  EXPECT_EQ(spawn.object().children().size(), 2u);
}

TEST_F(PilotedVehicleSpawnTest, WithoutATemplateNothingIsMadeAndSpawningSaysSoOnce) {
  build([this](engine::Scene& s) { addSpawn<PilotedVehicleSpawn>(s, "Spawn").vehicleReference = {}; });
  frames(1);
  PilotedVehicleSpawn& spawn = component<PilotedVehicleSpawn>("Spawn");
  spawn.Spawn();
  spawn.Spawn();
  // Only the vehicle template was taken away, yet there is no pilot either: the two are made
  // together or not at all.
  EXPECT_EQ(spawn.Pilot(), nullptr);
  EXPECT_FALSE(spawn.created);
  EXPECT_EQ(logCount("PilotedVehicleSpawn on \"Spawn\": no pilot or vehicle to spawn"), 1);
}

// The line runs along z from -100 to 0, so the ship's z shows how far the slide has come, and its
// x should stay at 0.
class WarpSpawnTest : public testing::SpawnFixture {
 protected:
  static constexpr Vec3 kStart{0.0f, 0.0f, -100.0f};
  static constexpr Vec3 kEnd{0.0f, 0.0f, 0.0f};

  // configure is a plain function pointer, so only lambdas without captures fit. It runs after the
  // two points are set and before the first frame, so what it changes is in place when the ship is
  // made.
  SpaceshipWarpSpawn& warpScene(void (*configure)(SpaceshipWarpSpawn&) = [](SpaceshipWarpSpawn&) {}) {
    build([this, configure](engine::Scene& s) {
      auto& spawn = addSpawn<SpaceshipWarpSpawn>(s, "Spawn");
      spawn.warpStart = s.createObject("WarpStart").handle();
      spawn.warpStart->setPosition(kStart);
      // A quarter turn off the line to the end, so the ship keeps x at 0 only if it follows the
      // two points and not the marker's own direction.
      spawn.warpStart->setEulerAngles({0.0f, 90.0f, 0.0f});
      spawn.warpEnd = s.createObject("WarpEnd").handle();
      spawn.warpEnd->setPosition(kEnd);
      configure(spawn);
    });
    frames(1);
    return component<SpaceshipWarpSpawn>("Spawn");
  }
  Vec3 shipAt(SpaceshipWarpSpawn& spawn) { return spawn.SpawnedVehicle()->object().position(); }
  Vec3 throttle(SpaceshipWarpSpawn& spawn) {
    return spawn.SpawnedVehicle()->object().getComponent<VehicleEngines3D>()->MovementInputs();
  }
};

// A one-second slide from 100 behind the end: the ship keeps the speed of its last step, under the exit
// throttle, with its pilot's controls back.
TEST_F(WarpSpawnTest, TheShipSlidesInAndIsReleasedMovingWithTheExitThrottle) {
  SpaceshipWarpSpawn& spawn = warpScene();
  EXPECT_EQ(shipAt(spawn), kStart) << "made at the warp start";
  EXPECT_TRUE(bodyOf(spawn).isKinematic());
  int started = 0, finished = 0;
  Vec3 releasedAt{0.0f};
  spawn.onAnimationStarted.subscribe([&] { ++started; });
  // The velocity is taken at the moment of release, before the exit throttle or later steps can
  // change it.
  spawn.onAnimationFinished.subscribe([&] {
    ++finished;
    releasedAt = bodyOf(spawn).velocity();
  });

  spawn.Spawn();
  EXPECT_FALSE(controlsOf(spawn).InputEnabled());
  seconds(0.5f);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(spawn.Finished());
  // An even slide would be at -50 after half its time, and the wide band leaves room for how
  // frames and physics steps fall.
  EXPECT_GT(shipAt(spawn).z, -75.0f);
  EXPECT_LT(shipAt(spawn).z, -25.0f);
  EXPECT_NEAR(shipAt(spawn).x, 0.0f, 1e-4f) << "straight along the line";

  // 1.1 s in all, just past the one-second slide.
  seconds(0.6f);
  ASSERT_TRUE(spawn.Finished());
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(bodyOf(spawn).isKinematic());
  EXPECT_TRUE(controlsOf(spawn).InputEnabled());
  EXPECT_EQ(throttle(spawn), Vec3(0.0f, 0.0f, 0.5f));
  // The last step moved it 100 u/s times one physics step, and it goes on at that speed.
  EXPECT_NEAR(releasedAt.z, 100.0f, 1e-2f);
  EXPECT_NEAR(releasedAt.x, 0.0f, 1e-3f);
  // Let go at about 100 units per second, the ship has moved on beyond the end point by now.
  EXPECT_GT(shipAt(spawn).z, 0.0f);
}

TEST_F(WarpSpawnTest, WithoutPhysicsOnReleaseTheShipStopsAtTheEndAndStaysKinematic) {
  // Without physics there is no speed to hand over, so the ship rests exactly on the end point,
  // and the throttle is zero instead of the exit value of 0.5. The pilot still gets the controls
  // back.
  SpaceshipWarpSpawn& spawn = warpScene([](SpaceshipWarpSpawn& s) { s.enablePhysicsOnRelease = false; });
  spawn.Spawn();
  seconds(1.2f);
  ASSERT_TRUE(spawn.Finished());
  EXPECT_EQ(shipAt(spawn), kEnd);
  EXPECT_TRUE(bodyOf(spawn).isKinematic());
  EXPECT_EQ(throttle(spawn), Vec3(0.0f));
  EXPECT_TRUE(controlsOf(spawn).InputEnabled());
}

TEST_F(WarpSpawnTest, FinishSpawnReleasesAtTheEndAtOnceAndStillBeforeAnySlideStep) {
  SpaceshipWarpSpawn& spawn = warpScene();
  spawn.Spawn();
  spawn.FinishSpawn();  // inside the frame of the spawn, before the slide has recorded a step
  EXPECT_TRUE(spawn.Finished());
  EXPECT_EQ(shipAt(spawn), kEnd);
  // The release speed comes from the last slide step, and with none recorded it is zero.
  EXPECT_EQ(bodyOf(spawn).velocity(), Vec3(0.0f));

  spawn.Spawn();  // a respawn slides again from the start
  // Back at the start before any frame has run, so Spawn() itself places the ship.
  EXPECT_EQ(shipAt(spawn), kStart);
  seconds(0.5f);
  spawn.FinishSpawn();
  EXPECT_EQ(shipAt(spawn), kEnd);
  // This time the slide has recorded steps, so the release carries a speed, and z has to grow from
  // here.
  const float z = shipAt(spawn).z;
  seconds(0.6f);
  EXPECT_GT(shipAt(spawn).z, z) << "the stopped slide does not move the ship any more, its speed does";
}

}  // namespace
}  // namespace game::zeltra
