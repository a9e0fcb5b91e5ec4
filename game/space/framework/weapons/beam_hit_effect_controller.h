#pragma once

#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game::zeltra {

// The glow where a beam strikes: it sits at the hit point facing out of the surface, and shows only
// while the beam meets something.
class BeamHitEffectController : public engine::ComponentOf<BeamHitEffectController> {
 public:
  Event<> onActivated;
  Event<> onDeactivated;
  Event<> onHit;

  // The beam's level; this effect does not change with it.
  virtual void SetLevel(float /*level*/) {}
  virtual void SetActivation(bool activate);
  virtual void OnHit(const engine::RaycastHit& hit);
};

}  // namespace game::zeltra
