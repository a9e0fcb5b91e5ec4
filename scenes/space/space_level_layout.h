#pragma once

#include "engine/core/math.h"

// Where the space level's pieces stand, in world units from the player's starting point; the ship starts
// there facing +z. The gate lies ahead and a little to the left, the first capital ship beyond it on the
// right, the mothership further out on the left; the two reinforcements wait far behind until the level
// brings them in beside the player.
namespace scenes::space_level {

inline constexpr engine::Vec3 kShipStart{0.0f, 0.0f, 0.0f};

inline constexpr engine::Vec3 kGateAt{-200.0f, 20.0f, 520.0f};
// The gate turns its horizon towards the start, a little across the line from it; flying straight on
// from the start passes its ring on the right.
inline constexpr engine::Vec3 kGateAngles{0.0f, 15.0f, 0.0f};

inline constexpr engine::Vec3 kFirstCapitalShipAt{420.0f, 60.0f, 1500.0f};
// At about the height the fight is flown at: the mothership walks a flat lane there, and heads for the
// point of it nearest the player's ship.
inline constexpr engine::Vec3 kMothershipAt{-700.0f, -20.0f, 2100.0f};
// Out of every range until the reinforcements place them.
inline constexpr engine::Vec3 kReinforcementsParkedAt{9000.0f, 4000.0f, -12000.0f};
inline constexpr engine::Vec3 kReinforcementsParkedSpacing{600.0f, 0.0f, 0.0f};

// The fighters' waves warp in ahead, between the gate and the capital ship.
inline constexpr engine::Vec3 kWaveAt{150.0f, 40.0f, 1000.0f};

// Scenery: a planet low on the right, the sun high on the left, stars all round, rocks about the gate.
inline constexpr engine::Vec3 kPlanetAt{4200.0f, -2200.0f, 11000.0f};
inline constexpr float kPlanetDiameter = 3000.0f;
inline constexpr engine::Vec3 kSunAngles{30.0f, -35.0f, 0.0f};
inline constexpr float kSunDistance = 9000.0f;
inline constexpr float kSunDiameter = 500.0f;
inline constexpr float kStarDistance = 14000.0f;
inline constexpr int kStars = 260;
inline constexpr float kStarDiameter = 45.0f;
inline constexpr engine::Vec3 kAsteroidFieldAt{-650.0f, -100.0f, 1300.0f};
inline constexpr float kFarClip = 30000.0f;

}  // namespace scenes::space_level
