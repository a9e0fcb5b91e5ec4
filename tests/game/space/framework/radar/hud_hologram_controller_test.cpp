/*
 * Checks which hologram the HUD display shows for the selected target, how it is sized, coloured,
 * labelled and turned, and what becomes of the copy it replaces. The display() helper builds the
 * selector, the display with its label and three trackables, whose "Hologram" and "Label"
 * variables say what to show. Model, colour and label are checked right after Select(), the
 * turning and the end of a replaced copy after one more frame. The controller's hologram handle
 * points to the copy on show and is empty once nothing is selected.
 */
#include "game/space/framework/radar/hud_hologram_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/spawning/object_pool.h"

namespace game::zeltra {
namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// A HUD hologram display following a selector, and two targets of one team whose variables name a
// hologram model of extents (1, 2, 3) (a renderer with one material) and a label.
class TargetHologramTest : public testing::SpaceFixture {
 protected:
  TargetHologramController& display(bool pooled, bool hideMissingLabel = false) {
    build([this, pooled, hideMissingLabel](engine::Scene& s) {
      engine::Resources& r = s.engine().resources();
      // The counter goes up here and is only read for the model and the material below, so this
      // line has to come first. New paths for each build let a test call display() more than once.
      red_ = r.add("Test/Red" + std::to_string(++assets_), std::make_unique<Team>());
      red_->defaultColor = kRed;
      engine::SceneObject& model = r.addTemplate("Test/Model" + std::to_string(assets_), "FighterHologram");
      // This is the full size; the extents are half of it, (1, 2, 3).
      model.addComponent<Hologram>().bounds.size = {2.0f, 4.0f, 6.0f};
      engine::SceneObject& hull = s.createObject("Hull", &model);
      hull.addComponent<engine::Renderer>().setMaterial(
          engine::registerMaterial(r, "Test/Holo" + std::to_string(assets_)));
      // The pool manager decides the fate of replaced copies: with it they are switched off and
      // kept, without it they are destroyed.
      if (pooled) s.createObject("Pools").addComponent<PoolManager>();

      auto& selector = s.createObject("Selector").addComponent<TargetSelector>();
      engine::SceneObject& hud = s.createObject("TargetHologram");
      auto& c = hud.addComponent<TargetHologramController>();
      c.targetSelector = engine::Handle<TargetSelector>(&selector);
      c.label = engine::Handle<engine::TextLabel>(&s.createObject("Label").addComponent<engine::TextLabel>());
      c.disableLabelIfValueMissing = hideMissingLabel;
      for (const char* name : {"Raider", "Bare"}) {
        auto& t = s.createObject(name).addComponent<Trackable>();
        t.team = red_;
        // Bare has the red team like Raider but no variables, so it offers neither a model nor a
        // label.
        if (std::string(name) == "Bare") continue;
        LinkableVariable label;
        label.key = "Label";
        label.variableType = LinkableVariableType::String;
        label.stringValue = "RAIDER";
        t.variables = {modelVariable(model), label};
        t.object().setPosition({100.0f, 0.0f, 0.0f});
      }
      // Wingman has a model but no team and no label, for the cases where colour and text have to
      // fall back.
      auto& other = s.createObject("Wingman").addComponent<Trackable>();
      other.variables = {modelVariable(model)};
    });
    return component<TargetHologramController>("TargetHologram");
  }
  // The value is the model template itself, and the display shows a copy of it. The variable's
  // type keeps its default here, while the label has to set String.
  static LinkableVariable modelVariable(const engine::SceneObject& model) {
    LinkableVariable v;
    v.key = "Hologram";
    v.objectValue = model.handle();
    return v;
  }
  TargetSelector& selector() { return component<TargetSelector>("Selector"); }
  Trackable& target(const char* name) { return component<Trackable>(name); }
  std::string label() { return component<engine::TextLabel>("Label").text; }
  // Reads the colour from the renderer's own property block and not from the material. The -1
  // stands for a colour that was never set and cannot equal an expected one.
  static engine::Vec4 rim(const Hologram& h) {
    return h.materials.at(0).Renderer()->propertyBlock().colour("_RimColor").value_or(engine::Vec4(-1.0f));
  }

