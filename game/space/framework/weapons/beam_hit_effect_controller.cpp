/*
 * Shows, hides and places the effect object, raising an event for each step.
 */
#include "game/space/framework/weapons/beam_hit_effect_controller.h"

#include "engine/scene/scene_object.h"

namespace game::zeltra {

void BeamHitEffectController::SetActivation(bool activate) {
  object().setActive(activate);
  if (activate) {
    onActivated.raise();
  } else {
    onDeactivated.raise();
  }
}

void BeamHitEffectController::OnHit(const engine::RaycastHit& hit) {
  // Activates the object directly, so onActivated is not raised here; that comes only from
  // SetActivation.
  object().setActive(true);
  object().setPosition(hit.point);
  object().setRotation(engine::lookRotation(hit.normal));
  onHit.raise();
}

}  // namespace game::zeltra
