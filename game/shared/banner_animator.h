#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "game/shared/refs.h"

namespace game {

// What a world's banners (the objectives, the pick-up message) are shown and hidden by: the animator's
// bool "Afficher" and its state "Fade-in".
inline constexpr std::string_view kBannerShown = "Afficher";
inline constexpr std::string_view kBannerFadeIn = "Fade-in";

inline void setBannerShown(const AnimatorRef& banner, bool shown) {
  if (auto* a = banner.get()) a->setBool(kBannerShown, shown);
}
inline void fadeBannerIn(const AnimatorRef& banner) {
  if (auto* a = banner.get()) a->play(kBannerFadeIn);
}

}  // namespace game
