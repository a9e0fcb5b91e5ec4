/*
 * Holds a number within a range and lets a press or drag set it: the pointer's x becomes a
 * fraction of the element's width, then a value, which setValue() constrains, stores and reports
 * if it changed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"

namespace engine {

float Slider::constrain(float value) const {
  // std::clamp would let a NaN through, and a stored NaN equals nothing, so setValue() would
  // report a change each time.
  if (std::isnan(value)) value = min_;
  // Ordering the ends, as std::clamp requires, lets a range run backwards, such as 10 to 0.
  value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(value) : value;
}

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
  whole_ = whole;
  setValue(value_);
}

void Slider::setValue(float value) {
  const float next = constrain(value);
  if (next == value_) return;
  value_ = next;
  onValueChanged.forEach([this](const auto& handler) { scene().guarded(*this, [&] { handler(value_); }); });
}

float Slider::normalizedValue() const {
  return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float fraction) {
  setValue(min_ + std::clamp(fraction, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::followPointer(Vec2 position) {
  if (!interactable) return;
  const UiRect* rect = object().getComponent<UiRect>();
  if (rect == nullptr) return;
  const Rect area = rect->screenRect();
  const float width = area.size().x;
  if (width <= 0.0f) return;
  // Left of the element this is negative, which setNormalizedValue() clamps to 0.
  setNormalizedValue((position.x - area.min.x) / width);
}

void Slider::onPointerDown(const PointerEvent& event) {
  followPointer(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
  followPointer(event.position);
}

}  // namespace engine
