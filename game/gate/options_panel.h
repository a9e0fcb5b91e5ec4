#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "game/gate/world_gate_state.h"

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

// The small operations around a first-style gate: options panel and pages, the once-only tutorial,
// planet discovery, the address book, the position reset and the camera switch. Every first-style
// manager runs these on its own world's state.
namespace game::options {

// Set OptionShow means the panel is hidden and this call opens it; to force it shut, clear OptionShow
// first.
void showOptions(WorldGateState& s);
void showTutorial(WorldGateState& s, engine::SettingsStore& store);
// Worlds without the Earth entry (`withEarth` false) neither read nor write "planetEarth" and leave the
// Earth entry of the address book alone.
void discoverPlanet(WorldGateState& s, engine::SettingsStore& store, std::string_view sceneName, bool withEarth = true);
void hideDisplay(WorldGateState& s, bool withEarth = true);
void resetPosition(WorldGateState& s, engine::Vec3 position, engine::Vec3 euler);
// Moves the player only: the rotation, the arrival flag and the cameras stay as they are.
void resetPosition(WorldGateState& s, engine::Vec3 position);
void changeOptionPlus1(WorldGateState& s);
// The same, logging the page first, as the home world does.
void changeOptionPlus1(WorldGateState& s, engine::Log& log);
void changeOptionMoins1(WorldGateState& s);
void changeOptionPlus1Tuto(WorldGateState& s);
void changeOptionMoins1Tuto(WorldGateState& s);
void switchCamera(WorldGateState& s);

}  // namespace game::options
