#pragma once

#include <span>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/world_table.h"

namespace game {

// One world's horizon collider switch.
struct HorizonColliderRow {
  std::string_view className;
  World world;
  // Where the world keeps that the player is passing through: the space level keeps a flag of its own
  // beside its gate state, which nothing clears; the others the "true" of their `Invortex` string.
  bool spaceArrivalFlag = false;
  // Off while the travel video plays, whatever the gate does (the space level's).
  bool offWhileTravelling = false;
};

std::span<const HorizonColliderRow> horizonColliderRows();
const HorizonColliderRow& horizonColliderRow(World world);

// Keeps the collider of its own object on while the gate opens or is open, or while the player who
// has just arrived through it is still passing through; off otherwise. Written every frame.
class HorizonCollider : public engine::Component {
 public:
  explicit HorizonCollider(const HorizonColliderRow& row) : row_(&row) {}
  const HorizonColliderRow& row() const { return *row_; }

  void onStart() override {}
  void onFrame() override;

 private:
  const HorizonColliderRow* row_;
};

template <class Derived, World W>
class HorizonColliderOf : public engine::ComponentOf<Derived, HorizonCollider> {
 public:
  HorizonColliderOf() : engine::ComponentOf<Derived, HorizonCollider>(horizonColliderRow(W)) {}
};
// The home base has none.
class DisableCollider : public HorizonColliderOf<DisableCollider, World::HomeWorld> {};
class DisableColliderCave : public HorizonColliderOf<DisableColliderCave, World::Cave> {};
class DisableColliderDesert : public HorizonColliderOf<DisableColliderDesert, World::Desert> {};
class DisableColliderForest : public HorizonColliderOf<DisableColliderForest, World::Forest> {};
class DisableColliderHunt : public HorizonColliderOf<DisableColliderHunt, World::Hunt> {};
class DisableColliderLave : public HorizonColliderOf<DisableColliderLave, World::Lava> {};
class DisableColliderSnow : public HorizonColliderOf<DisableColliderSnow, World::Snow> {};

}  // namespace game
