/*
 * Draws from one shared generator, so the order of calls decides the numbers each one gets.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Random::value01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

float Random::range(float lo, float hi) {
  // Also catches a NaN bound. Returning here draws nothing, so the sequence does not move on.
  if (!(hi > lo)) return lo;
  // The closed interval: nextafter lets the top end come out too.
  std::uniform_real_distribution<float> draw(lo, std::nextafter(hi, hi + 1.0f));
  return std::min(draw(generator_), hi);
}

int Random::rangeExclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  // The distribution includes both ends: (0, 3) draws from 0 to 2.
  return std::uniform_int_distribution<int>(lo, hi - 1)(generator_);
}

Vec3 Random::insideUnitSphere() {
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
  for (;;) {
    const Vec3 p(axis(generator_), axis(generator_), axis(generator_));
    // Points of the cube outside the ball are thrown away, which keeps the rest uniform; about 52%
    // are kept, so the number of draws varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
