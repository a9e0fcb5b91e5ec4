#pragma once

#include <array>

#include "engine/physics/physics_types.h"

namespace engine {

// Which layers collide with which: a symmetric 32 x 32 table, every pair on at first. Queries do not
// read it; they take their own mask.
class CollisionLayers {
 public:
  CollisionLayers() { rows_.fill(kAllLayers); }

  void setCollides(int a, int b, bool collide);
  bool collides(int a, int b) const;
  // The layers that `layer` collides with.
  LayerMask maskOf(int layer) const;

 private:
  std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace engine
