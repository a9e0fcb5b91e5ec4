/*
 * Checks how waves of ships are spawned, counted as destroyed, looped and placed before the
 * camera. waveScene builds one controller over several wave objects, each the parent of its own
 * spawns, and the tests then find them by name. Time moves only when a test runs frames, so the
 * waits between members are measured on the engine clock. Destroying a ship is reported upwards,
 * from spawn to wave to the controller of the waves, and the tests count the events at both upper
 * levels.
 */
#include "game/space/framework/spawning/wave_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "game/space/framework/spawning/spawn_fixture.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

class WaveTest : public testing::SpawnFixture {
 protected:
  // `waves` waves of `members` ships each, under a wave controller object "Wave<i>", and the waves.
  WavesController& waveScene(int waves, int members) {
    build([this, waves, members](engine::Scene& s) {
      s.createObject("Camera").addComponent<engine::Camera>();
      auto& all = s.createObject("Waves").addComponent<WavesController>();
      for (int w = 0; w < waves; ++w) {
        engine::SceneObject& group = s.createObject("Wave" + std::to_string(w));
        auto& wave = group.addComponent<WaveController>();
        // The wave's own object is the parent of its spawns, so moving that object carries the
        // whole group; the camera test reads the group's place from it.
        wave.spawnsParent = group.handle();
        for (int m = 0; m < members; ++m) {
          auto& spawn =
              addSpawn<PilotedVehicleSpawn>(s, "Ship" + std::to_string(w) + std::to_string(m), &group);
          wave.spawners.push_back(engine::Handle<PilotedVehicleSpawn>(&spawn));
        }
        all.waveControllers.push_back(engine::Handle<WaveController>(&wave));
      }
    });
    // The ships are made in the start steps, so a frame has to pass before destroyAll or a test
    // can reach SpawnedVehicle.
    frames(1);
    return component<WavesController>("Waves");
  }
  WaveController& wave(int i) { return component<WaveController>("Wave" + std::to_string(i)); }
  // Works on members that have not spawned yet too, since their vehicles already exist by then.
  static void destroyAll(WaveController& w) {
    for (auto& member : w.spawners) member->SpawnedVehicle()->Destroy();
  }
};

TEST_F(WaveTest, MembersSpawnOneAtATimeAfterAWaitOfAQuarterToHalfASecond) {
  waveScene(1, 3);
  WaveController& w = wave(0);
  std::vector<double> times;
  for (auto& member : w.spawners) member->onSpawned.subscribe([&] { times.push_back(engine_.time().time); });
  const double start = engine_.time().time;
  w.Spawn();
  EXPECT_TRUE(times.empty()) << "the first member waits too";
  std::size_t seen = 0;
  // 200 frames of 1/64 s are 3.125 s, about twice the 1.5 s that three waits of half a second can
  // take.
  for (int i = 0; i < 200; ++i) {
    frames(1);
    EXPECT_LE(times.size(), seen + 1) << "never two in one frame";
    seen = times.size();
  }
  ASSERT_EQ(times.size(), 3u);
  double previous = start;
  for (double t : times) {
    EXPECT_GE(t - previous, 0.25 - 1e-6);
    // A wait can only end on a frame, so the upper bound allows one frame more: 0.5 + 1/64 =
    // 0.515625 s.
    EXPECT_LE(t - previous, 0.5 + 1.0 / 64.0);
    previous = t;
  }
  EXPECT_FALSE(w.spawningWave);
}

