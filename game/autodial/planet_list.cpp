/*
 * Looks up the planet buttons and sets their visibility and opacity from the gate state. find()
 * must run before refresh(), which skips whatever was not found. mayStartDial() is both the guard
 * on a click and the test for dimming, so what is shown and what is accepted agree.
 */
#include "game/autodial/planet_list.h"

#include "engine/scene/scene_object.h"
#include "game/core/stored_keys.h"

namespace game {

void PlanetList::find(const engine::Scene& scene) {
  for (std::size_t d = 0; d < kDestinations; ++d) {
    const std::string_view name = kPlanetButtons[d].name;
    engine::SceneObject* object = scene.findAny(name);
    B[d] = object != nullptr ? ObjectRef(object) : ObjectRef::missing("object", name);
    engine::Button* button = object != nullptr ? object->getComponent<engine::Button>() : nullptr;
    Bouton[d] = button != nullptr ? ButtonRef(button) : ButtonRef::missing("button on", name);
    // The missing references are already recorded above; only the fade needs a real object.
    if (object == nullptr) continue;
    auto* alpha = object->getComponent<engine::GroupAlpha>();
    // An object without a GroupAlpha is given one, so that refresh() can dim it.
    fade[d] = engine::Handle<engine::GroupAlpha>(
        alpha != nullptr ? alpha : &object->addComponent<engine::GroupAlpha>());
  }
}

void PlanetList::refresh(const WorldGateState& gate) const {
  const bool hard = gate.dial.difficulty == difficulty::kHard;
  const float alpha = mayStartDial(gate) ? 1.0f : kDimmed;
  for (std::size_t d = 0; d < kDestinations; ++d) {
    if (engine::GroupAlpha* f = fade[d].get()) f->alpha = alpha;
    engine::SceneObject* button = B[d].get();
    if (button == nullptr) continue;
    if (hard) {
      button->setActive(false);
    } else if (gate.discovery.*kPlanetButtons[d].discovered == flags::kLowerTrue) {
      button->setActive(true);
    }
  }
}

bool mayStartDial(const WorldGateState& gate) {
  return gate.dial.AdressCount == 0 && !gate.status.openGate() && !gate.status.GateOpen() &&
         !gate.status.GateEnclenche() && !gate.dial.AutoDial;
}

}  // namespace game
