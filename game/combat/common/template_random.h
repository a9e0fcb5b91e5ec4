#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace game {

// The template's dice: one generator for the whole program, so a test can seed it and replay a fight.
struct TemplateRandom {
  static void seed(std::uint32_t value);
  static float value01();                 // uniform in [0, 1]
  static int rangeExclusive(int lo, int hi);  // uniform whole number in [lo, hi); lo when the range is empty
  static engine::Vec3 insideUnitSphere();
};

// A rotation that looks along `direction` with `up` as near to its up as it can be; identity for a zero
// direction.
engine::Quat lookRotation(engine::Vec3 direction, engine::Vec3 up = engine::kUp);

}  // namespace game
