/*
 * Keeps the manager's list of actors current: an actor adds itself on start and removes itself on
 * destruction, and does neither when no manager was found.
 */
#include "game/combat/common/actors.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"

namespace game {

void Actor::onStart() {
  ActorsManager* manager = scene().findComponent<ActorsManager>();
  DebugUtility::HandleErrorIfNullFindObject(manager, *this);
  m_ActorsManager = engine::Handle<ActorsManager>(manager);
  if (manager == nullptr) return;
  const engine::Handle<Actor> self(this);
  // Joining twice would leave two entries for one actor, so an entry already present is kept.
  if (std::find(manager->actors.begin(), manager->actors.end(), self) == manager->actors.end()) {
    manager->actors.push_back(self);
  }
}

void Actor::onDestroy() {
  if (ActorsManager* manager = m_ActorsManager.get()) {
    std::erase(manager->actors, engine::Handle<Actor>(this));
  }
}

}  // namespace game
