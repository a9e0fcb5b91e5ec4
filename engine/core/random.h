#pragma once

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

// The program's one source of random numbers, owned by the engine. It starts from a fixed seed, so a
// run with the same inputs draws the same numbers; seed it to replay a run or to vary one.
class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  explicit Random(std::uint32_t seed = kDefaultSeed) : generator_(seed) {}
  void seed(std::uint32_t value) { generator_.seed(value); }

  float value01();                     // uniform in [0, 1]
  float range(float lo, float hi);     // uniform in [lo, hi], either end possible; lo when hi <= lo
  int rangeExclusive(int lo, int hi);  // uniform whole number in [lo, hi); lo when the range is empty
  Vec3 insideUnitSphere();             // uniform in the ball of radius 1

 private:
  std::mt19937 generator_;
};

}  // namespace engine
