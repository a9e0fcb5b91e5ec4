/*
 * Chooses the label's text anew each frame from the lander's state; SetPrompts only stores the
 * strings, so a changed prompt appears at the next onFrame.
 */
#include "game/space/framework/vehicles/hud_ship_lander.h"

#include "game/space/framework/vehicles/ship_lander.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

void HUDShipLander::SetPrompts(std::string launch, std::string land) {
  launchPrompt = std::move(launch);
  landPrompt = std::move(land);
}

void HUDShipLander::onFrame() {
  TamrikText* label = promptText.get();
  if (label == nullptr) return;
  const ShipLander* lander = shipLander.get();
  // Stays empty when no prompt fits, and writing it then clears the previous one.
  std::string shown;
  if (lander != nullptr && lander->CurrentState() == ShipLanderState::Landed) {
    shown = launchPrompt;
  } else if (lander != nullptr && lander->CurrentState() == ShipLanderState::Launched &&
             lander->CheckCanLand()) {
    shown = landPrompt;
  }
  label->setText(shown);
}

}  // namespace game::zeltra
