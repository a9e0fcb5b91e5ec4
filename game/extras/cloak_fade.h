#pragma once

namespace game {

inline constexpr float kCloakFadeStep = 0.015f;  // of the faded level, a frame

// One fade of a cloak: from `from`, `delta` a frame while the level stays on this side of `bound` (at or
// below it when rising, at or above it when falling), so its length is in frames, not seconds.
struct FadeRamp {
  float from;
  float delta;
  float bound;

  constexpr bool goesOn(float level) const { return delta > 0.0f ? level <= bound : level >= bound; }
};

// The home world's cloak darkens the cloaked variant's tint from 1 to just under 0.5 and back.
inline constexpr FadeRamp kTintDown{1.0f, -kCloakFadeStep, 0.5f};
inline constexpr FadeRamp kTintUp{0.5f, kCloakFadeStep, 1.0f};
// The home base's hologram fades its alpha in from nothing and out to nearly nothing.
inline constexpr FadeRamp kAlphaIn{0.0f, kCloakFadeStep, 1.0f};
inline constexpr FadeRamp kAlphaOut{1.0f, -kCloakFadeStep, kCloakFadeStep};

}  // namespace game
