/*
 * Walks a three-dimensional grid of cells and decides for each whether a copy of the template goes
 * there. A cell's point is jittered, tested against the cut-off sphere, possibly pulled onto it,
 * then offered to the blockers; what survives is instantiated, turned and scaled. Calling
 * CreateObjects again adds a second set, since earlier copies are left alone.
 */
#include "game/space/framework/spawning/mass_object_spawner.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

namespace {
constexpr int kWholeTurn = 360;  // rotations are whole degrees in [0, 360)

// The offset of cell `index` on an axis of `count` cells `spacing` apart, the grid centred on 0.
float cellOffset(int index, int count, float spacing) {
  // With 20 cells 300 apart the offsets run from -2850 to 2850; with 2 cells they are -150 and
  // 150.
  return -spacing * static_cast<float>(count - 1) / 2.0f + spacing * static_cast<float>(index);
}
}  // namespace

bool MassObjectSpawnBlocker::IsBlocked(engine::Vec3 position) const {
  return glm::distance(position, object().position()) < clearanceRadius;
}

bool BoxSpawnBlocker::IsBlocked(engine::Vec3 position) const {
  const engine::Vec3 d = glm::abs(position - object().position());
  return d.x <= width / 2.0f && d.y <= height / 2.0f && d.z <= length / 2.0f;
}

bool MassObjectSpawner::blocked(engine::Vec3 position) const {
  for (const engine::Handle<MassObjectSpawnBlocker>& blocker : spawnBlockers) {
    if (const MassObjectSpawnBlocker* b = blocker.get(); b != nullptr && b->IsBlocked(position)) return true;
  }
  return false;
}

void MassObjectSpawner::CreateObjects() {
  const engine::SceneObject* source = objectTemplate.get();
  if (source == nullptr) return;
  engine::Random& random = engine().random();
  const engine::Vec3 centre = object().position();
  for (int i = 0; i < numX; ++i) {
    for (int j = 0; j < numY; ++j) {
      for (int k = 0; k < numZ; ++k) {
        const float jitter = random.range(minRandomOffset, maxRandomOffset);
        // Jitter and direction are drawn even for cells dropped later, while turn and scale are
        // drawn for kept cells alone, so a changed blocker shifts the random numbers of the cells
        // after it.
        const engine::Vec3 direction = random.insideUnitSphere();
        const engine::Vec3 grid =
            centre + engine::Vec3(cellOffset(i, numX, spacingX), cellOffset(j, numY, spacingY),
                                  cellOffset(k, numZ, spacingZ));
        engine::Vec3 p = grid + jitter * direction;
        const float distance = glm::distance(p, centre);
        if (distance > distanceCutoff) {
          // With a cut-off of 1000 and a margin of 50, a point at 1030 is pulled in to 1000 and
          // one at 1050 is dropped. A margin of 0 drops everything beyond the cut-off.
          if (distance - distanceCutoff >= maxDistMargin) continue;
          p = centre + (p - centre) / distance * distanceCutoff;
        }
        // Asked after the pull, because that may have moved the point into a blocker.
        if (blocked(p)) continue;
        engine::Vec3 euler;
        for (int axis = 0; axis < 3; ++axis)
          euler[axis] = static_cast<float>(random.rangeExclusive(0, kWholeTurn));
        engine::SceneObject& copy = scene().instantiate(*source, p, engine::quatFromEuler(euler), &object());
        const float s = random.range(minRandomScale, maxRandomScale);
        // The curve is read at the distance before any pull onto the sphere.
        const float v = distanceCutoff > 0.0f ? distanceScaleCurve.Evaluate(distance / distanceCutoff) : 1.0f;
        copy.setLocalScale(engine::Vec3(s * (v * maxScaleAmount + (1.0f - v) * minScaleAmount)));
      }
    }
  }
}

}  // namespace game::zeltra
