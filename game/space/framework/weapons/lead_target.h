#pragma once

#include "engine/core/math.h"

namespace game::zeltra {

// Where to aim a shot of `shotSpeed` from `shooter` so that it meets a target now at `target` moving at a
// steady `targetVelocity`: the earliest meeting point. A target that a shot of that speed can never
// reach (or a speed of 0) is aimed at where it is.
engine::Vec3 leadTargetPosition(engine::Vec3 shooter, float shotSpeed, engine::Vec3 target,
                                engine::Vec3 targetVelocity);

}  // namespace game::zeltra
