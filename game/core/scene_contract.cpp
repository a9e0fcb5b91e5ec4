/*
 * Answers two lookups for code that knows no concrete classes: the number behind a layer name, and
 * whether an object still fights.
 */
#include "game/core/scene_contract.h"

#include <array>
#include <utility>

#include "engine/scene/scene_object.h"

namespace game::layers {

std::optional<int> layerNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kNamed{{
      {"Default", engine::kDefaultLayer},
      {"Ignore Raycast", engine::kIgnoreRaycastLayer},
      {"Player", kPlayer},
      {"PlayerBullets", kPlayerBullets},
      {"Soldiers", kSoldiers},
      {"SoldierBullets", kSoldierBullets},
  }};
  for (const auto& [layerName, layer] : kNamed) {
    if (layerName == name) return layer;
  }
  return std::nullopt;
}

}  // namespace game::layers

namespace game {

// The null test guards the calls after it. An active object with no Downable on it or above it
// counts as still in the fight.
bool isDown(const engine::SceneObject* object) {
  if (object == nullptr || object->destroyed() || !object->activeInHierarchy()) return true;
  const auto* fighter = object->getComponentInParent<Downable>();
  return fighter != nullptr && fighter->isDown();
}

}  // namespace game
