#pragma once

#include "engine/core/math.h"
#include "game/worlds/home/home_gate_row.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/player_kit.h"

// Where the home world's pieces stand, for its builder and for what others add to its scene.
namespace scenes::home_layout {

using engine::Vec3;

// The world is laid out around the gate's own positions: the start point, and the arrival point on a
// terrace in front of the raised gate, 14 m up. The start faces the gate across the sand: a walk straight
// ahead goes up a ramp in line with the view and onto the terrace into the horizon.
inline constexpr float kGroundTop = -1.5f;
inline constexpr Vec3 kStart = game::kHomeWorldStart;
inline constexpr float kStartYaw = game::kHomeWorldStartEuler.y;
inline constexpr Vec3 kArrival = game::kHomeWorldArrival;
inline constexpr float kTerraceTop = kArrival.y - kit::kPlayerFeet;
// Between the arrival point (3.5 m in front of the horizon) and the line a walk from the start follows,
// which meets the horizon 3 m to the right of its middle.
inline constexpr Vec3 kGatePosition{37.3f, kit::gateCentreOn(kTerraceTop), 79.5f};
inline constexpr float kTerraceFront = 70.0f;
inline constexpr float kTerraceBack = 88.0f;
// The ramp and the terrace are centred on the gate and as wide as each other, so no wall stands across
// the terrace's front: a straight walk for the horizon from anywhere on the sand in front of the ramp's
// foot (the start, the console, the story character, where the wave mission is fought, out to 25 m either
// side of the gate's line) runs up the ramp and over the terrace into it.
inline constexpr float kTerraceHalfWidth = 20.0f;
inline constexpr float kTerraceLeft = kGatePosition.x - kTerraceHalfWidth;
inline constexpr float kTerraceRight = kGatePosition.x + kTerraceHalfWidth;
inline constexpr float kRampFoot = 15.0f;
inline constexpr float kRampX = kGatePosition.x;
inline constexpr float kRampWidth = kTerraceRight - kTerraceLeft;
// The console stands a few steps behind the start, its keys turned up the ramp to the terrace: a player
// who turns round at the start faces it, and one who comes back through the gate walks straight down
// to its face. Its post is behind it, where nobody walks.
inline constexpr Vec3 kConsolePosition{kStart.x, -0.4f, kStart.z - 3.7f};
inline constexpr float kConsoleYaw = 180.0f;

}  // namespace scenes::home_layout