  engine::Handle<Team> red_;
  int assets_ = 0;
};

TEST_F(TargetHologramTest, ASelectedTargetShowsItsModelSizedToTheDisplayInItsTeamColourWithItsLabel) {
  TargetHologramController& c = display(false);
  // Three colours could appear: the team's own red, orange from the first entry and blue from the
  // second. Each would show a different rule at work.
  c.teamColors = {{red_, kOrange}, {red_, {0.0f, 0.0f, 1.0f, 1.0f}}};
  selector().Select(&target("Raider"));
  Hologram* shown = c.hologram.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->object().parent(), &c.object());
  // The mean extent is (1 + 2 + 3) / 3 = 2, twice that is 4, and 0.3 / 4 = 0.075. The material
  // gets the same number as _Scale.
  EXPECT_FLOAT_EQ(shown->object().localScale().x, 0.075f) << "0.3 over twice the mean extent of (1, 2, 3)";
  ASSERT_EQ(shown->materials.size(), 1u);
  EXPECT_FLOAT_EQ(shown->materials[0].Renderer()->propertyBlock().getFloat("_Scale").value_or(-1.0f), 0.075f);
  EXPECT_EQ(rim(*shown), (engine::Vec4{0.0f, 0.0f, 1.0f, 1.0f})) << "the later entry for the team wins";
  EXPECT_EQ(label(), "RAIDER");
  EXPECT_EQ(c.orientationTarget.get(), &target("Raider").object());

  c.teamColors.clear();
  selector().Select(&target("Wingman"));
  ASSERT_NE(c.hologram.get(), nullptr);
  EXPECT_EQ(rim(*c.hologram), (engine::Vec4{1.0f, 1.0f, 1.0f, 1.0f})) << "no team: the default colour";
  EXPECT_EQ(label(), "RAIDER") << "no label variable: the old text stays";
}

TEST_F(TargetHologramTest, SelectingNothingHidesTheModelAndAReplacedCopyIsDestroyedUnlessPooled) {
  for (const bool pooled : {false, true}) {
    TargetHologramController& c = display(pooled);
    selector().Select(&target("Raider"));
    engine::SceneObject& first = c.hologram->object();
    // Taken while the copy is alive. The plain reference must not be used once the object is
    // destroyed, but the handle can still be tested and is then false.
    const engine::Handle<engine::SceneObject> firstHandle = first.handle();
    selector().Select(&target("Wingman"));
    // The frame gives a destroyed object time to go before its handle is tested.
    frames(1);
    if (pooled) {
      ASSERT_TRUE(firstHandle) << "a pooled copy goes back to its pool";
      EXPECT_FALSE(firstHandle->activeSelf());
    } else {
      EXPECT_FALSE(firstHandle) << "a copy of its own is destroyed, not left lying about";
    }
    engine::SceneObject& second = c.hologram->object();
    // No frame runs before the checks, so the second copy can still be read through its reference:
    // it is switched off and no longer held by the display.
    selector().Select(nullptr);
    EXPECT_EQ(c.hologram.get(), nullptr) << (pooled ? "pooled" : "made");
    EXPECT_FALSE(second.activeSelf()) << (pooled ? "pooled" : "made");
    EXPECT_EQ(label(), "RAIDER") << "selecting nothing leaves the label";
  }
}

TEST_F(TargetHologramTest, ATargetWithoutAModelKeepsTheOneShownAndCanHideTheLabel) {
  TargetHologramController& c = display(false, true);
  selector().Select(&target("Raider"));
  Hologram* shown = c.hologram.get();
  // The model still comes from Raider while the orientation already follows Bare, so the two can
  // belong to different targets.
  selector().Select(&target("Bare"));
  EXPECT_EQ(c.hologram.get(), shown);
  EXPECT_EQ(c.orientationTarget.get(), &target("Bare").object()) << "now turned after the new target";
  EXPECT_FALSE(component<engine::TextLabel>("Label").object().activeSelf());
}

TEST_F(TargetHologramTest, TheModelShowsTheTargetsAttitudeAsSeenAlongTheLineOfSight) {
  TargetHologramController& c = display(false);
  selector().Select(&target("Raider"));  // 100 m to the right, facing ahead
  frames(1);
  // The line of sight runs along +x with +y up, so the right-hand side of that view is -z. The
  // target's nose points along +z in the world, which is to the left, or -x, on the display.
  const engine::Vec3 nose = c.hologram->object().localRotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(nose.x, -1.0f, 1e-5f) << "seen looking right, a ship facing ahead points to the left";
  EXPECT_NEAR(nose.z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace game::zeltra