TEST_F(WaveTest, SpawnNextWaveStopsAfterTheLastOrLoopsBack) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "not looping");
    WavesController& waves = waveScene(2, 1);
    waves.loopWaves = loop;
    waves.SpawnNextWave();
    EXPECT_EQ(waves.LastSpawnedWaveIndex(), 0);
    // One second outlasts the longest wait of half a second, so the wave's single member is out
    // before the next wave is asked for.
    seconds(1.0f);
    waves.SpawnNextWave();
    EXPECT_EQ(waves.LastSpawnedWaveIndex(), 1);
    seconds(1.0f);
    // Only wave 0 is destroyed, which gives the reset something to undo: its Destroyed flag falls
    // back to false when looping and stays true otherwise.
    destroyAll(wave(0));
    ASSERT_TRUE(wave(0).Destroyed());
    waves.SpawnNextWave();
    EXPECT_EQ(waves.LastSpawnedWaveIndex(), loop ? 0 : 1);
    EXPECT_EQ(wave(0).Destroyed(), !loop) << "a loop resets every wave";
    EXPECT_EQ(wave(0).spawningWave, loop);
    // With two waves the valid indices are 0 and 1, so 2 and -1 lie just outside at either end.
    waves.SpawnWave(2);
    waves.SpawnWave(-1);
    EXPECT_EQ(waves.LastSpawnedWaveIndex(), loop ? 0 : 1) << "an index outside the list does nothing";
  }
}

TEST_F(WaveTest, AWaveIsDestroyedOnceAllItsMembersAreAndTheWavesOnceAllWavesAre) {
  WavesController& waves = waveScene(2, 2);
  int waveEvents = 0, allEvents = 0;
  wave(0).onWaveDestroyed.subscribe([&] { ++waveEvents; });
  waves.onWavesDestroyed.subscribe([&] { ++allEvents; });
  waves.SpawnWave(0);
  waves.SpawnWave(1);
  // 20 frames are 0.3125 s, while the second member needs two waits of at least 0.25 s each and so
  // cannot come before 0.5 s.
  frames(20);  // one member of wave 0 has come; the other not yet
  ASSERT_TRUE(wave(0).spawners[0]->Spawned());
  ASSERT_FALSE(wave(0).spawners[1]->Spawned());
  wave(0).spawners[0]->SpawnedVehicle()->Destroy();
  wave(0).spawners[1]->SpawnedVehicle()->Destroy();  // made at the start, but never spawned: it counts
  seconds(1.0f);
  EXPECT_EQ(waveEvents, 1);
  // Repeats the report of a ship that has already been counted, to show that the wave's event
  // fires once per life of the wave.
  wave(0).spawners[0]->OnVehicleDestroyed();
  EXPECT_EQ(waveEvents, 1) << "not again until the wave is reset";
  EXPECT_EQ(allEvents, 0);
  // Wave 1 was the last one standing, so the controller's event follows within this call, with no
  // frame in between.
  destroyAll(wave(1));
  EXPECT_EQ(allEvents, 1);
  waves.ResetWaves();
  EXPECT_FALSE(wave(0).Destroyed());
  EXPECT_FALSE(waves.wavesDestroyed);
}

TEST_F(WaveTest, TheGroupComesBeforeTheCameraFacingBackWithinAQuarterTurn) {
  for (float pitch : {0.0f, 90.0f}) {
    SCOPED_TRACE(pitch);
    waveScene(1, 1);
    engine::SceneObject& camera = object("Camera");
    camera.setPosition({10.0f, 20.0f, 30.0f});
    // Looking straight down leaves the camera's forward without a horizontal part, yet the group
    // must still get a level heading.
    camera.setEulerAngles({pitch, 0.0f, 0.0f});  // level, or straight down
    // The heading is drawn at random, so the bounds are tried on twenty draws.
    for (int draw = 0; draw < 20; ++draw) {
      wave(0).PositionSpawnsInCameraView();
      const engine::SceneObject& group = wave(0).object();
      // With the level camera this is (10, 20, 280); looking down it is (10, -230, 30).
      const Vec3 expected = camera.position() + camera.forward() * 250.0f;
      EXPECT_NEAR(glm::distance(group.position(), expected), 0.0f, 1e-3f);
      EXPECT_NEAR(group.forward().y, 0.0f, 1e-4f);
      EXPECT_LE(group.forward().z, 1e-4f) << "it faces back toward the camera's side";
    }
  }
}

}  // namespace
}  // namespace game::zeltra
