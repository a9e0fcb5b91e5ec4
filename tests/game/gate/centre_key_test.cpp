#include "game/gate/centre_key.h"

#include <gtest/gtest.h>

#include "game/worlds/home/home_gate_row.h"

namespace game {
namespace {

constexpr const char* kOwn = "2630216282320";
constexpr const char* kForest = "36171127312220";
constexpr const char* kHomeBase = "1612225273320";
constexpr const char* kNoOrigin = "1234567";        // seven glyphs, not ending in 20
constexpr const char* kUnknownWorld = "123456720";  // ends in 20, no world's address

TEST(CentreKeyTest, RulesByDifficultyAndAddress) {
  struct Row {
    const char* difficulty;
    int count;
    const char* address;
    CentreKeyOutcome outcome;
  };
  using enum CentreKeyOutcome;
  const Row rows[] = {
      {"Easy", 7, kForest, Accept},
      {"Easy", 7, kHomeBase, Accept},
      {"Easy", 7, kNoOrigin, Accept},
      {"Easy", 7, kUnknownWorld, Accept},
      {"Easy", 7, kOwn, Fail},
      {"Easy", 6, "361711273122", Fail},
      {"Easy", 0, "", Fail},
      {"Medium", 7, kForest, Accept},
      {"Medium", 7, kUnknownWorld, Accept},
      {"Medium", 7, kHomeBase, Accept},
      {"Medium", 7, kNoOrigin, Fail},
      {"Medium", 7, kOwn, Fail},
      {"Medium", 3, "123", Fail},
      {"Hard", 7, kForest, Accept},
      {"Hard", 7, "385251634920", Accept},
      {"Hard", 7, "313181781220", Accept},
      {"Hard", 7, "11143522271920", Accept},
      {"Hard", 7, "1328811362420", Accept},
      {"Hard", 7, "3238115102720", Accept},
      {"Hard", 7, kHomeBase, Fail},
      {"Hard", 7, kUnknownWorld, Fail},
      {"Hard", 7, kNoOrigin, Fail},
      {"Hard", 7, kOwn, Fail},
      {"Hard", 0, "", Fail},
      // A damaged stored value matches no rule for a full dial; fewer glyphs still fail.
      {"easy", 7, kForest, Nothing},
      {"", 7, kForest, Nothing},
      {"", 5, "12345", Fail},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(centreKeyOutcome(row.difficulty, row.count, row.address, kHomeWorldGate), row.outcome)
        << row.difficulty << " " << row.count << " " << row.address;
  }
}

// A row that leaves its own address alone under Medium and Hard: Easy still refuses it, and every other
// address keeps its rule.
TEST(CentreKeyTest, OwnAddressIgnoredUnderMediumAndHard) {
  GateRow row = kHomeWorldGate;
  row.opening.ownAddressInMediumAndHard = OpeningPolicy::OwnAddress::Ignored;
  using enum CentreKeyOutcome;
  const std::pair<const char*, CentreKeyOutcome> cases[] = {
      {"Easy", Fail}, {"Medium", Nothing}, {"Hard", Nothing}, {"", Nothing}};
  for (const auto& [level, outcome] : cases)
    EXPECT_EQ(centreKeyOutcome(level, 7, kOwn, row), outcome) << level;
  EXPECT_EQ(centreKeyOutcome("Medium", 7, kNoOrigin, row), Fail);
  EXPECT_EQ(centreKeyOutcome("Hard", 7, kForest, row), Accept);
  EXPECT_EQ(centreKeyOutcome("Medium", 6, "261123", row), Fail);
}

}  // namespace
}  // namespace game
