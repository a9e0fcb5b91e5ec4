#pragma once

namespace engine {

// Gain in [0, 1] of a sound heard at `distance` from its source: full up to the minimum distance, a
// logarithmic (1/distance) roll-off that reaches silence at the maximum distance, silent beyond it.
// Any pair is accepted as the scene sets it: with minimum >= maximum the source is full up to the
// maximum and silent past it, so a loop given 0.1 and 0.101 stays audible only within a hand's reach.
float distanceAttenuation(float distance, float minDistance, float maxDistance);

// Blends between flat (0) and fully positional (1) playback.
float spatialGain(float attenuation, float spatialBlend);

}  // namespace engine
