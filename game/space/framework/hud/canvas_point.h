#pragma once

#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace game::zeltra {

// A viewport point (0..1 on each axis) as the offset from a screen canvas's centre, in canvas units:
// where an element anchored at the centre sits to cover that point.
inline engine::Vec2 canvasOffsetOfViewport(const engine::Canvas& canvas, engine::Vec2 viewport) {
  return (viewport - engine::Vec2(0.5f)) * canvas.size();
}

}  // namespace game::zeltra
