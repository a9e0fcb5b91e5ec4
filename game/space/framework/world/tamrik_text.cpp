/*
 * Looks the label up afresh on each call and keeps no copy of its text or colour, so a label added
 * or removed later counts from the next call.
 */
#include "game/space/framework/world/tamrik_text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text_label.h"

namespace game::zeltra {

std::string TamrikText::text() const {
  const auto* label = object().getComponent<engine::TextLabel>();
  return label != nullptr ? label->text : std::string();
}

void TamrikText::setText(std::string value) {
  if (auto* label = object().getComponent<engine::TextLabel>()) label->setText(std::move(value));
}

engine::Color TamrikText::color() const {
  const auto* label = object().getComponent<engine::TextLabel>();
  // White may also be a label's real colour, so it doesn't prove the label is missing.
  return label != nullptr ? label->color : engine::kWhite;
}

void TamrikText::setColor(engine::Color value) {
  if (auto* label = object().getComponent<engine::TextLabel>()) label->color = value;
}

}  // namespace game::zeltra
