/*
 * Turns a round by a random angle on each axis at creation and schedules its removal, then moves
 * it a little every frame.
 */
#include "game/enemies/ground/bullet.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void Bullet::onCreate() {
  cam = scene().find("fps cam");
  cam.setLabel("object \"fps cam\"");
  const float rx = engine().random().range(-spread, spread);
  const float ry = engine().random().range(-spread, spread);
  const float rz = engine().random().range(-spread, spread);
  object().rotate({rx, ry, rz});
  scene().destroy(object(), lifetime);
}

void Bullet::onFrame() {
  // The camera is read anew each frame, so a round already in flight follows the view as it turns.
  const engine::Vec3 step = cam->forward() * speed * time().deltaTime;
  object().setPosition(object().position() + object().rotation() * step);
}

}  // namespace game
