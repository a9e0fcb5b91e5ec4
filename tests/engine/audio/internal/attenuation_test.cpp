/*
 * Checks the pure functions that turn a distance into a gain and blend that gain with flat,
 * unpositioned sound.
 */
#include "engine/audio/internal/attenuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(DistanceAttenuation, StaysFiniteAndInRangeForAnyPair) {
  const float inf = std::numeric_limits<float>::infinity();
  // Besides ordinary ranges these hold a very narrow one, reversed and equal limits, zeros and
  // negatives, where a division by max minus min could give infinity or NaN.
  const float pairs[][2] = {{1, 500}, {15, 30}, {0.1f, 0.101f}, {30, 15}, {5, 5},
                            {0, 0},   {0, 10},  {-1, 3},        {2, -2}};
  for (const auto& pair : pairs) {
    for (float distance : {0.0f, 0.05f, 0.1f, 1.0f, 5.0f, 15.0f, 29.9f, 30.0f, 1e6f, inf}) {
      const float gain = distanceAttenuation(distance, pair[0], pair[1]);
      EXPECT_TRUE(std::isfinite(gain) && gain >= 0.0f && gain <= 1.0f)
          << "min " << pair[0] << " max " << pair[1] << " at " << distance << " gives " << gain;
    }
  }
}

TEST(DistanceAttenuation, FullInsideMinimumSilentFromMaximumFallingBetween) {
  EXPECT_EQ(distanceAttenuation(10.0f, 15.0f, 30.0f), 1.0f);
  EXPECT_EQ(distanceAttenuation(30.0f, 15.0f, 30.0f), 0.0f);
  // Starting from full gain makes the first step past the minimum, at 15.5, already have to be
  // quieter; the last one tested is 29.5.
  float previous = 1.0f;
  for (float d = 15.5f; d < 30.0f; d += 0.5f) {
    const float gain = distanceAttenuation(d, 15.0f, 30.0f);
    EXPECT_LT(gain, previous) << "at " << d;
    previous = gain;
  }
  // Minimum past maximum: full up to the maximum, silent beyond.
  EXPECT_EQ(distanceAttenuation(10.0f, 30.0f, 15.0f), 1.0f);
  EXPECT_EQ(distanceAttenuation(20.0f, 30.0f, 15.0f), 0.0f);
}

TEST(SpatialGain, BlendsBetweenFlatAndPositional) {
  EXPECT_EQ(spatialGain(0.2f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(spatialGain(0.2f, 1.0f), 0.2f);
  // Halfway between flat 1.0 and positional 0.2: 0.5 * 1.0 + 0.5 * 0.2 = 0.6.
  EXPECT_FLOAT_EQ(spatialGain(0.2f, 0.5f), 0.6f);
}

}  // namespace
}  // namespace engine
