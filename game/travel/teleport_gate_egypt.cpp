#include "game/travel/teleport_gate_egypt.h"

#include "game/shared/scene_helpers.h"
#include "game/worlds/home/manage_wayring.h"

namespace game {

void TeleportGateEgypt::findGates() {
  WorldGateState& s = ManageWayring::state();
  s.Gate1 = objectNamed(scene(), "FinalGateV2 1");
  s.Gate2 = objectNamed(scene(), "Corvane_Wayring");
  s.Kelpad1 = objectNamed(scene(), "FinalKelpadV3");
}

void TeleportGateEgypt::onCreate() {
  findGates();
  ManageWayring::state().Reglages = objectNamed(scene(), "Reglages");
}

void TeleportGateEgypt::onFrame() { findGates(); }

}  // namespace game
