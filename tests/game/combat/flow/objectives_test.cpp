/*
 * Checks how kills turn into objective progress, texts and completion, and which objectives decide
 * a win. Foes register with the enemy manager when they start; kill() unregisters one, the kill
 * objective reacts, and its updates are collected in updates_ for comparison with a table. No
 * health or weapons are involved. The last test needs no enemies and asks the objective manager
 * directly.
 */
#include "game/combat/flow/objectives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/template_fixture.h"

namespace game {
namespace {

// Registers with the scene's enemy manager at its start, as every template enemy does.
class Foe : public engine::ComponentOf<Foe> {
 public:
  // Needs an EnemyManager in the same scene, as the lookup result is used without a check.
  void onStart() override { scene().findComponent<EnemyManager>()->RegisterEnemy(*this); }
};

struct Settings {
  bool mustKillAll;
  int kills;
  int threshold;
  int enemies;
  const char* title;
};

struct Update {
  std::string counter;
  std::string notification;
  bool complete;
  // Lets a whole list of updates be compared in one check, so a missing, extra or reordered update
  // fails too.
  bool operator==(const Update&) const = default;
};

// GoogleTest finds this by its name and parameter type and uses it to print readable updates when
// a comparison fails.
void PrintTo(const Update& u, std::ostream* os) {
  *os << u.counter << " | " << u.notification << " | " << u.complete;
}

class ObjectivesTest : public testing::TemplateFixture {
 protected:
  void loadKills(Settings s) {
    load("Kills", [s](engine::Scene& scene) {
      scene.createObject("Managers").addComponent<EnemyManager>();
      scene.createObject("ObjectiveManager").addComponent<ObjectiveManager>();
      for (int i = 0; i < s.enemies; ++i) scene.createObject("Foe" + std::to_string(i)).addComponent<Foe>();
      engine::SceneObject& o = scene.createObject("Objective");
      o.addComponent<Objective>().title = s.title;
      auto& kill = o.addComponent<ObjectiveKillEnemies>();
      kill.mustKillAllEnemies = s.mustKillAll;
      kill.killsToCompleteObjective = s.kills;
      kill.notificationEnemiesRemainingThreshold = s.threshold;
    });
    // Subscribed after the load, as the objective does not exist before it; updates sent while
    // loading are therefore not recorded. The texts are copied into updates_, which outlives the
    // event.
    objective().onUpdateObjective.subscribe([this](const ObjectiveUpdateEvent& e) {
      updates_.push_back({e.counterText, e.notificationText, e.isComplete});
    });
  }
  Objective& objective() { return *object("Objective").getComponent<Objective>(); }
  void kill(int i) {
    object("Managers")
        .getComponent<EnemyManager>()
        ->UnregisterEnemy(*object("Foe" + std::to_string(i)).getComponent<Foe>());
  }
  std::vector<Update> updates_;
};

TEST_F(ObjectivesTest, KillCounterAndNotifications) {
  struct Case {
    Settings settings;
    int kills;
    std::vector<Update> expected;
  };
  // In the first case all 4 foes must die, so the 5 in the settings is ignored; one kill leaves 3,
  // which reaches the threshold of 3 and gives a notification. The second completes at 2 kills,
  // and kills 3 and 4 send nothing more. A threshold of 0 keeps the third silent until completion.
  // In the fourth, 4 and then 3 kills are left, both above the threshold of 2, so its
  // notifications stay empty.
  const Case cases[] = {
      {{true, 5, 3, 4, ""},
       4,
       {{"1 / 4", "3 enemies to kill left", false},
        {"2 / 4", "2 enemies to kill left", false},
        {"3 / 4", "One enemy left", false},
        {"4 / 4", "Objective complete : Eliminate all the enemies", true}}},
      {{false, 2, 3, 4, ""},
       4,
       {{"1 / 2", "One enemy left", false}, {"2 / 2", "Objective complete : Eliminate 2 enemies", true}}},
      {{true, 5, 0, 3, "Clear the yard"},
       3,
       {{"1 / 3", "", false}, {"2 / 3", "", false}, {"3 / 3", "Objective complete : Clear the yard", true}}},
      {{false, 5, 2, 6, ""}, 2, {{"1 / 5", "", false}, {"2 / 5", "", false}}},
  };
  for (const Case& c : cases) {
    // The list belongs to the fixture and would otherwise carry over from the case before.
    updates_.clear();
    loadKills(c.settings);
    for (int i = 0; i < c.kills; ++i) kill(i);
    EXPECT_EQ(updates_, c.expected) << c.settings.kills << c.settings.mustKillAll;
    EXPECT_EQ(objective().isCompleted, c.expected.back().complete);
  }
}

TEST_F(ObjectivesTest, GeneratedTitleAndDescription) {
  loadKills({false, 5, 3, 6, ""});
  EXPECT_EQ(objective().title, "Eliminate 5 enemies");
  EXPECT_EQ(objective().description, "0 / 5");
  loadKills({true, 5, 3, 3, "Hold the bridge"});
  EXPECT_EQ(objective().title, "Hold the bridge");
  // The total is the 3 registered foes, not the 5 set as kills, because all enemies must be
  // killed.
  EXPECT_EQ(objective().description, "0 / 3");
}

TEST_F(ObjectivesTest, OnlyBlockingObjectivesHoldTheWinBack) {
  struct Row {
    std::vector<std::pair<bool, bool>> objectives;  // optional, completed
    bool won;
  };
  // No objectives at all is not a win, and neither is a lone open optional one. An open optional
  // objective is ignored once the required one is done, while an open required one blocks the win.
  const Row rows[] = {{{}, false},
                      {{{true, false}}, false},
                      {{{false, true}}, true},
                      {{{false, true}, {true, false}}, true},
                      {{{false, true}, {false, false}}, false}};
  for (const Row& row : rows) {
    load("Objectives", [&row](engine::Scene& scene) {
      scene.createObject("ObjectiveManager").addComponent<ObjectiveManager>();
      for (const auto& [optional, completed] : row.objectives) {
        auto& o = scene.createObject("Objective").addComponent<Objective>();
        // Both flags are written before the objective starts, so the query is tested without going
        // through CompleteObjective.
        o.isOptional = optional;
        o.isCompleted = completed;
      }
    });
    EXPECT_EQ(object("ObjectiveManager").getComponent<ObjectiveManager>()->AreAllObjectivesCompleted(),
              row.won);
  }
}

}  // namespace
}  // namespace game
