#pragma once

#include "engine/physics/physics_types.h"

namespace game::zeltra {

// Orders cast hits by distance, nearest first.
class RaycastHitComparer {
 public:
  virtual ~RaycastHitComparer() = default;
  // Negative, zero or positive as x is nearer than, as near as or farther than y.
  virtual int Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
    return x.distance < y.distance ? -1 : (y.distance < x.distance ? 1 : 0);
  }
};

}  // namespace game::zeltra
