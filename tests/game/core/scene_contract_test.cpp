#include "game/core/scene_contract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings.h"
#include "game/combat/common/actors.h"
#include "scenes/scene_catalog.h"
#include "support/class_wide_state.h"

namespace game {
namespace {

// What a scene marks as someone to fight: an enemy by its tag or its layer, or a combatant of the combat
// template.
bool marked(const engine::SceneObject& object) {
  return object.hasTag(tags::kEnemy) || object.layer() == layers::kSoldiers ||
         object.getComponent<Actor>() != nullptr;
}

std::vector<std::string> sceneNames() {
  engine::SceneRegistry registry;
  registerGameScenes(registry);
  return registry.names();
}

// Every enemy each scene places, or keeps as a template to place later, says for itself whether it is
// down, and is standing to begin with: an enemy class that does not fill the contract fails here, not
// in a script whose player waits for it to fall.
TEST(SceneContractTest, EveryEnemyAScenePlacesSaysWhetherItIsDown) {
  int enemies = 0;
  for (const std::string& name : sceneNames()) {
    SCOPED_TRACE(name);
    engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                          std::make_unique<engine::DesktopPermissions>());
    engine.log().clearSinks();
    app::installPlatform(engine, app::Options{});
    registerGameScenes(engine.scenes());
    testing::resetClassWideState();
    engine.loadScene(name);
    for (int i = 0; i < 4; ++i) engine.frame(1.0f / 64.0f);
    for (engine::Scene* scene : {engine.activeScene(), &engine.resources().templateScene()}) {
      if (scene == nullptr) continue;
      std::vector<const engine::SceneObject*> stack;
      for (const auto& root : scene->roots()) stack.push_back(root.get());
      while (!stack.empty()) {
        const engine::SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& child : o->children()) stack.push_back(child.get());
        if (!marked(*o)) continue;
        ++enemies;
        const auto* fighter = o->getComponentInParent<Downable>();
        if (fighter == nullptr) {
          ADD_FAILURE() << "\"" << o->name() << "\" in " << scene->name()
                        << " does not say whether it is down";
        } else {
          EXPECT_FALSE(fighter->isDown()) << "\"" << o->name() << "\" in " << scene->name();
        }
      }
    }
  }
  EXPECT_GT(enemies, 0);
}

// Down is gone, switched off, or down by the account of what the object is part of.
TEST(SceneContractTest, AnObjectIsDownWhenGoneSwitchedOffOrDownByItsOwnAccount) {
  struct Fighter : engine::ComponentOf<Fighter>, Downable {
    bool down = false;
    bool isDown() const override { return down; }
  };
  engine::Engine engine(std::make_unique<engine::MemorySettings>(),
                        std::make_unique<engine::DesktopPermissions>());
  engine.scenes().add("Fight", [](engine::Scene& s) {
    engine::SceneObject& soldier = s.createObject("Soldier");
    soldier.addComponent<Fighter>();
    s.createObject("Visor", &soldier);
    s.createObject("Crate");
  });
  engine.loadScene("Fight");
  engine::Scene& scene = *engine.activeScene();
  engine::SceneObject& soldier = *scene.findObject("Soldier");
  EXPECT_FALSE(isDown(scene.findObject("Visor")));
  EXPECT_FALSE(isDown(scene.findObject("Crate"))) << "what says nothing stands";
  soldier.getComponent<Fighter>()->down = true;
  EXPECT_TRUE(isDown(scene.findObject("Visor"))) << "down by what it is part of";
  soldier.getComponent<Fighter>()->down = false;
  soldier.setActive(false);
  EXPECT_TRUE(isDown(scene.findAny("Visor")));
  EXPECT_TRUE(isDown(nullptr));
}

}  // namespace
}  // namespace game
