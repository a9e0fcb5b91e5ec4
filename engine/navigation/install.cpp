/*
 * Looks for an existing navigation system by type before adding one, so repeated installs share
 * it.
 */
#include "engine/navigation/install.h"

#include "engine/navigation/navigation_world.h"

namespace engine {

NavigationWorld& installNavigation(Engine& engine) {
  if (NavigationWorld* existing = engine.system<NavigationWorld>()) return *existing;
  return engine.addSystem(std::make_unique<NavigationWorld>());
}

}  // namespace engine
