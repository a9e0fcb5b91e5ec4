/*
 * Writes the banner's two labels and drives its animator through the references in the caller's
 * StoryPart. Each reference is checked separately, so a missing one drops only its own part and
 * the rest still works.
 */
#include "game/story/objective_banner.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/text_label.h"

namespace game {

namespace {
constexpr std::string_view kTitle = "Objectif";
constexpr std::string_view kShown = "Afficher";
constexpr std::string_view kFadeIn = "Fade-in";
}  // namespace

void showObjective(StoryPart& story, std::string_view text) {
  if (auto* label = story.ObjectifText.get()) label->setText(std::string(text));
  if (auto* title = story.ObjectifTitle.get()) title->setText(std::string(kTitle));
  if (auto* banner = story.Objectif.get()) {
    banner->setBool(kShown, true);
    banner->play(kFadeIn);
  }
}

void hideObjective(StoryPart& story) {
  if (auto* banner = story.Objectif.get()) banner->setBool(kShown, false);
}

}  // namespace game
