#pragma once

#include "engine/input/key.h"

namespace engine {

enum class AxisFeed {
  Keys,      // bound keys and a driven value, clamped to [-1, 1]
  PointerX,  // the pointer's motion this frame, none while the UI owns the press that moves it
  PointerY,
  DragX,  // the primary pointer's motion this frame while a press of the world's holds it: a drag
  DragY,
  Driven,  // only the driven value (sticks, the scroll wheel)
};

// How a named axis reads its devices. A smoothed Keys axis moves toward its raw value at `sensitivity`
// units per second and falls back to 0 at `gravity`; `snap` jumps to 0 first when the raw value turns to
// the other side. Pointer and driven axes are not smoothed: their smoothed value is the raw one.
struct AxisSettings {
  AxisFeed feed = AxisFeed::Keys;
  Key positive = Key::None;
  Key negative = Key::None;
  Key altPositive = Key::None;
  Key altNegative = Key::None;
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  bool snap = true;
  float pointerScale = 0.1f;  // axis units per pixel of pointer motion
};

// One frame of smoothing of a Keys axis.
float smoothAxis(const AxisSettings& settings, float current, float raw, float frameTime);

}  // namespace engine
