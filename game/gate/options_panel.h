#pragma once

#include <optional>

#include "engine/core/math.h"
#include "game/gate/world_gate_state.h"

namespace engine {
class SettingsStore;
}  // namespace engine

// The small operations around a first-style gate: the options panel and its pages, the once-only
// tutorial, the position reset and the camera switch. Every first-style manager runs these on its own
// world's state.
namespace game::options {

// Set OptionShow means the panel is hidden and this call opens it; to force it shut, clear OptionShow
// first.
void showOptions(WorldGateState& s);
void showTutorial(WorldGateState& s, engine::SettingsStore& store);
// Moves the player, and turns him where a rotation is given; the arrival flag and the cameras stay.
void resetPosition(WorldGateState& s, engine::Vec3 position, std::optional<engine::Vec3> euler);
void changeOptionPlus1(WorldGateState& s);
void changeOptionMoins1(WorldGateState& s);
void changeOptionPlus1Tuto(WorldGateState& s);
void changeOptionMoins1Tuto(WorldGateState& s);
void switchCamera(WorldGateState& s);

}  // namespace game::options
