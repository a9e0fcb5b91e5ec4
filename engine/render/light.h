#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light's state; whether it shines is the component's enabled flag. Range is in world units and
// matters for point and spot lights only; intensity is a plain multiplier (0 dark).
class Light : public ComponentOf<Light> {
 public:
  float intensity() const { return intensity_; }
  void setIntensity(float intensity) { intensity_ = intensity; }
  float range() const { return range_; }
  void setRange(float range) { range_ = range; }
  Vec4 colour() const { return colour_; }
  void setColour(Vec4 colour) { colour_ = colour; }

  LightType type = LightType::Point;
  float spotAngle = 30.0f;  // degrees, spot lights only

 private:
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  Vec4 colour_{1.0f};
};

}  // namespace engine
