/*
 * Spells out the numbered object names and material paths in one table, built on the first call
 * and shared by reference afterwards. The strings must match the scenes' names and resource paths
 * exactly, padding included.
 */
#include "game/gate/gate_names.h"

#include <fmt/format.h>

namespace game::gate_names {

namespace {
Numbered build() {
  Numbered n;
  for (std::size_t k = 1; k <= kGlyphKeys; ++k) {
    n.key[k] = std::to_string(k);
    n.pad[k] = n.key[k] + "P";
    n.lit[k] = n.key[k] + "Open";
  }
  for (std::size_t k = 1; k <= kFullDial; ++k) {
    n.press[k] = fmt::format("Press{}", k);
    n.chevronLocked[k] = fmt::format("Chevron{}Locked", k);
  }
  // Lamps count from 0 but their names from 1: k = 0 gives Lamp.112 and k = 6 gives Lamp.712.
  for (std::size_t k = 0; k < n.lamp.size(); ++k) n.lamp[k] = fmt::format("Lamp.{}12", k + 1);
  for (std::size_t k = 1; k <= kAirGates; ++k) n.airGate[k] = fmt::format("AirGate{}", k);
  for (std::size_t k = 0; k < n.opening.size(); ++k)
    n.opening[k] = fmt::format("Materials\\Opening\\Opening{:03}", k);
  // Starts at 1 and is unpadded, Horizon1, whereas the opening and closing paths start at 000.
  for (std::size_t k = 1; k < n.horizon.size(); ++k)
    n.horizon[k] = fmt::format("Materials\\Horizon\\Horizon{}", k);
  for (std::size_t k = 0; k < n.closing.size(); ++k)
    n.closing[k] = fmt::format("Materials\\Closing\\Closing{:03}", k);
  return n;
}
}  // namespace

const Numbered& numbered() {
  static const Numbered names = build();
  return names;
}

}  // namespace game::gate_names
