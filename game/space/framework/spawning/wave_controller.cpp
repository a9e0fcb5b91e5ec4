/*
 * Runs waves as a timer fed by destruction events. Spawning a wave resets its members, places the
 * group and draws a delay; the frame update then releases one list entry per elapsed delay until
 * the index passes the end. A member's destruction triggers a rescan of the whole wave, which
 * raises its own event once no entry is left undestroyed. The controller of several waves repeats
 * that scan one level up, and in both the destroyed flag holds back a second report until a reset
 * clears it.
 */
#include "game/space/framework/spawning/wave_controller.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game::zeltra {

namespace {
constexpr float kFlatEnough = 0.01f;
constexpr int kWidestTurn = 90;  // degrees either way; the draw is a whole number in [-90, 90)
}  // namespace

// Only members listed at this moment are listened to. One added later still counts in the scan,
// but its own destruction does not start one.
void WaveController::onCreate() {
  if (viewCamera.empty()) viewCamera = engine::Handle<engine::Camera>(engine::findMainCamera(scene()));
  for (const engine::Handle<PilotedVehicleSpawn>& member : spawners) {
    if (PilotedVehicleSpawn* m = member.get())
      m->onDestroyed.subscribe(*this, [this] { OnWaveMemberDestroyed(); });
  }
}

void WaveController::onEnable() {
  if (spawnWhenEnabled) Spawn();
}

void WaveController::Spawn() {
  ResetWave();
  PositionSpawnsInCameraView();
  nextSpawnIndex = 0;
  spawningWave = true;
  GetSpawnInterval();
}

void WaveController::GetSpawnInterval() {
  delayStartTime = time().now();
  nextSpawnInterval = engine().random().range(minSpawnInterval, maxSpawnInterval);
}

void WaveController::Spawn(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(spawners.size())) return;
  if (PilotedVehicleSpawn* member = spawners[static_cast<std::size_t>(listIndex)].get()) member->Spawn();
}

void WaveController::onFrame() {
  if (!spawningWave) return;
  if (nextSpawnIndex < static_cast<int>(spawners.size())) {
    if (time().now() - delayStartTime >= nextSpawnInterval) {
      Spawn(nextSpawnIndex);
      // The index moves on even when the entry is empty, so a gap costs one delay and does not
      // stall the wave. With draws of 0.3 and 0.4 seconds, the first member comes no sooner than
      // 0.3 after the start and the second no sooner than 0.7.
      ++nextSpawnIndex;
      GetSpawnInterval();
    }
  } else {
    spawningWave = false;
  }
}

void WaveController::ResetWave() {
  for (const engine::Handle<PilotedVehicleSpawn>& member : spawners) {
    if (PilotedVehicleSpawn* m = member.get()) m->ResetSpawn();
  }
  destroyed = false;
}

void WaveController::OnWaveMemberDestroyed() {
  if (destroyed) return;
  for (const engine::Handle<PilotedVehicleSpawn>& member : spawners) {
    const PilotedVehicleSpawn* m = member.get();
    if (m == nullptr || !m->Destroyed()) return;
  }
  // Set before raising, because WavesController answers the event by reading Destroyed() on each
  // wave.
  destroyed = true;
  onWaveDestroyed.raise();
}

void WaveController::PositionSpawnsInCameraView() {
  const engine::Camera* camera = viewCamera.get();
  engine::SceneObject* group = spawnsParent.get();
  if (!spawnInCameraView || camera == nullptr || group == nullptr || spawners.empty()) return;
  const engine::Vec3 from = camera->object().position();
  const engine::Vec3 forward = camera->object().forward();
  engine::Vec3 flat = normalizedOrZero({forward.x, 0.0f, forward.z});
  if (glm::length(flat) < kFlatEnough) flat = engine::kForward;
  const int yaw = engine().random().rangeExclusive(-kWidestTurn, kWidestTurn);
  // A yaw of 0 turns the group back towards the camera, and -90 shows it side-on. Facing uses the
  // flattened view so the group stays level, while its position follows the true view direction,
  // pitch included.
  const engine::Vec3 facing = engine::angleAxis(static_cast<float>(yaw), engine::kUp) * -flat;
  group->setPosition(from + forward * spawnDistanceFromCamera);
  group->setRotation(engine::lookRotation(facing, engine::kUp));
}

void WavesController::onCreate() {
  for (const engine::Handle<WaveController>& wave : waveControllers) {
    if (WaveController* w = wave.get()) w->onWaveDestroyed.subscribe(*this, [this] { OnWaveDestroyed(); });
  }
}

void WavesController::SpawnWave(int index) {
  if (index < 0 || index >= static_cast<int>(waveControllers.size())) return;
  if (WaveController* wave = waveControllers[static_cast<std::size_t>(index)].get()) wave->Spawn();
  // Recorded even if the entry is empty, so SpawnNextWave steps past a gap.
  lastSpawnedWaveIndex = index;
}

void WavesController::SpawnRandomWave() {
  if (waveControllers.empty()) return;
  SpawnWave(engine().random().rangeExclusive(0, static_cast<int>(waveControllers.size())));
}

void WavesController::SpawnNextWave() {
  // The index starts at -1, so the first call spawns wave 0. With three waves, the call after wave
  // 2 gets 3, which wraps to 0 when looping and does nothing otherwise.
  int index = lastSpawnedWaveIndex + 1;
  if (index >= static_cast<int>(waveControllers.size())) {
    if (!loopWaves) return;
    ResetWaves();
    index = 0;
  }
  SpawnWave(index);
}

void WavesController::ResetWaves() {
  for (const engine::Handle<WaveController>& wave : waveControllers) {
    if (WaveController* w = wave.get()) w->ResetWave();
  }
  wavesDestroyed = false;
}

void WavesController::OnWaveDestroyed() {
  if (wavesDestroyed) return;
  for (const engine::Handle<WaveController>& wave : waveControllers) {
    const WaveController* w = wave.get();
    if (w == nullptr || !w->Destroyed()) return;
  }
  wavesDestroyed = true;
  onWavesDestroyed.raise();
}

}  // namespace game::zeltra
