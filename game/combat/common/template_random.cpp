/*
 * Random draws for combat code and a look rotation built from a direction. The draws share one
 * generator, so a seed replays them if they are asked for in the same order.
 */
#include "game/combat/common/template_random.h"

#include <cmath>
#include <random>

namespace game {
namespace {

std::mt19937& generator() {
  static std::mt19937 engine{5489u};
  return engine;
}

constexpr float kParallelDot = 0.9999f;

}  // namespace

void TemplateRandom::seed(std::uint32_t value) { generator().seed(value); }

float TemplateRandom::value01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator()); }

int TemplateRandom::rangeExclusive(int lo, int hi) {
  // The distribution needs its low end no higher than its high end, so an empty range returns
  // before any draw. For 0 and 3 the results are 0, 1 or 2.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(generator());
}

engine::Vec3 TemplateRandom::insideUnitSphere() {
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
  // Points from the cube are redrawn until one falls inside the sphere, which keeps the spread
  // even. The number of draws used therefore varies.
  for (;;) {
    const engine::Vec3 p(axis(generator()), axis(generator()), axis(generator()));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

engine::Quat lookRotation(engine::Vec3 direction, engine::Vec3 up) {
  const float length = glm::length(direction);
  if (length <= 1e-6f) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const engine::Vec3 f = direction / length;
  // Looking straight up or down: any up across the view will do.
  const engine::Vec3 u = std::abs(glm::dot(f, glm::normalize(up))) > kParallelDot ? engine::kForward : up;
  return glm::quatLookAtLH(f, u);
}

}  // namespace game
