/*
 * Checks the stats panel that describes a module and, for guns, lists speed, range and damage with
 * bars measured against the best gun on offer. The fixture registers a health type and a row
 * template, then builds a panel with a gun override. Tests create modules in the running scene,
 * usually hand them over with `offer`, which sets the best figures, and then call ShowStats. What
 * the panel shows is read back as plain rows, which keeps the expectations independent of the
 * widgets.
 */
#include "game/space/framework/hud/stats_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/weapon_stats_override_controller.h"

namespace game::zeltra {
namespace {

// Speed and range of a gun that hits at once; the panel prints a dash for them instead of a
// number.
constexpr float kInfinite = std::numeric_limits<float>::infinity();

// A gun whose figures the test sets.
class FixedGun : public engine::ComponentOf<FixedGun, GunWeapon> {
 public:
  float speed = 0.0f;
  float range = 0.0f;
  float hullDamage = 0.0f;
  engine::Handle<HealthType> hull;
  float Speed() const override { return speed; }
  float Range() const override { return range; }
  // Only the handle stored in `hull` yields damage; another type gives 0, so a row built for the
  // wrong health type would show.
  float Damage(const engine::Handle<HealthType>& type) const override {
    return type == hull ? hullDamage : 0.0f;
  }
};

// One visible row reduced to plain values. The defaulted equality compares the bar exactly, so the
// tests pick figures whose ratios a float holds exactly, such as 0.25 or 0.5.
struct Row {
  std::string label;
  std::string value;  // "" when hidden
  float bar;          // -1 when hidden
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.label << ", " << r.value << ", " << r.bar << "}";
}
using Rows = std::vector<Row>;

// A module panel "Panel" with a gun override for one health type, Hull, and rows made from a template;
// the modules on offer are made by `gun`.
class StatsControllerTest : public testing::SpaceFixture {
 protected:
  StatsControllerTest() {
    hull_ = engine_.resources().add("Tests/HealthTypes/Hull", std::make_unique<HealthType>());
    // The damage row takes its label from this name: "Hull" becomes "HULL DMG".
    hull_->name = "Hull";
    // The row and its children are assembled in the resources' template scene, not in the scene
    // under test; the panel receives only a handle to the template and makes its own rows from it.
    engine::Scene& kept = engine_.resources().templateScene();
    engine::SceneObject& row = engine_.resources().addTemplate("Tests/StatsRow", "Row");
    row.addComponent<engine::UiRect>();
    auto& instance = row.addComponent<StatsInstance>();
    instance.labelText = engine::Handle<TamrikText>(&text(kept, "Label", row));
    instance.valueText = engine::Handle<TamrikText>(&text(kept, "Value", row));
    engine::SceneObject& bar = kept.createObject("Bar", &row);
    bar.addComponent<engine::UiRect>();
    auto& fill = bar.addComponent<UIFillBarController>();
    fill.barImage = engine::Handle<engine::Image>(&bar.addComponent<engine::Image>());
    instance.fillBar = engine::Handle<UIFillBarController>(&fill);

    // `hull_` has to be registered before this runs, because the override's list copies the
    // handle.
    build([this, &instance](engine::Scene& s) {
      engine::SceneObject& panel = s.createObject("Panel");
      panel.addComponent<engine::UiRect>();
      auto& stats = panel.addComponent<ModuleStatsController>();
      stats.labelText = engine::Handle<TamrikText>(&text(s, "Title", panel));
      stats.descriptionText = engine::Handle<TamrikText>(&text(s, "Blurb", panel));
      stats.statsInstanceTemplate = engine::Handle<StatsInstance>(&instance);
      stats.statsInstanceParent = panel.handle();
      auto& guns = s.createObject("GunStats", &panel).addComponent<GunWeaponStatsOverrideController>();
      guns.damageStatsHealthTypes = {hull_};
    });
    frames(1);
  }
  // The rect and the label go on first, so both are present when TamrikText is added.
  static TamrikText& text(engine::Scene& s, const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& o = s.createObject(name, &parent);
    o.addComponent<engine::UiRect>();
    o.addComponent<engine::TextLabel>();
    return o.addComponent<TamrikText>();
  }
  // Adds a module with a gun on the same object to the running scene. The scene owns it, so the
  // returned reference is good only while that scene stands.
  Module& gun(const std::string& label, float speed, float range, float damage) {
    engine::SceneObject& o = scene().createObject(label);
    Module& module = o.addComponent<Module>();
    module.label = label;
    module.description = label + " fires.";
    FixedGun& g = o.addComponent<FixedGun>();
    g.speed = speed;
    g.range = range;
    g.hullDamage = damage;
    g.hull = hull_;
    return module;
  }
  // Has no gun, so the gun override does not claim it and the panel falls back on the module's own
  // label and description.
  Module& plain(const std::string& label) {
    Module& module = scene().createObject(label).addComponent<Module>();
    module.label = label;
    module.description = label + " helps.";
    return module;
  }
  ModuleStatsController& panel() { return component<ModuleStatsController>("Panel"); }
  // Handing over the list is what sets the best figures. ShowStats does not update them, so a gun
  // shown without a list gets empty bars.
  void offer(std::vector<Module*> modules) {
    std::vector<engine::Handle<Module>> list;
    for (Module* m : modules) list.emplace_back(m);
    panel().ModulesList(list);
  }
  // The active rows, in the order they were made.
  Rows rows() {
    Rows shown;
    for (const auto& r : panel().statsInstances) {
      const StatsInstance& row = *r;
      // Rows are kept for reuse and switched off when not needed, so leftovers from an earlier,
      // longer display must be skipped here.
      if (!row.object().activeSelf()) continue;
      const TamrikText& value = *row.valueText;
      const UIFillBarController& bar = *row.fillBar;
      // A hidden bar becomes -1, which no real fill amount takes, so it cannot be mistaken for a
      // visible bar at 0.
      shown.push_back({row.labelText->text(), value.object().activeSelf() ? value.text() : "",
                       bar.object().activeSelf() ? bar.barImage->fillAmount() : -1.0f});
    }
    return shown;
  }
  std::string title() { return panel().LabelText()->text(); }
  std::string blurb() { return panel().DescriptionText()->text(); }

