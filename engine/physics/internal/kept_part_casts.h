#pragma once

// Private to engine/physics: what a sphere's sweep found against one convex part of a body, kept by
// everything Bullet's time-of-impact search reads. A frame that runs no physics step sweeps the same
// spheres from the same places past parts that stand where they stood, and each search costs some
// sixteen thousand instructions against a ship's hull.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <array>
#include <cstddef>

#include "engine/physics/internal/same_bits.h"

class btCollisionShape;

namespace engine {

// The search's inputs. The body is named by its broadphase entry's id, which Bullet never gives twice
// in one world: a body is rebuilt (a part added, taken out, rebuilt or rescaled, its layer changed) only
// by taking it out of the broadphase and putting it back, under a new id, and while an id stands the
// part at an index is the same shape, which nothing changes in place. Where a part stands is in the key.
struct PartCast {
  int body = 0;
  int part = 0;
  const btCollisionShape* shape = nullptr;
  btScalar radius = 0;
  btTransform start;
  btTransform end;
  btTransform partPose;

  bool operator==(const PartCast& other) const {
    return body == other.body && part == other.part && shape == other.shape &&
           sameBits(radius, other.radius) && sameBits(start, other.start) && sameBits(end, other.end) &&
           sameBits(partPose, other.partPose);
  }
};

// What the search handed the sweep's callback, searched with nothing nearer found yet (the callback's
// closest fraction at 1): a sweep that has found something nearer takes it only when it is nearer still,
// as Bullet's own test of it does.
struct PartCastFound {
  bool reported = false;
  bool normalInWorldSpace = true;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  btScalar fraction = 1;

  bool operator==(const PartCastFound& other) const {
    return reported == other.reported &&
           (!reported || (normalInWorldSpace == other.normalInWorldSpace && sameBits(normal, other.normal) &&
                          sameBits(point, other.point) && sameBits(fraction, other.fraction)));
  }
};

// The last few searches, the oldest given up first: one frame's sweeps past the parts they reach.
class KeptPartCasts {
 public:
  const PartCastFound* find(const PartCast& cast) const {
    for (std::size_t i = 0; i < used_; ++i) {
      if (entries_[i].cast == cast) return &entries_[i].found;
    }
    return nullptr;
  }
  void keep(const PartCast& cast, const PartCastFound& found) {
    entries_[next_] = {cast, found};
    next_ = (next_ + 1) % kSize;
    if (used_ < kSize) ++used_;
  }

 private:
  static constexpr std::size_t kSize = 16;
  struct Entry {
    PartCast cast;
    PartCastFound found;
  };
  std::array<Entry, kSize> entries_{};
  std::size_t next_ = 0;
  std::size_t used_ = 0;
};

}  // namespace engine
