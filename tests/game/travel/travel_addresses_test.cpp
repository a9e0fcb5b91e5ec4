/*
 * Checks how a dialled address becomes a scene, and which worlds a trip may draw when the address
 * leads nowhere. The lookup takes the address, the rows of the trigger that was entered and the
 * planetEarth text, and returns a scene or nothing. The same address can therefore give different
 * results from different triggers. The draw turns a pick from 1 to 6 into a scene from that
 * trigger's list.
 */
#include "game/travel/travel_addresses.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/core/world_table.h"
#include "game/travel/travel_trigger.h"

namespace game {
namespace {

// Space and the home base are left out because their addresses do not work from every trigger; the
// case table below covers them.
constexpr std::array<World, 7> kPlanets = {World::HomeWorld, World::Forest, World::Cave, World::Lava,
                                           World::Snow,      World::Desert, World::Hunt};

TEST(TravelAddresses, EveryPlanetWorldAnswersToBothFormsFromEveryTrigger) {
  for (const TravelTriggerRow& row : travelTriggerRows()) {
    for (World world : kPlanets) {
      const WorldInfo& w = worldInfo(world);
      for (std::string_view address : {w.firstStyleAddress, w.secondStyleAddress}) {
        // planetEarth stays "false" here, so these addresses must work without it. A trigger's own
        // world is included.
        EXPECT_EQ(addressedScene(address, row.rows, "false"), std::optional(w.scene))
            << row.className << " " << address;
      }
    }
  }
}

struct Case {
  std::string_view address;
  World trigger;
  std::string_view planetEarth;
  std::optional<std::string_view> scene;  // nothing: a random world of the trigger's list
};

TEST(TravelAddresses, SpaceHomeBaseAndNearMisses) {
  // The home base address needs both the right text and the right trigger: with "true" it works
  // from the home world but not from the home base itself. Near misses must not match by prefix:
  // "263021628232" is the home world's address without its last 0 and gives nothing.
  const Case cases[] = {
      {"10-5-25-16-34-9-35", World::Forest, "false", scenes::kLava},  // the consoles' lava form
      {"00000000000000", World::HomeWorld, "false", scenes::kSpace},
      {"000000000000", World::HomeWorld, "false", scenes::kSpace},
      {"00-00-00-00-00-00-00", World::HomeWorld, "false", scenes::kSpace},
      {"000000000000", World::Cave, "false", std::nullopt},
      {"00000000000000", World::HomeBase, "false", std::nullopt},
      {"1612225273320", World::HomeWorld, "true", scenes::kHomeBase},
      {"16-12-22-5-27-33-35", World::Forest, "true", scenes::kHomeBase},
      {"1612225273320", World::Forest, "false", std::nullopt},
      {"1612225273320", World::Snow, "True", std::nullopt},  // only the exact "true"
      {"1612225273320", World::HomeBase, "true", std::nullopt},
      {"2630216282320", World::HomeWorld, "false", scenes::kHomeWorld},  // the own address reloads
      {"263021628232", World::Forest, "false", std::nullopt},
      {"26-30-21-6-28-23-20", World::Forest, "false", std::nullopt},
      {"", World::Forest, "false", std::nullopt},
      // Dialled glyph by glyph on a second-style console: one trailing "-" comes off, no more.
      {"32-20-11-5-10-27-35-", World::Lava, "false", scenes::kHunt},
      {"10-5-25-16-34-9-35-", World::Snow, "false", scenes::kLava},
      {"16-12-22-5-27-33-35-", World::Snow, "true", scenes::kHomeBase},
      {"32-20-11-5-10-27-35--", World::Lava, "false", std::nullopt},
      {"-", World::Forest, "false", std::nullopt},
  };
  for (const Case& c : cases) {
    // Two optionals are equal when both are empty or both hold the same scene, so an expected
    // nothing fails on any scene found.
    EXPECT_EQ(addressedScene(c.address, travelTriggerRow(c.trigger).rows, c.planetEarth), c.scene)
        << c.address << " from " << travelTriggerRow(c.trigger).className;
  }
}

TEST(TravelAddresses, RandomListsAreThePlanetWorldsLessTheTriggersOwn) {
  for (const TravelTriggerRow& row : travelTriggerRows()) {
    // The home base draws like the cave.
    const World own = row.world == World::HomeBase ? World::Cave : row.world;
    std::vector<std::string_view> expected;
    // The order matters and differs from kPlanets, which has the cave before the lava world. For
    // the forest trigger, pick 1 is the home world, pick 2 lava and pick 6 the hunt world.
    for (World world : {World::HomeWorld, World::Forest, World::Lava, World::Snow, World::Cave, World::Desert,
                        World::Hunt}) {
      if (world != own) expected.push_back(worldInfo(world).scene);
    }
    std::vector<std::string_view> drawn;
    // Picks count from 1, and seven worlds less one leave six.
    for (int pick = 1; pick <= 6; ++pick) drawn.push_back(randomDestination(row, pick));
    EXPECT_EQ(drawn, expected) << row.className;
  }
}

}  // namespace
}  // namespace game
