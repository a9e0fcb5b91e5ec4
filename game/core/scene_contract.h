#pragma once

#include <limits>
#include <optional>
#include <string_view>

namespace engine {
class SceneObject;
}

// Tags and physics layers that components of different subsystems and the scenes agree on: the story
// soldiers sense the player and his bullets by layer and tell bullets apart by tag. And the two things
// whoever plays against the game's enemies asks of them and of the player's weapon, whatever their class.
namespace game::tags {

// The player, on foot or in the parkour runner: the travel triggers let him through.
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

namespace game {

// What the player fights says for itself whether it is out of the fight: dead by its own account. Every
// enemy class fills it (a game test holds what each scene marks as an enemy to that), so that what plays
// against them, the scenario runner's player among others, needs to know no class of enemy.
class Downable {
 public:
  virtual bool isDown() const = 0;

 protected:
  Downable() = default;
  Downable(const Downable&) = default;
  Downable& operator=(const Downable&) = default;
  ~Downable() = default;
};

// Whether an object is out of the fight: gone, switched off, or down by the account of the nearest
// Downable on it or above it (what it is part of).
bool isDown(const engine::SceneObject* object);

// What a weapon the player aims shows of itself to whoever aims it.
struct AimedWeaponView {
  // Where its rounds leave, flying parallel to the view; none: from the view itself.
  const engine::SceneObject* muzzle = nullptr;
  float roundSpeed = std::numeric_limits<float>::infinity();  // units a second
  bool empty = false;                                         // to be reloaded before it fires again
};

class AimedWeapon {
 public:
  virtual AimedWeaponView aimedView() const = 0;

 protected:
  AimedWeapon() = default;
  AimedWeapon(const AimedWeapon&) = default;
  AimedWeapon& operator=(const AimedWeapon&) = default;
  ~AimedWeapon() = default;
};

}  // namespace game
