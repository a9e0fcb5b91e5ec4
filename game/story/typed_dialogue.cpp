/*
 * Small helpers over label and panel handles: a handle that finds nothing reads as empty text, and
 * a write or move through it does nothing.
 */
#include "game/story/typed_dialogue.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text_label.h"
#include "game/shared/scene_helpers.h"

namespace game {

std::string labelText(const TextRef& label) {
  const auto* l = label.get();
  return l != nullptr ? l->text : std::string();
}

void setLabel(const TextRef& label, std::string text) {
  if (auto* l = label.get()) l->setText(std::move(text));
}

void appendPiece(const TextRef& label, std::string_view piece) {
  if (auto* l = label.get()) l->setText(l->text + std::string(piece));
}

void moveDialoguePanel(const ObjectRef& panel, float dx) {
  // Relative to the present position, so +2000 then -2000 brings the panel back.
  if (auto* p = panel.get()) setLocalX(panel, p->localPosition().x + dx);
}

}  // namespace game
