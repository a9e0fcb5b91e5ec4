#pragma once

#include <span>
#include <string_view>

#include "engine/scene/component.h"
#include "game/core/world_table.h"
#include "game/gate/world_extras.h"

namespace game {

inline constexpr int kModulesToUnlock = 2;
inline constexpr float kPadlockOver = -48.0f;    // local y of the padlock over the second style's button
inline constexpr float kPadlockAway = -1048.0f;  // and once it is unlocked
inline constexpr std::string_view kModuleMark = "group_1";  // in the name of what a tap must hit

// One world's power-module pickup: its zone and every other way it differs.
struct ModulePickupRow {
  std::string_view className;
  World world;
  std::string_view zone;  // the object the module sits in; empty: no module to take here
  float presentY = 0.0f;  // the zone's local height while the module waits, and once it is taken
  float takenY = 0.0f;
  // A pickup shows the world's objectives banner again (the home world's).
  bool reshowsObjectives = false;
};

std::span<const ModulePickupRow> modulePickupRows();
const ModulePickupRow& modulePickupRow(World world);

// The power module of a world: a tap takes it (once: only this world's "NotFind" to "Find" counts),
// the count over all worlds shows as two HUD icons, and at two the second gate style unlocks in the
// options panel, with its message once per game. Stored every frame, so the next world reads the count.
// One algorithm; the classes below bind it to a row.
class ModulePickup : public engine::Component {
 public:
  explicit ModulePickup(const ModulePickupRow& row) : row_(&row) {}

  const ModulePickupRow& row() const { return *row_; }
  ModulePickupState& pickup() const { return modulePickupState(row_->world); }

  void onStart() override;
  void onFrame() override;

 private:
  void takeOnTap();
  void showCount();

  const ModulePickupRow* row_;
};

template <class Derived, World W>
class ModulePickupOf : public engine::ComponentOf<Derived, ModulePickup> {
 public:
  ModulePickupOf() : engine::ComponentOf<Derived, ModulePickup>(modulePickupRow(W)) {}
};
class VexcoreDetectCave : public ModulePickupOf<VexcoreDetectCave, World::Cave> {};
class VexcoreDetectDesert : public ModulePickupOf<VexcoreDetectDesert, World::Desert> {};
class VexcoreDetectEgypt : public ModulePickupOf<VexcoreDetectEgypt, World::HomeWorld> {};
class VexcoreDetectForest : public ModulePickupOf<VexcoreDetectForest, World::Forest> {};
class VexcoreDetectHunt : public ModulePickupOf<VexcoreDetectHunt, World::Hunt> {};
class VexcoreDetectLave : public ModulePickupOf<VexcoreDetectLave, World::Lava> {};
class VexcoreDetectSnow : public ModulePickupOf<VexcoreDetectSnow, World::Snow> {};
class VexcoreDetectHaldor : public ModulePickupOf<VexcoreDetectHaldor, World::HomeBase> {};

}  // namespace game
