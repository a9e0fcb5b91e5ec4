/*
 * Fills one stats row from a label with a value text, a bar or both. The Set overloads go through
 * the same private setters and pass null for a part the row does not use, so that a reused row
 * also hides what its previous item showed.
 */
#include "game/space/framework/hud/stats_instance.h"

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

void StatsInstance::onCreate() {
  labelText = ownComponent(labelText, object());
  valueText = ownComponent(valueText, object());
  fillBar = ownComponent(fillBar, object());
}

void StatsInstance::Set(const std::string& label, const std::string& value, float bar) {
  setLabel(label);
  setValue(&value);
  setBar(&bar);
}

void StatsInstance::Set(const std::string& label, const std::string& value) {
  setLabel(label);
  setValue(&value);
  setBar(nullptr);
}

void StatsInstance::Set(const std::string& label, float bar) {
  setLabel(label);
  setValue(nullptr);
  setBar(&bar);
}

void StatsInstance::setLabel(const std::string& label) {
  if (TamrikText* text = labelText.get()) {
    text->object().setActive(true);
    text->setText(label);
  }
}

void StatsInstance::setValue(const std::string* value) {
  TamrikText* text = valueText.get();
  if (text == nullptr) return;
  // Null hides the text, whereas an empty string leaves its object active with nothing written in
  // it.
  text->object().setActive(value != nullptr);
  if (value != nullptr) text->setText(*value);
}

void StatsInstance::setBar(const float* bar) {
  UIFillBarController* controller = fillBar.get();
  if (controller == nullptr) return;
  // Null again means an unused part; a bar of 0 is a real value and is shown empty.
  if (bar == nullptr) {
    controller->Hide();
    return;
  }
  controller->Show();
  controller->SetFillAmount(*bar);
}

}  // namespace game::zeltra
