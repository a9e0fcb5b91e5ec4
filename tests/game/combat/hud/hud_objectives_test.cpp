/*
 * Checks how objectives appear in the HUD, both as toasts in a panel and as one-off notifications.
 * The fixture fills one toast template, uses it for primary and optional objectives alike, and
 * runs a frame so that both objectives are registered before a test body starts. The tests then
 * change an objective through UpdateObjective or take it off a manager, and read the labels and
 * child counts under the panel.
 */
#include "game/combat/hud/hud_objectives.h"

#include "game/combat/flow/objectives.h"
#include "game/combat/hud/hud_widgets.h"
#include "game/combat/template_fixture.h"

namespace game::testing {
namespace {

class HudObjectivesTest : public TemplateFixture {
 protected:
  void SetUp() override {
    auto& toastTemplate = engine_.resources().addTemplate("Hud/ObjectiveToast", "ObjectiveToast");
    auto& toast = toastTemplate.addComponent<ObjectiveToast>();
    toast.titleTextContent =
        engine::Handle<engine::TextLabel>(&toastTemplate.addComponent<engine::TextLabel>());
    // The counter label sits on a child object, so looking up a TextLabel on the toast's own
    // object yields the title and not the counter.
    engine::SceneObject& counter = toastTemplate.scene().createObject("Counter", &toastTemplate);
    toast.counterTextContent = engine::Handle<engine::TextLabel>(&counter.addComponent<engine::TextLabel>());
    load("Objectives", [&toastTemplate](engine::Scene& s) {
      auto& hud = s.createObject("Hud");
      auto& list = hud.addComponent<ObjectiveHUDManger>();
      list.objectivePanel = s.createObject("Panel", &hud).handle();
      list.primaryObjectivePrefab = toastTemplate.handle();
      list.secondaryObjectivePrefab = toastTemplate.handle();
      // The optional objective is created before the primary one, so the order test cannot pass on
      // creation order alone.
      for (const auto& [name, optional] : {std::pair{"Side", true}, {"Main", false}}) {
        auto& objective = s.createObject(name).addComponent<Objective>();
        objective.title = name;
        objective.isOptional = optional;
      }
    });
    frames(1);  // each objective registers with the list at its start step
  }
  ObjectiveHUDManger& list() { return *object("Hud").getComponent<ObjectiveHUDManger>(); }
  Objective& objective(const char* name) { return *object(name).getComponent<Objective>(); }
};

TEST_F(HudObjectivesTest, OptionalObjectivesSitAfterThePrimaryOnes) {
  const engine::SceneObject& panel = object("Panel");
  ASSERT_EQ(panel.childCount(), 2u);
  EXPECT_EQ(panel.child(0).getComponent<engine::TextLabel>()->text, "Main");
  EXPECT_EQ(panel.child(1).getComponent<engine::TextLabel>()->text, "Side");
}

TEST_F(HudObjectivesTest, AnEmptyCounterLeavesTheLabelAsItWas) {
  // The second argument ends up in the counter label. An empty string in that place means no
  // change, which the second call below relies on.
  objective("Main").UpdateObjective("", "1 / 3", "");
  const engine::TextLabel& counter = *list().toastOf(objective("Main"))->counterTextContent;
  EXPECT_EQ(counter.text, "1 / 3");
  objective("Main").UpdateObjective("", "", "");
  EXPECT_EQ(counter.text, "1 / 3");
}

TEST_F(HudObjectivesTest, ACompletedToastFadesOutAndGoes) {
  // The reference is taken before unregistering because toastOf returns null for the objective
  // right afterwards, while the toast object itself lives on until its fade ends.
  ObjectiveToast& toast = *list().toastOf(objective("Main"));
  frames(64);
  list().UnregisterObjective(objective("Main"));
  EXPECT_TRUE(toast.isFadingOut());
  EXPECT_EQ(list().toastOf(objective("Main")), nullptr);
  frames(129);
  EXPECT_EQ(object("Panel").childCount(), 1u);
}

TEST_F(HudObjectivesTest, NotificationsFollowRegisteredObjectivesOnly) {
  auto& toastTemplate = engine_.resources().addTemplate("Hud/Notice", "Notice");
  toastTemplate.addComponent<NotificationToast>().textContent =
      engine::Handle<engine::TextLabel>(&toastTemplate.addComponent<engine::TextLabel>());
  auto& notices = object("Hud").addComponent<NotificationHUDManager>();
  notices.notificationPanel = scene().createObject("Notices").handle();
  notices.notificationPrefab = toastTemplate.handle();
  notices.RegisterObjective(objective("Main"));
  // An empty third argument raises no notification. With the later text sent after unregistering
  // also dropped, just one of the three updates leaves a child in the panel.
  objective("Main").UpdateObjective("", "", "");
  objective("Main").UpdateObjective("", "", "One enemy left");
  notices.UnregisterObjective(objective("Main"));
  objective("Main").UpdateObjective("", "", "ignored");
  const engine::SceneObject& panel = object("Notices");
  ASSERT_EQ(panel.childCount(), 1u);
  EXPECT_EQ(panel.child(0).getComponent<engine::TextLabel>()->text, "One enemy left");
}

}  // namespace
}  // namespace game::testing
