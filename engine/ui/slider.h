#pragma once

#include "engine/ui/handler_list.h"
#include "engine/ui/pointer_receiver.h"

namespace engine {

// A value between a minimum and a maximum, set in code or by pressing and dragging across the
// element from left (minimum) to right (maximum). Handlers of onValueChanged run on each change of the
// value, with the new value.
class Slider : public ComponentOf<Slider, PointerReceiver> {
 public:
  bool interactable = true;
  HandlerList<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Keeps the value within the new range (telling the handlers when that moves it).
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamped to the range and, with whole numbers, rounded to the nearest one.
  void setValue(float value);
  void setValueWithoutNotify(float value) { value_ = constrain(value); }
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  void onPointerDown(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;

 private:
  float constrain(float value) const;
  void followPointer(Vec2 position);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
