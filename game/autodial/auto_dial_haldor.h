#pragma once

#include <array>
#include <string>

#include "game/autodial/auto_dial.h"

namespace game {

// The home base's planet list: the same buttons, visibility and guard as the gate worlds', but a staged
// dial under the alarm and the dialling music. Each chevron spins for a random 4 to 10 s, the dial count
// moving on as the spin begins; the ring stands still (`stoplock`) while the chevron locks. All seven
// glyphs are always dialled, and the console's keys do not move.
class AutoDialHaldor : public engine::ComponentOf<AutoDialHaldor, PlanetDialer> {
 public:
  static constexpr float kShortestSpin = 4.0f;  // seconds
  static constexpr float kLongestSpin = 10.0f;
  static constexpr float kPressToLock = 0.5f;
  static constexpr float kLockToSpin = 2.5f;
  static constexpr float kRotateLead = 0.4f;  // the rotation loop starts this long before the start-up ends

  AutoDialHaldor() : engine::ComponentOf<AutoDialHaldor, PlanetDialer>(World::HomeBase) {}

  // The sequence for seven glyphs, as decimal text; not started.
  engine::Routine CallPlanet(std::array<std::string, kFullDial> glyphs, unsigned generation);

 protected:
  void startDial(Destination destination, unsigned generation) override;

 private:
  float spinSeconds();
};

}  // namespace game
