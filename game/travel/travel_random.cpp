#include "game/travel/travel_random.h"

#include <random>

namespace game {

int randomInt(int min, int maxExclusive) {
  // One generator for the whole program, seeded once: a trip's draw needs no reproducible sequence.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}

}  // namespace game
