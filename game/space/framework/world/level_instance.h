#pragma once

#include <memory>
#include <string>

#include "game/core/world_table.h"

namespace engine {
class SceneLoad;
}

namespace game::zeltra {

// What a framework component keeps of its own for the level's steps it repeats (`level_seam.h`): the
// scene the level loads in the background for it and that load.
struct LevelInstance {
  std::string _sceneName{scenes::kHomeWorld};
  std::shared_ptr<engine::SceneLoad> _asyncOperation;
};

}  // namespace game::zeltra
