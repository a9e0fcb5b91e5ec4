#include "game/travel/disable_collider.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/gate/world_extras.h"

namespace game {

namespace {
using enum World;
const std::array<HorizonColliderRow, 8> kRows = {{
    {"DisableCollider", HomeWorld},
    {"DisableColliderCave", Cave},
    {"DisableColliderDesert", Desert},
    {"DisableColliderForest", Forest},
    {"DisableColliderHunt", Hunt},
    {"DisableColliderLave", Lava},
    {"DisableColliderSnow", Snow},
    {.className = "DisableColliderSpace",
     .world = Space,
     .spaceArrivalFlag = true,
     .offWhileTravelling = true},
}};
}  // namespace

std::span<const HorizonColliderRow> horizonColliderRows() {
  return kRows;
}

const HorizonColliderRow& horizonColliderRow(World world) {
  return *std::find_if(kRows.begin(), kRows.end(),
                       [world](const HorizonColliderRow& r) { return r.world == world; });
}

void HorizonCollider::onFrame() {
  // A horizon object without a collider is a scene mistake: reported once, nothing else to switch.
  auto* collider = object().getComponent<engine::Collider>();
  if (collider == nullptr) {
    log().errorOnce(fmt::format("{} on \"{}\": no collider", row_->className, object().name()));
    return;
  }
  const WorldGateState& s = gateState(row_->world);
  // Exactly "true": "True", "false" and the stored default "False" all keep the horizon shut.
  const bool passing =
      row_->spaceArrivalFlag ? spaceLevelExtras().Invortex : s.world.Invortex == flags::kLowerTrue;
  collider->setEnabled((s.status.horizonBusy() || passing) && !(row_->offWhileTravelling && s.world.esplay));
}

}  // namespace game
