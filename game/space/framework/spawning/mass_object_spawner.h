#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"

namespace game::zeltra {

// A volume kept clear of scenery: a sphere round its object.
class MassObjectSpawnBlocker : public engine::ComponentOf<MassObjectSpawnBlocker> {
 public:
  float clearanceRadius = 300.0f;  // world units
  virtual bool IsBlocked(engine::Vec3 position) const;
};

// A box round its object, aligned with the world's axes whatever the object's turn; its faces block too.
class BoxSpawnBlocker : public engine::ComponentOf<BoxSpawnBlocker, MassObjectSpawnBlocker> {
 public:
  float length = 200.0f;  // along z
  float height = 200.0f;  // along y
  float width = 200.0f;   // along x
  bool IsBlocked(engine::Vec3 position) const override;
};

// Fills a sphere round its object with copies of one scenery template at its start: a grid centred on the
// object, each point jittered, dropped beyond the cut-off (or pulled onto it within the margin) and where a
// blocker says so, each copy turned at random and scaled down with its distance from the centre. The
// copies are children of the spawner's object.
class MassObjectSpawner : public engine::ComponentOf<MassObjectSpawner> {
 public:
  engine::Handle<engine::SceneObject> objectTemplate;
  int numX = 20, numY = 2, numZ = 20;
  float spacingX = 300.0f, spacingY = 300.0f, spacingZ = 300.0f;
  float minRandomOffset = 20.0f, maxRandomOffset = 20.0f;
  float minRandomScale = 1.0f, maxRandomScale = 3.0f;
  float minScaleAmount = 1.0f, maxScaleAmount = 2.0f;      // at the curve's values 0 and 1
  Curve distanceScaleCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};  // by distance over the cut-off
  float distanceCutoff = 1000.0f;
  float maxDistMargin = 0.0f;
  std::vector<engine::Handle<MassObjectSpawnBlocker>> spawnBlockers;

  void onStart() override { CreateObjects(); }
  void CreateObjects();

 private:
  bool blocked(engine::Vec3 position) const;
};

}  // namespace game::zeltra
