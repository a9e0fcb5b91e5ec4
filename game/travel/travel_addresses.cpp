#include "game/travel/travel_addresses.h"

#include <array>

#include "game/core/stored_keys.h"
#include "game/core/world_table.h"

namespace game {

namespace {
// The rows in the order the triggers compare them.
constexpr std::array<World, 9> kRowOrder = {World::HomeWorld, World::Forest, World::Lava,
                                            World::Snow,      World::Cave,   World::Desert,
                                            World::Hunt,      World::Space,  World::HomeBase};

bool matches(const WorldInfo& w, std::string_view address) {
  if (address == w.firstStyleAddress || address == w.secondStyleAddress) return true;
  if (w.world == World::Space) return address == kSpaceShortAddress;
  if (w.world == World::Lava) return address == kLavaConsoleAddress;
  return false;
}
}  // namespace

std::optional<std::string_view> addressedScene(std::string_view totalAdress, AddressRows rows,
                                               std::string_view planetEarth) {
  // A second-style console dialled by hand follows every glyph with "-", the last one too.
  if (totalAdress.ends_with('-')) totalAdress.remove_suffix(1);
  for (World world : kRowOrder) {
    if (world == World::Space && !rows.space) continue;
    if (world == World::HomeBase && !(rows.homeBase && planetEarth == flags::kLowerTrue)) continue;
    const WorldInfo& w = worldInfo(world);
    if (matches(w, totalAdress)) return w.scene;
  }
  return std::nullopt;
}

}  // namespace game
