#pragma once

#include <array>

#include "game/gate/first_style_manager.h"
#include "game/gate/gate_setup.h"

namespace game {

// The buttons every first-style world's start step binds: the camera button, the options panel's close
// buttons, the options button, the position reset and the page arrows.
inline constexpr std::array<GateButton, 7> kGateButtons = {
    bind<&PanelsPart::ImageOrus, &PanelsPart::ButtonOrus, &FirstStyleManager::SwitchCamera>("Oeil"),
    bind<&PanelsPart::ImageButtonQuit, &PanelsPart::ButtonQuit, &FirstStyleManager::ShowOptions>("Quit"),
    bind<&PanelsPart::ImageButtonQuit2, &PanelsPart::ButtonQuit2, &FirstStyleManager::ShowOptions>("Quit2"),
    bind<&PanelsPart::ImageButtonReglage, &PanelsPart::ButtonReglage, &FirstStyleManager::ShowOptions>(
        "Reglages"),
    bind<&PanelsPart::ImageResetPosition, &PanelsPart::ButtonResetPosition,
         &FirstStyleManager::ResetPosition>("ButtonResetPosition"),
    bind<&PanelsPart::FlecheGauche, &PanelsPart::BFlecheGauche, &FirstStyleManager::ChangeOptionMoins1>(
        "FlecheGauche"),
    bind<&PanelsPart::FlecheDroite, &PanelsPart::BFlecheDroite, &FirstStyleManager::ChangeOptionPlus1>(
        "FlecheDroite"),
};

// One table of the shared buttons followed by a world's own.
template <std::size_t N>
constexpr std::array<GateButton, kGateButtons.size() + N> withGateButtons(
    const std::array<GateButton, N>& own) {
  return joined(kGateButtons, own);
}

}  // namespace game
