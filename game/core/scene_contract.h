#pragma once

#include <optional>
#include <string_view>

// Tags and physics layers that components of different subsystems and the scenes agree on: the story
// soldiers sense the player and his bullets by layer and tell bullets apart by tag.
namespace game::tags {

// The player, on foot or in the parkour runner: the travel triggers let him through and a ground soldier's
// gun logs a hit on him.
inline constexpr std::string_view kPlayer = "Player";
// The player's hand-weapon projectiles.
inline constexpr std::string_view kBullet = "Bullet";
// The story soldiers' projectiles, which cost the player hit points.
inline constexpr std::string_view kKorvashBullet = "KorvashBullet";
// What the enemy dial zone lets dial the gate.
inline constexpr std::string_view kEnemy = "Enemy";
// The space gate's parts in front of and behind its horizon: flying into them costs a ship nothing.
inline constexpr std::string_view kGateFront = "DevantPorte";
inline constexpr std::string_view kGateBack = "DerrierePorte";

}  // namespace game::tags

namespace game::layers {

// The mobile player's body, so that the soldiers' sight spheres find him and not the ground.
inline constexpr int kPlayer = 12;
// The player's hand-weapon projectiles, which the soldiers sense as an alert.
inline constexpr int kPlayerBullets = 13;
inline constexpr int kSoldiers = 14;
inline constexpr int kSoldierBullets = 15;

// The layers scenes may name (a camera's culling layers, say); none for a name that is not one of them.
std::optional<int> layerNamed(std::string_view name);

}  // namespace game::layers
