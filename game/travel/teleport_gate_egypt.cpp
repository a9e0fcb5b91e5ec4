#include "game/travel/teleport_gate_egypt.h"

#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"

namespace game {

void TeleportGateEgypt::findGates() {
  WorldGateState& s = gateState(World::HomeWorld);
  s.style.Gate1 = objectNamed(scene(), "FinalGateV2 1");
  s.style.Gate2 = objectNamed(scene(), "Corvane_Wayring");
  s.style.Kelpad1 = objectNamed(scene(), "FinalKelpadV3");
}

void TeleportGateEgypt::onCreate() {
  findGates();
  gateState(World::HomeWorld).style.Reglages = objectNamed(scene(), "Reglages");
}

void TeleportGateEgypt::onFrame() { findGates(); }

}  // namespace game