  engine::Handle<HealthType> hull_;
};

TEST_F(StatsControllerTest, GunRowsReadAgainstTheBestGunOnOffer) {
  // Needle holds each best figure: 300 of 600 and 800 of 1600 give 0.5, and 20 of 80 gives 0.25.
  // Scanner is on the list but has no gun figures to add.
  Module& slow = gun("Slug", 300.0f, 800.0f, 20.0f);
  Module& fast = gun("Needle", 600.0f, 1600.0f, 80.0f);
  offer({&slow, &fast, &plain("Scanner")});
  panel().ShowStats(&slow);
  EXPECT_EQ(title(), "Slug");
  EXPECT_EQ(blurb(), "Slug fires.");
  EXPECT_EQ(rows(),
            (Rows{{"SPEED", "300 M/S", 0.5f}, {"RANGE", "800 M", 0.5f}, {"HULL DMG", "20 DPS", 0.25f}}));
}

TEST_F(StatsControllerTest, AnInstantGunReadsDashWithFullBarsAndSetsNoBestValues) {
  Module& beam = gun("Beam", kInfinite, kInfinite, 25.0f);
  // Slug sets the best speed and range because the infinite ones are passed over; otherwise its
  // own bars would read 0 instead of 1. The speed 250.5 prints without its fraction.
  Module& slug = gun("Slug", 250.5f, 400.0f, 50.0f);
  offer({&beam, &slug});
  panel().ShowStats(&beam);
  EXPECT_EQ(rows(), (Rows{{"SPEED", "- M/S", 1.0f}, {"RANGE", "- M", 1.0f}, {"HULL DMG", "25 DPS", 0.5f}}))
      << "its damage did not count towards the best";
  panel().ShowStats(&slug);
  EXPECT_EQ(rows(),
            (Rows{{"SPEED", "250 M/S", 1.0f}, {"RANGE", "400 M", 1.0f}, {"HULL DMG", "50 DPS", 1.0f}}));
}

// Without a list there is no best to divide by, so the bars read 0 while the texts still give the
// gun's own figures.
TEST_F(StatsControllerTest, BarsReadZeroWhileNothingIsOnOffer) {
  Module& slug = gun("Slug", 300.0f, 800.0f, 20.0f);
  panel().ShowStats(&slug);
  EXPECT_EQ(rows(),
            (Rows{{"SPEED", "300 M/S", 0.0f}, {"RANGE", "800 M", 0.0f}, {"HULL DMG", "20 DPS", 0.0f}}));
}

TEST_F(StatsControllerTest, RowsAreReusedAndOnlyAddedWhenMoreAreNeeded) {
  Module& slug = gun("Slug", 300.0f, 800.0f, 20.0f);
  offer({&slug});
  panel().ShowStats(&slug);
  panel().ShowStats(&slug);
  EXPECT_EQ(panel().statsInstances.size(), 3u) << "the second show took the same three rows";

  Module& scanner = plain("Scanner");
  panel().ShowStats(&scanner);
  EXPECT_EQ(title(), "Scanner") << "no override knows it: its own words";
  EXPECT_EQ(blurb(), "Scanner helps.");
  // The three rows still exist at this point but are switched off, which is why the visible list
  // is empty.
  EXPECT_TRUE(rows().empty());

  // The override makes one row each for speed and range and one per listed health type, so two
  // entries need 2 + 2 = 4 rows: three reused and one new. `offer` is not called again, so the
  // added entry has no best figure.
  component<GunWeaponStatsOverrideController>("GunStats").damageStatsHealthTypes = {hull_, hull_};
  panel().ShowStats(&slug);
  EXPECT_EQ(panel().statsInstances.size(), 4u) << "one more row than before";
  EXPECT_EQ(rows().back(), (Row{"HULL DMG", "20 DPS", 0.0f}))
      << "a type added after the list has no best yet";
}

TEST_F(StatsControllerTest, EachFormOfARowShowsOnlyWhatItIsGiven) {
  // The same row is set three times, so each form must also undo the one before: the second hides
  // the bar left at 0.5, and the third hides the text "HEAVY" and brings the bar back.
  StatsInstance& row = *panel().GetStatsInstance();
  row.Set("SPEED", "300 M/S", 0.5f);
  EXPECT_EQ(rows(), (Rows{{"SPEED", "300 M/S", 0.5f}}));
  row.Set("ARMOUR", "HEAVY");
  EXPECT_EQ(rows(), (Rows{{"ARMOUR", "HEAVY", -1.0f}}));
  row.Set("AGILITY", 0.75f);
  EXPECT_EQ(rows(), (Rows{{"AGILITY", "", 0.75f}}));
}

}  // namespace
}  // namespace game::zeltra
