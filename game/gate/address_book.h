#pragma once

#include <string_view>

#include "game/gate/world_gate_state.h"

namespace engine {
class SettingsStore;
}

// The worlds a first-style gate world knows: the stored planet flags and the address book that shows
// them. Worlds without the home base's row (`withEarth` false) neither read nor write "planetEarth" and
// leave the Earth entry alone.
namespace game::addressbook {

// Reads the eight flags into the state, marks the current scene's world as found, writes them back.
void discoverPlanet(WorldGateState& s, engine::SettingsStore& store, std::string_view sceneName,
                    bool withEarth);
// Shows or hides each world's entry by its flag.
void hideDisplay(WorldGateState& s, bool withEarth);

}  // namespace game::addressbook
