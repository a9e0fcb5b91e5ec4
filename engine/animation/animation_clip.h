#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A key of a transform track; a channel left unset in every key is not animated.
struct TransformKey {
  float time = 0.0f;  // seconds from the start of the clip
  std::optional<Vec3> localPosition;
  std::optional<Vec3> localEulerAngles;  // degrees
  std::optional<Vec3> localScale;
};

// A named movement of one object, keys in time order, linear in between.
struct AnimationClip {
  std::string name;
  std::vector<TransformKey> keys;
  bool loop = false;

  // The time of the last key.
  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
