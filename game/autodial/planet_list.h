#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/group_alpha.h"
#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"
#include "game/shared/scene_helpers.h"

namespace game {

// The eight destinations of a world's planet list, in the order their buttons are bound.
enum class Destination { Egypt, Forest, Lave, Snow, Cave, Desert, Hunt, Earth };
inline constexpr std::size_t kDestinations = 8;

// One planet button: its object's name, the discovery flag that shows it and the world it dials.
struct PlanetButton {
  std::string_view name;
  std::string DiscoveryPart::*discovered;
  World world;
};

inline constexpr std::array<PlanetButton, kDestinations> kPlanetButtons = {{
    {"BEgypt", &DiscoveryPart::planetEgypt, World::HomeWorld},
    {"BForest", &DiscoveryPart::planetForest, World::Forest},
    {"BLave", &DiscoveryPart::planetLave, World::Lava},
    {"BSnow", &DiscoveryPart::planetSnow, World::Snow},
    {"BCave", &DiscoveryPart::planetCave, World::Cave},
    {"BDesert", &DiscoveryPart::planetDesert, World::Desert},
    {"BHunt", &DiscoveryPart::planetHunt, World::Hunt},
    {"BEarth", &DiscoveryPart::planetEarth, World::HomeBase},
}};

// The glyphs a planet button enters, in order; the seventh is always the point of origin.
using PlanetGlyphs = std::array<int, kFullDial>;
inline constexpr int kPointOfOrigin = 20;

// The glyphs of every world's planet list, the home base's included: each destination's keys as the
// address book gives them, so the console lights the address the player was given.
inline constexpr std::array<PlanetGlyphs, kDestinations> kPlanetGlyphs = [] {
  std::array<PlanetGlyphs, kDestinations> all{};
  for (std::size_t d = 0; d < kDestinations; ++d)
    all[d] = worldInfo(kPlanetButtons[d].world).firstStyleGlyphs;
  return all;
}();

// A world's eight planet buttons (BEgypt .. BEarth) and the buttons on them (BoutonEgypt .. BoutonEarth),
// in the order of kPlanetButtons.
struct PlanetList {
  // How much of its colour a button keeps while no dial can start.
  static constexpr float kDimmed = 0.35f;

  std::array<ObjectRef, kDestinations> B{};
  std::array<ButtonRef, kDestinations> Bouton{};
  std::array<engine::Handle<engine::GroupAlpha>, kDestinations> fade{};

  // Finds the buttons, hidden ones too (a world not yet discovered keeps its button hidden until it
  // is), and makes a click on button d run handlers[d] on `owner`. A missing button is left out.
  template <class Owner>
  void bind(const engine::Scene& scene, engine::Handle<Owner> owner,
            const std::array<void (Owner::*)(), kDestinations>& handlers) {
    find(scene);
    for (std::size_t d = 0; d < kDestinations; ++d) {
      if (engine::Button* button = Bouton[d].get()) {
        button->addClickHandler([owner, handler = handlers[d]] {
          if (Owner* o = owner.get()) (o->*handler)();
        });
      }
    }
  }
  void find(const engine::Scene& scene);

  // Every frame: on "Hard" every button is hidden; otherwise each discovered world's button is shown,
  // and none is hidden. While a click would be refused the buttons are dimmed, so that the refusal
  // shows.
  void refresh(const WorldGateState& gate) const;
};

// Whether a click may start a dial: nothing entered yet, the ring not locked, the gate neither opening
// nor open, and no automatic dial running (two at once would push the count past seven).
bool mayStartDial(const WorldGateState& gate);

}  // namespace game
