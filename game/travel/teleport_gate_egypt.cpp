/*
 * Looks up the gate models and console at creation and again each frame, so the home world's state
 * follows the scene; Reglages is looked up only once.
 */
#include "game/travel/teleport_gate_egypt.h"

#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"
#include "game/travel/gate_models.h"

namespace game {

void TeleportGateEgypt::findGates() {
  findGateModels(scene(), gateState(World::HomeWorld));
}

void TeleportGateEgypt::onCreate() {
  findGates();
  gateState(World::HomeWorld).style.Reglages = objectNamed(scene(), "Reglages");
}

void TeleportGateEgypt::onFrame() {
  findGates();
}

}  // namespace game
