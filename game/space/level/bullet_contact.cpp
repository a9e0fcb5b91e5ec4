/*
 * Subscribes to the projectile's hits on creation and reports each one on a mothership as a
 * contact with this object.
 */
#include "game/space/level/bullet_contact.h"

#include "engine/physics/physics_types.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/weapons/projectile.h"
#include "game/space/level/shooting_ai_pyrmoth.h"

namespace game {

void BulletContact::onCreate() {
  auto* round = object().getComponent<zeltra::Projectile>();
  if (round == nullptr) return;
  round->onHit.subscribe(*this, [this](const engine::RaycastHit& hit) {
    const engine::SceneObject* struck = hit.object();
    // The struck object may be a part of the ship, so the search climbs through its parents.
    if (auto* mothership = struck != nullptr ? struck->getComponentInParent<ShootingAiPyrmoth>() : nullptr)
      mothership->ContactWith(object());
  });
}

}  // namespace game
