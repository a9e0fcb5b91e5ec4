/*
 * Walks the tables of a set-up step: settings first, then scene objects, and the buttons in a
 * separate call. Each row carries function pointers that pick its field, so the same loops serve
 * every world's tables.
 */
#include "game/gate/gate_setup.h"

#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/gate/first_style_manager.h"
#include "game/shared/scene_helpers.h"

namespace game {

void readAndFind(const engine::Component& host, WorldGateState& s, const GateSetUpStep& step) {
  const engine::Scene& scene = host.scene();
  for (const StoredRead& r : step.reads) r.field(s) = host.settings().getString(r.key, r.fallback);
  for (const GateLookup& l : step.lookups) l.assign(s, scene, l.name, l.need);
}

void bindButtons(FirstStyleManager& manager, const GateSetUpStep& step) {
  WorldGateState& s = manager.worldState();
  const engine::Scene& scene = manager.scene();
  const engine::Handle<FirstStyleManager> self(&manager);
  for (const GateButton& b : step.buttons) {
    // Checked row by row, so buttons bound before a missing one stay bound.
    if (step.buttonsNeed == Need::Required)
      findForGate<engine::Button>(scene, b.name, Need::Required).require();
    // Takes the found button where the row names no field for it.
    ButtonRef unkept;
    bindButton(scene, b.name, b.image != nullptr ? &b.image(s) : nullptr,
               b.button != nullptr ? b.button(s) : unkept, self, b.operation);
  }
}

}  // namespace game
