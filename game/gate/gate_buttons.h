#pragma once

#include <array>

#include "game/gate/first_style_manager.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_setup.h"

namespace game {

// The buttons every first-style world's start step binds: the camera button, the options panel's close
// buttons, the options button, the position reset and the page arrows.
inline constexpr std::array<GateButton, 7> kGateButtons = {
    bind<&PanelsPart::ImageOrus, &PanelsPart::ButtonOrus, &FirstStyleManager::SwitchCamera>(
        gate_names::kCameraButton),
    bind<&PanelsPart::ImageButtonQuit, &PanelsPart::ButtonQuit, &FirstStyleManager::ShowOptions>(
        gate_names::kQuit),
    bind<&PanelsPart::ImageButtonQuit2, &PanelsPart::ButtonQuit2, &FirstStyleManager::ShowOptions>(
        gate_names::kQuit2),
    bind<&PanelsPart::ImageButtonReglage, &PanelsPart::ButtonReglage, &FirstStyleManager::ShowOptions>(
        gate_names::kOptionsButton),
    bind<&PanelsPart::ImageResetPosition, &PanelsPart::ButtonResetPosition,
         &FirstStyleManager::ResetPosition>(gate_names::kResetPosition),
    bind<&PanelsPart::FlecheGauche, &PanelsPart::BFlecheGauche, &FirstStyleManager::ChangeOptionMoins1>(
        gate_names::kPageLeft),
    bind<&PanelsPart::FlecheDroite, &PanelsPart::BFlecheDroite, &FirstStyleManager::ChangeOptionPlus1>(
        gate_names::kPageRight),
};

// One table of the shared buttons followed by a world's own.
template <std::size_t N>
constexpr std::array<GateButton, kGateButtons.size() + N> withGateButtons(
    const std::array<GateButton, N>& own) {
  return joined(kGateButtons, own);
}

}  // namespace game
