/*
 * Looks up three objects by fixed names and stores them in the given world's style state,
 * replacing earlier references.
 */
#include "game/travel/gate_models.h"

#include "game/shared/scene_helpers.h"

namespace game {

void findGateModels(const engine::Scene& scene, WorldGateState& s) {
  s.style.Gate1 = objectNamed(scene, "FinalGateV2 1");
  s.style.Gate2 = objectNamed(scene, "Corvane_Wayring");
  s.style.Kelpad1 = objectNamed(scene, "FinalKelpadV3");
}

}  // namespace game
