/*
 * Computes repeatable two-dimensional gradient noise in 0..1. The point's grid cell is found, each
 * of its four corners contributes a hashed gradient's dot product, and faded weights blend these
 * along x, then y. No state is kept, so equal inputs give equal results.
 */
#include "game/space/framework/ai/smooth_noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game::zeltra {

namespace {

// Gradient noise peaks a little above 0.7 in magnitude; this brings it into -0.5..0.5.
constexpr float kAmplitude = 0.7f;

// Unsigned arithmetic wraps, so negative cells and overflowing products are well defined.
std::uint32_t hash(std::int32_t x, std::int32_t y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// The dot product of the corner's gradient (one of eight directions) with the offset from the corner.
float corner(std::int32_t cx, std::int32_t cy, float dx, float dy) {
  constexpr float kDiagonal = 0.70710678f;
  static constexpr float kGradients[8][2] = {{1.0f, 0.0f},
                                             {-1.0f, 0.0f},
                                             {0.0f, 1.0f},
                                             {0.0f, -1.0f},
                                             {kDiagonal, kDiagonal},
                                             {-kDiagonal, kDiagonal},
                                             {kDiagonal, -kDiagonal},
                                             {-kDiagonal, -kDiagonal}};
  const float* g = kGradients[hash(cx, cy) & 7u];
  return g[0] * dx + g[1] * dy;
}

// The slope is zero at both 0 and 1, so neighbouring cells join without a crease.
float fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

float smoothNoise(float x, float y) {
  // Rounding down, not toward zero, keeps offsets in 0..1: -0.25 falls in cell -1 at offset 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = fade(dx);
  const float v = fade(dy);
  const float bottom = lerp(corner(ix, iy, dx, dy), corner(ix + 1, iy, dx - 1.0f, dy), u);
  const float top = lerp(corner(ix, iy + 1, dx, dy - 1.0f), corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
  // At whole-number coordinates the blend is 0, so the result is exactly 0.5.
  return std::clamp(0.5f + 0.5f * lerp(bottom, top, v) / kAmplitude, 0.0f, 1.0f);
}

}  // namespace game::zeltra
