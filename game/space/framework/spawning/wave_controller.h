#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"

namespace game::zeltra {

// One wave of enemy ships: its spawns, brought in one after another at short random intervals, after the
// whole group is moved in front of the camera; it reports once when every member has been destroyed.
class WaveController : public engine::ComponentOf<WaveController> {
 public:
  std::vector<engine::Handle<PilotedVehicleSpawn>> spawners;
  engine::Handle<engine::SceneObject> spawnsParent;  // the group moved in front of the camera
  bool spawnWhenEnabled = false;
  bool spawningWave = false;
  float minSpawnInterval = 0.25f;  // seconds
  float maxSpawnInterval = 0.5f;
  int nextSpawnIndex = 0;
  float delayStartTime = 0.0f;
  float nextSpawnInterval = 0.0f;
  bool spawnInCameraView = true;
  engine::Handle<engine::Camera> viewCamera;  // the main camera when none is set
  float spawnDistanceFromCamera = 250.0f;     // world units
  bool destroyed = false;
  Event<> onWaveDestroyed;

  const std::vector<engine::Handle<PilotedVehicleSpawn>>& Spawners() const { return spawners; }
  bool Destroyed() const { return destroyed; }

  void onCreate() override;
  void onEnable() override;
  void onFrame() override;

  virtual void PositionSpawnsInCameraView();
  // Resets the members and starts the wave again from its first member.
  virtual void Spawn();
  virtual void GetSpawnInterval();
  // Spawns one member now; an index outside the list does nothing.
  virtual void Spawn(int listIndex);
  void ResetWave();
  void OnWaveMemberDestroyed();
};

// The waves of a scene, spawned by index, in sequence (optionally looping) or at random; reports once
// when every wave has been destroyed.
class WavesController : public engine::ComponentOf<WavesController> {
 public:
  std::vector<engine::Handle<WaveController>> waveControllers;
  bool loopWaves = false;
  int lastSpawnedWaveIndex = -1;
  bool wavesDestroyed = false;
  Event<> onWavesDestroyed;

  const std::vector<engine::Handle<WaveController>>& WaveControllers() const { return waveControllers; }
  int LastSpawnedWaveIndex() const { return lastSpawnedWaveIndex; }

  void onCreate() override;
  // An index outside the list does nothing.
  virtual void SpawnWave(int index);
  virtual void SpawnRandomWave();
  virtual void SpawnNextWave();
  virtual void ResetWaves();
  virtual void OnWaveDestroyed();
};

}  // namespace game::zeltra
