#include "game/travel/disable_collider.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/worlds/home/manage_wayring.h"

namespace game {

namespace {
template <World W>
WorldGateState& planetGate() {
  return planetGateState(W).gate;
}
template <World W>
bool arrivedFlag() {
  return planetGateState(W).Invortex;
}
// Exactly "true": "True", "false" and the stored default "False" all keep the horizon shut.
bool homeWorldArrived() { return ManageWayring::state().Invortex == flags::kLowerTrue; }

using enum World;
const std::array<HorizonColliderRow, 7> kRows = {{
    {"DisableCollider", HomeWorld, &ManageWayring::state, homeWorldArrived},
    {"DisableColliderCave", Cave, planetGate<Cave>, arrivedFlag<Cave>},
    {"DisableColliderDesert", Desert, planetGate<Desert>, arrivedFlag<Desert>},
    {"DisableColliderForest", Forest, planetGate<Forest>, arrivedFlag<Forest>},
    {"DisableColliderHunt", Hunt, planetGate<Hunt>, arrivedFlag<Hunt>},
    {"DisableColliderLave", Lava, planetGate<Lava>, arrivedFlag<Lava>},
    {"DisableColliderSnow", Snow, planetGate<Snow>, arrivedFlag<Snow>},
}};
}  // namespace

std::span<const HorizonColliderRow> horizonColliderRows() { return kRows; }

const HorizonColliderRow& horizonColliderRow(World world) {
  return *std::find_if(kRows.begin(), kRows.end(), [world](const HorizonColliderRow& r) { return r.world == world; });
}

void HorizonCollider::onFrame() {
  // A horizon object without a collider is a scene mistake: reported once, nothing else to switch.
  auto* collider = object().getComponent<engine::Collider>();
  if (collider == nullptr) {
    log().errorOnce(fmt::format("{} on \"{}\": no collider", row_->className, object().name()));
    return;
  }
  const WorldGateState& s = row_->gate();
  collider->setEnabled(s.GateOpen || s.openGate || row_->invortex());
}

}  // namespace game
