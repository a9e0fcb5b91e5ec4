/*
 * Stamps the creation time and compares the clock with it each frame; lifeTime is read at each
 * check, so it can be set after the component is added.
 */
#include "game/shared/timed_self_destruct.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace game {

void TimedSelfDestruct::onCreate() {
  m_spawnTime = time().now();
}

void TimedSelfDestruct::onFrame() {
  if (time().now() > m_spawnTime + lifeTime) scene().destroy(object());
}

void TimedSelfDestruct::onContactEnter(const engine::Collision& /*contact*/) {
  if (removeOnContact) scene().destroy(object());
}

}  // namespace game
