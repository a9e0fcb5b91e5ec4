/*
 * Routes the start-up in a fixed order: the wipe comes before LastPlanet is read, so a wiped store
 * gives the default code "0" and the home world loads.
 */
#include "game/core/redirection.h"

#include "engine/engine.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"

namespace game {

void Redirection::onCreate() {
  engine::SettingsStore& store = settings();
  AsReset = store.getString(keys::kAsReset, flags::kFaux);
  log().info(AsReset);
  // A missing key also reads as kFaux, so a first launch wipes too.
  if (AsReset == flags::kFaux) {
    store.wipe();
    log().info("J'ai reset");
  }

  engine::PermissionService& permissions = engine().permissions();
  if (!permissions.isGranted(kReadStorage)) permissions.request(kReadStorage);
  if (!permissions.isGranted(kWriteStorage)) permissions.request(kWriteStorage);

  LastPlanet = store.getString(keys::kLastPlanet, codes::kHomeWorld);
  log().info(LastPlanet);
  engine().loadScene(sceneForCode(LastPlanet));
}

}  // namespace game
