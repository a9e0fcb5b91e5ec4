#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"

namespace game {

inline constexpr float kBulletLifetime = 5.0f;

// A turret round: turned at random once, then pushed along the view camera's forward in its own axes,
// so the turn bends the path. It removes itself after `lifetime` so rounds do not pile up.
class Bullet : public engine::ComponentOf<Bullet> {
 public:
  engine::Handle<engine::SceneObject> cam;
  float speed = 0.0f;
  float spread = 0.0f;  // degrees
  float lifetime = kBulletLifetime;

  void onCreate() override;
  void onFrame() override;
};

}  // namespace game
