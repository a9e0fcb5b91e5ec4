#include "engine/audio/internal/attenuation.h"

#include <algorithm>
#include <cmath>

namespace engine {

float distanceAttenuation(float distance, float minDistance, float maxDistance) {
  if (!std::isfinite(distance)) return 0.0f;
  if (distance >= maxDistance) return 0.0f;
  if (distance <= minDistance || minDistance >= maxDistance) return 1.0f;
  // Here min < distance < max, so both ratios are finite and min/max < 1. A non-positive minimum
  // would make 1/distance meaningless, so it rolls off linearly instead.
  if (minDistance <= 0.0f) return std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
  const float atMax = minDistance / maxDistance;
  const float gain = (minDistance / distance - atMax) / (1.0f - atMax);
  return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

float spatialGain(float attenuation, float spatialBlend) {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  return 1.0f + (attenuation - 1.0f) * blend;
}

}  // namespace engine
