#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace game {

class ActorsManager;

// A combatant: actors of different affiliations are hostile to each other.
class Actor : public engine::ComponentOf<Actor> {
 public:
  int affiliation = 0;
  engine::Handle<engine::SceneObject> aimPoint;  // what others aim at and test line of sight to

  void onStart() override;
  void onDestroy() override;

 private:
  engine::Handle<ActorsManager> m_ActorsManager;
};

// The scene's actors, in the order they joined.
class ActorsManager : public engine::ComponentOf<ActorsManager> {
 public:
  // A copy (an instantiated template) starts empty: the actors join the registry of their own scene.
  ActorsManager() = default;
  ActorsManager(const ActorsManager& /*other*/) : ActorsManager() {}

  std::vector<engine::Handle<Actor>> actors;
};

}  // namespace game
