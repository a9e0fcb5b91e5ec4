/*
 * Ties the gate worlds and the two travel scenes to their builders, so that the registry can build
 * them by name.
 */
#include "scenes/worlds/gate_worlds.h"

#include <string>

#include "engine/scene/scene_registry.h"
#include "game/core/world_table.h"

namespace scenes {

void registerTravelScenes(engine::SceneRegistry& registry) {
  using game::World;
  // The world names come from the world table, so a scene renamed there is registered under its
  // new name without a change here; the travel scenes use this header's constants.
  registry.add(std::string(game::worldInfo(World::Forest).scene), buildForestWorld);
  registry.add(std::string(game::worldInfo(World::Lava).scene), buildLavaWorld);
  registry.add(std::string(game::worldInfo(World::Snow).scene), buildSnowWorld);
  registry.add(std::string(game::worldInfo(World::Cave).scene), buildCaveWorld);
  registry.add(std::string(game::worldInfo(World::Desert).scene), buildDesertWorld);
  registry.add(std::string(game::worldInfo(World::Hunt).scene), buildHuntWorld);
  registry.add(std::string(game::worldInfo(World::HomeBase).scene), buildHomeBase);
  registry.add(std::string(kTravelVideoScene), buildTravelVideo);
  registry.add(std::string(kTravelPreviewScene), buildTravelPreview);
}

}  // namespace scenes
