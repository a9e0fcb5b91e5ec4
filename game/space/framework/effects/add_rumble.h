#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shared/curve.h"
#include "game/space/framework/effects/rumble_manager.h"

namespace game::zeltra {

// A one-off rumble set in the scene (an explosion): each enable starts one, after its delay, at where
// the object is by then.
class AddRumble : public engine::ComponentOf<AddRumble> {
 public:
  bool runOnEnable = true;
  bool distanceBased = true;
  float delay = 0.0f;  // seconds; even 0 waits for a later frame
  float maxLevel = 1.0f;
  float duration = 1.0f;
  Curve rumbleCurve = straightCurve(1.0f, 0.0f);

  void onEnable() override;
  // Nothing while the object is inactive in the scene.
  void Run() { Run(delay); }
  void Run(float runDelay);

 private:
  engine::Routine addAfter(float wait);
};

}  // namespace game::zeltra
