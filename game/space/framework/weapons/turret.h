#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/vehicles/gimbal_controller.h"

namespace game::zeltra {

// A weapon mount that turns on its own: the AI aims it through its gimbal.
class Turret : public engine::ComponentOf<Turret> {
 public:
  engine::Handle<GimbalController> gimbalController;
};

}  // namespace game::zeltra
