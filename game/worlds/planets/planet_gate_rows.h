#pragma once

#include <array>
#include <string_view>

#include "game/core/world_table.h"
#include "game/gate/first_style_world.h"

namespace game {

// Every first-style address a gate on the five gate worlds knows, in the order Hard compares them. The
// list includes each world's own address, which the own-address rule turns away before the list is read.
inline constexpr std::array<std::string_view, 8> kKnownAddresses = {
    "2630216282320",  "36171127312220", "385251634920",  "313181781220",
    "11143522271920", "1328811362420",  "3238115102720", "1612225273320"};

// What the five gate worlds share and the home world does not: one step counter for the three horizon
// sequences, a faster burst, a brighter open horizon, the options slide without a tutorial page, keys
// free of the story, and the arrival push-out on this frame's player. Each world adds its own address,
// ring yaw, arrival zone, push step and reset point.
constexpr FirstStyleWorld planetGate(std::string_view scene, std::string_view ownAddress, float ringYaw,
                                     FirstStyleWorld::Zone zone, engine::Vec3 pushStep, engine::Vec3 resetPoint) {
  return FirstStyleWorld{
      .scene = scene,
      .ownAddress = ownAddress,
      .hardList = kKnownAddresses,
      .ringStartAngle = 94.4f,
      .resetPosition = resetPoint,
      .walkOutZone = zone,
      .walkOutStep = pushStep,
      .sharedSequenceCounter = true,
      .closingSoundSteps = 3,
      .silenceLoopDuringTravel = true,
      .tutorialPage = false,
      .panelReturnMoves = 1,
      .seatProximity = false,
      .walkOutAfterLookups = true,
      .storyGatesKeys = false,
      .burstGrowth = 0.07f,
      .burstShrink = 0.07f,
      .openHorizonLight = 7.0f,
      // Maximum 0.1 then minimum 0.101: the loop is out of earshot either way.
      .travelLoopMax = 0.1f,
      .travelLoopMin = 0.101f,
      .ringYaw = ringYaw,
      .ringRoll = -90.0f,
      .earthTitleLabel = "EarthText",
  };
}

inline constexpr FirstStyleWorld kCaveGate =
    planetGate(scenes::kCave, "11143522271920", 140.0f, {.maxX = -39.85778f, .maxZ = -12.33598f},
               {0.05f, 0.0f, 0.05f}, {-40.51907f, 0.457195f, -12.28662f});
inline constexpr FirstStyleWorld kDesertGate =
    planetGate(scenes::kDesert, "1328811362420", -90.0f, {.minZ = 565.0f}, {0.0f, 0.0f, -0.5f},
               {395.7f, 10.78631f, 564.9f});
inline constexpr FirstStyleWorld kForestGate =
    planetGate(scenes::kForest, "36171127312220", 73.0f, {.minX = 102.2868f, .maxZ = 110.2688f},
               {-0.05f, 0.0f, 0.05f}, {102.5498f, 26.39642f, 110.3001f});
inline constexpr FirstStyleWorld kHuntGate =
    planetGate(scenes::kHunt, "3238115102720", 187.0f, {.maxX = 3385.632f, .minZ = 1341.595f},
               {0.05f, 0.0f, -0.05f}, {3390.87f, 64.30532f, 1341.939f});
// The lava world's reset point lies inside its arrival zone, and its closing logs its counter.
inline constexpr FirstStyleWorld kLavaGate = [] {
  FirstStyleWorld row = planetGate(scenes::kLava, "385251634920", 135.8f, {.maxX = 228.1591f, .maxZ = 338.4557f},
                                   {0.05f, 0.0f, 0.05f}, {226.39f, 33.13421f, 337.41f});
  row.logsClosingStep = true;
  return row;
}();

// The row of a gate world (cave, desert, forest, hunt or lava); any other world gets the forest's.
const FirstStyleWorld& planetGateRow(World world);

}  // namespace game
