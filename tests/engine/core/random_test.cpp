/*
 * Checks a seeded random source: equal seeds must replay equal sequences, and its ranges must
 * respect their bounds. Replayed draws are compared with exact float equality, since a replay has
 * to give the same values and not merely close ones.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameDrawsAndReseedingStartsOver) {
  Random a(42u);
  Random b(42u);
  std::vector<float> first;
  for (int i = 0; i < 16; ++i) {
    first.push_back(a.value01());
    EXPECT_EQ(first.back(), b.value01());
  }
  // Reseeding must drop the state left by the 16 draws, so that the first value comes again.
  a.seed(42u);
  for (float v : first) EXPECT_EQ(a.value01(), v);
  Random other(43u);
  // One differing draw among the 16 is enough, as two seeds may agree on a single value.
  bool differs = false;
  for (float v : first) differs = differs || other.value01() != v;
  EXPECT_TRUE(differs);
  EXPECT_EQ(Random().rangeExclusive(0, 1000), Random(Random::kDefaultSeed).rangeExclusive(0, 1000));
}

TEST(RandomTest, RangesKeepTheirEndsAndEmptyRangesGiveTheirStart) {
  Random r(7u);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int whole = r.rangeExclusive(1, 7);  // as the trips draw their clip: 1 to 6
    EXPECT_GE(whole, 1);
    EXPECT_LT(whole, 7);
    sawLow = sawLow || whole == 1;
    sawHigh = sawHigh || whole == 6;
    const float real = r.range(-2.0f, 2.0f);
    EXPECT_GE(real, -2.0f);
    EXPECT_LE(real, 2.0f);
    const float unit = r.value01();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
    EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An end below the start counts as empty too: (5, 2) gives 5.
  EXPECT_EQ(r.rangeExclusive(5, 5), 5);
  EXPECT_EQ(r.rangeExclusive(5, 2), 5);
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(r.range(3.0f, 1.0f), 3.0f);
}

}  // namespace
}  // namespace engine
