#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "game/gate/world_gate_state.h"
#include "game/shared/scene_helpers.h"

namespace game {

// The eight destinations of a world's planet list, in the order their buttons are bound.
enum class Destination { Egypt, Forest, Lave, Snow, Cave, Desert, Hunt, Earth };
inline constexpr std::size_t kDestinations = 8;

// One planet button: its object's name, and the discovery flag that shows it.
struct PlanetButton {
  std::string_view name;
  std::string DiscoveryPart::*discovered;
};

inline constexpr std::array<PlanetButton, kDestinations> kPlanetButtons = {{
    {"BEgypt", &DiscoveryPart::planetEgypt},
    {"BForest", &DiscoveryPart::planetForest},
    {"BLave", &DiscoveryPart::planetLave},
    {"BSnow", &DiscoveryPart::planetSnow},
    {"BCave", &DiscoveryPart::planetCave},
    {"BDesert", &DiscoveryPart::planetDesert},
    {"BHunt", &DiscoveryPart::planetHunt},
    {"BEarth", &DiscoveryPart::planetEarth},
}};

// The glyphs a planet button enters, in order; the seventh is always the point of origin.
using PlanetGlyphs = std::array<int, kFullDial>;
inline constexpr int kPointOfOrigin = 20;

// The gate worlds' planet lists. Joined without separator they give each world's address.
inline constexpr std::array<PlanetGlyphs, kDestinations> kPlanetGlyphs = {{
    {26, 30, 21, 6, 28, 23, 20},
    {36, 17, 11, 27, 31, 22, 20},
    {38, 5, 25, 16, 34, 9, 20},
    {3, 13, 18, 17, 8, 12, 20},
    {11, 14, 35, 22, 27, 19, 20},
    {13, 28, 8, 11, 36, 24, 20},
    {32, 38, 11, 5, 10, 27, 20},
    {16, 12, 22, 5, 27, 33, 20},
}};

// The home base's list: the same addresses, but its snow button splits "313181781220" as 31 3 18 17 8
// 12 20, so it marks other keys than the gate worlds' 3 13 18 ... do.
inline constexpr std::array<PlanetGlyphs, kDestinations> kHomeBaseGlyphs = {{
    kPlanetGlyphs[0],
    kPlanetGlyphs[1],
    kPlanetGlyphs[2],
    {31, 3, 18, 17, 8, 12, 20},
    kPlanetGlyphs[4],
    kPlanetGlyphs[5],
    kPlanetGlyphs[6],
    kPlanetGlyphs[7],
}};

// A world's eight planet buttons (BEgypt .. BEarth) and the buttons on them (BoutonEgypt .. BoutonEarth),
// in the order of kPlanetButtons.
struct PlanetList {
  std::array<ObjectRef, kDestinations> B{};
  std::array<ButtonRef, kDestinations> Bouton{};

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
  // and none is hidden.
  void refresh(const WorldGateState& gate) const;
};

// Whether a click may start a dial: nothing entered yet, the ring not locked, the gate neither opening
// nor open, and no automatic dial running (two at once would push the count past seven).
bool mayStartDial(const WorldGateState& gate);

}  // namespace game
