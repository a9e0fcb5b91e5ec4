#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game::zeltra {

class ShipLander;
class TamrikText;

// The lander's prompt on the HUD: the launch prompt while landed, the land prompt while flying with ground
// in reach, nothing otherwise. The ship's lander input writes both prompts.
class HUDShipLander : public engine::ComponentOf<HUDShipLander> {
 public:
  engine::Handle<ShipLander> shipLander;
  engine::Handle<TamrikText> promptText;
  std::string launchPrompt;
  std::string landPrompt;

  void SetPrompts(std::string launch, std::string land);
  void onFrame() override;
};

}  // namespace game::zeltra
