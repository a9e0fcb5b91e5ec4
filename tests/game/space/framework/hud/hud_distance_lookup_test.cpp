/*
 * Checks how a distance in metres becomes a HUD label. A scene is built with the component, whose
 * range and step settings shape label tables, and those tables are then read through the static
 * Lookup, so a scene must be built before the first read. Because the tables are static, they stay
 * readable after the scene that built them is replaced.
 */
#include "game/space/framework/hud/hud_distance_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

class HUDDistanceLookupTest : public testing::SpaceFixture {
 protected:
  // Both settings are written inside the build callback, so the tables made along with the scene
  // already reflect them.
  void lookup(int maxRange, float resolution) {
    build([maxRange, resolution](engine::Scene& s) {
      auto& l = s.createObject("Distances").addComponent<HUDDistanceLookup>();
      l.maxRangeInMetres = maxRange;
      l.kilometreResolution = resolution;
    });
  }
};

TEST_F(HUDDistanceLookupTest, MetresBelowTheThresholdKilometreStepsAboveAndOutOfRangePastTheTables) {
  struct Row {
    int maxRange;
    float resolution;
    float distance;
    const char* label;
  };
  // Steps round down: 250 m in 0.1 km steps is step 2, "0.2 KM", and 1600 m in 0.25 km steps is
  // step 6, "1.5 KM". Step 7 is 1.75 km, which prints as 1.8 with one decimal.
  const std::vector<Row> rows = {
      {10000, 0.1f, 0.0f, "0 M"},
      {10000, 0.1f, 150.7f, "150 M"},
      {10000, 0.1f, 199.9f, "199 M"},
      {10000, 0.1f, 200.0f, "0.2 KM"},
      {10000, 0.1f, 250.0f, "0.2 KM"},
      {10000, 0.1f, 300.0f, "0.3 KM"},
      {10000, 0.1f, 1234.0f, "1.2 KM"},
      {10000, 0.1f, 9999.0f, "9.9 KM"},
      {10000, 0.1f, 10000.0f, "OutOfRange"},
      {10000, 0.1f, 52000.0f, "OutOfRange"},
      {10000, 0.25f, 1600.0f, "1.5 KM"},
      {10000, 0.25f, 1750.0f, "1.8 KM"},
      {999, 0.1f, 150.0f, "150 M"},
      {999, 0.1f, 200.0f, "OutOfRange"},
      {999, 0.1f, 900.0f, "OutOfRange"},
  };
  for (const Row& row : rows) {
    lookup(row.maxRange, row.resolution);
    EXPECT_EQ(HUDDistanceLookup::Lookup(row.distance), row.label)
        << row.distance << " m, up to " << row.maxRange << " m in steps of " << row.resolution << " km";
  }
  lookup(10000, 0.1f);
  // Ten kilometres in 0.1 km steps give 100 labels, 0.0 to 9.9, so 10000 m would be entry 100, one
  // past the end.
  ASSERT_EQ(HUDDistanceLookup::s_DistanceLookupKilometres.size(), 100u);
  EXPECT_EQ(HUDDistanceLookup::s_DistanceLookupKilometres.front(), "0.0 KM");
  EXPECT_EQ(HUDDistanceLookup::s_DistanceLookupMetres.size(), 200u);
  EXPECT_EQ(HUDDistanceLookup::Lookup(-5.0f), "OutOfRange") << "a negative distance reads past the tables";
}

TEST_F(HUDDistanceLookupTest, ASecondLookupRebuildsTheTablesAndRemovesItselfAndTheTablesOutliveTheScene) {
  build([](engine::Scene& s) {
    s.createObject("First").addComponent<HUDDistanceLookup>();
    auto& second = s.createObject("Second").addComponent<HUDDistanceLookup>();
    second.outOfRangeLabel = "FAR";
    second.maxRangeInMetres = 2000;
  });
  frames(1);
  EXPECT_EQ(HUDDistanceLookup::Instance(), &component<HUDDistanceLookup>("First"));
  EXPECT_EQ(scene().findAny("Second"), nullptr);
  EXPECT_EQ(HUDDistanceLookup::Lookup(2500.0f), "FAR") << "the second one's settings built the tables";
  // An empty scene takes the component away, yet 1500 m still finds its label in the tables built
  // for 2000 m.
  build([](engine::Scene&) {});
  EXPECT_EQ(HUDDistanceLookup::Instance(), nullptr);
  EXPECT_EQ(HUDDistanceLookup::Lookup(1500.0f), "1.5 KM");
}

}  // namespace
}  // namespace game::zeltra
