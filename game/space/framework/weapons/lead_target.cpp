#include "game/space/framework/weapons/lead_target.h"

#include <cmath>

namespace game::zeltra {

engine::Vec3 leadTargetPosition(engine::Vec3 shooter, float shotSpeed, engine::Vec3 target,
                                engine::Vec3 targetVelocity) {
  if (!(shotSpeed > 0.0f)) return target;
  // |d + v t| = s t, a quadratic in the flight time t.
  const engine::Vec3 d = target - shooter;
  const float a = glm::dot(targetVelocity, targetVelocity) - shotSpeed * shotSpeed;
  const float b = 2.0f * glm::dot(d, targetVelocity);
  const float c = glm::dot(d, d);
  float t = -1.0f;
  if (std::fabs(a) < 1e-6f) {
    if (b < 0.0f) t = -c / b;
  } else {
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant >= 0.0f) {
      const float root = std::sqrt(discriminant);
      const float t1 = (-b - root) / (2.0f * a);
      const float t2 = (-b + root) / (2.0f * a);
      const float earliest = std::min(t1, t2);
      t = earliest > 0.0f ? earliest : std::max(t1, t2);
    }
  }
  if (!(t > 0.0f)) return target;
  return target + targetVelocity * t;
}

}  // namespace game::zeltra
