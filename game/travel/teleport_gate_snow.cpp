/*
 * Fills the snow world's style state once, at creation; this class has no frame step to refresh
 * it.
 */
#include "game/travel/teleport_gate_snow.h"

#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/travel/gate_models.h"

namespace game {

void TeleportGateSnow::onCreate() {
  WorldGateState& s = gateState(World::Snow);
  findGateModels(scene(), s);
  s.style.Reglages = objectNamed(scene(), "Reglages");
}

}  // namespace game
