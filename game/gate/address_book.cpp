/*
 * Keeps track of which planets are known and lays out the gate's address display to match.
 * discoverPlanet loads the flags into the shared state, marks the planet of the current scene and
 * stores them; hideDisplay then reads only that state, so it needs the flags loaded first. In
 * both, `withEarth` decides whether the home base takes part.
 */
#include "game/gate/address_book.h"

#include <span>

#include "engine/settings/settings_store.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/gate/gate_names.h"
#include "game/shared/scene_helpers.h"

namespace game::addressbook {

namespace {
constexpr float kEntryAway = -2000.0f;

void setText(const TextRef& label, std::string_view text) {
  if (auto* l = label.get()) l->setText(std::string(text));
}

struct PlanetFlag {
  std::string DiscoveryPart::*flag;
  std::string_view key;
  std::string_view fallback;
  std::string_view scene;
};
// The fallbacks make the home world and the forest known from the beginning, while the others
// start undiscovered.
const PlanetFlag kPlanetFlags[] = {
    {&DiscoveryPart::planetEgypt, keys::kPlanetEgypt, flags::kLowerTrue, scenes::kHomeWorld},
    {&DiscoveryPart::planetForest, keys::kPlanetForest, flags::kLowerTrue, scenes::kForest},
    {&DiscoveryPart::planetLave, keys::kPlanetLave, flags::kLowerFalse, scenes::kLava},
    {&DiscoveryPart::planetSnow, keys::kPlanetSnow, flags::kLowerFalse, scenes::kSnow},
    {&DiscoveryPart::planetCave, keys::kPlanetCave, flags::kLowerFalse, scenes::kCave},
    {&DiscoveryPart::planetDesert, keys::kPlanetDesert, flags::kLowerFalse, scenes::kDesert},
    {&DiscoveryPart::planetHunt, keys::kPlanetHunt, flags::kLowerFalse, scenes::kHunt},
    {&DiscoveryPart::planetEarth, keys::kPlanetEarth, flags::kLowerFalse, scenes::kHomeBase},
};
}  // namespace

void discoverPlanet(WorldGateState& s, engine::SettingsStore& store, std::string_view sceneName,
                    bool withEarth) {
  // The Earth row is the table's last.
  const std::span<const PlanetFlag> rows(kPlanetFlags,
                                         withEarth ? std::size(kPlanetFlags) : std::size(kPlanetFlags) - 1);
  for (const PlanetFlag& p : rows) s.discovery.*p.flag = store.getString(p.key, p.fallback);
  // Only an exact kLowerFalse is turned into kLowerTrue. Entering the cave scene with planetCave
  // "false" makes it known, and hideDisplay then moves its symbol from -2000 to -217.
  for (const PlanetFlag& p : rows) {
    if (s.discovery.*p.flag == flags::kLowerFalse && sceneName == p.scene)
      s.discovery.*p.flag = flags::kLowerTrue;
  }
  // Writes back every row it loaded, so the fallbacks are stored too on the first call. Without
  // Earth, that planet's flag and key stay untouched.
  for (const PlanetFlag& p : rows) store.setString(p.key, s.discovery.*p.flag);
}

void hideDisplay(WorldGateState& s, bool withEarth) {
  // These two symbols are only ever switched on here; an undiscovered one is left as the scene has
  // it.
  if (s.discovery.planetEgypt != flags::kLowerFalse) {
    if (auto* o = s.discovery.SymboleEgypt.get()) o->setActive(true);
  }
  if (s.discovery.planetForest != flags::kLowerFalse) {
    if (auto* o = s.discovery.SymboleForest.get()) o->setActive(true);
  }
  if (withEarth)
    setText(s.discovery.UnkonwPlanetEarth, s.discovery.planetEarth == flags::kLowerFalse
                                               ? gate_names::kUnknownPlanet
                                               : gate_names::kEarthPlanet);
  // Holds references into the gate state, so an entry is good only while this call runs.
  struct Entry {
    const ObjectRef& symbol;
    const std::string& flag;
    const TextRef& label;
    float knownY;
  };
  const Entry entries[] = {
      {s.discovery.SymboleLave, s.discovery.planetLave, s.discovery.UnkonwSymboleLave, 86.0f},
      {s.discovery.SymboleSnow, s.discovery.planetSnow, s.discovery.UnkonwSymboleSnow, -58.0f},
      {s.discovery.SymboleCave, s.discovery.planetCave, s.discovery.UnkonwSymboleCave, -217.0f},
      {s.discovery.SymboleDesert, s.discovery.planetDesert, s.discovery.UnkonwSymboleDesert, -386.0f},
      {s.discovery.SymboleHunt, s.discovery.planetHunt, s.discovery.UnkonwSymboleHunt, -226.0f},
      {s.discovery.SymboleEarth, s.discovery.planetEarth, s.discovery.UnkonwSymboleEarth, -370.0f},
  };
  // Dropping the last element leaves out Earth, which therefore has to stay at the end of the
  // list.
  for (const Entry& e :
       std::span<const Entry>(entries, withEarth ? std::size(entries) : std::size(entries) - 1)) {
    const bool unknown = e.flag == flags::kLowerFalse;
    setLocalY(e.symbol, unknown ? kEntryAway : e.knownY);
    // A known planet gets an empty label, which removes the unknown-address text from beside its
    // symbol.
    setText(e.label, unknown ? gate_names::kUnknownAddress : std::string_view());
  }
}

}  // namespace game::addressbook
