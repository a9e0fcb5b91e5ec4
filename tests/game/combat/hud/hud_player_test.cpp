/*
 * Checks that the player's health bar, the health bar floating over an enemy and the stance icon
 * follow the state they display. Each test builds a small scene through a build helper, changes
 * health or stance on the component itself and reads the image that results. The cases are
 * repeated with the player, camera or pivot left out, where the HUD has to keep working and write
 * nothing to the log.
 */
#include "game/combat/hud/hud_player.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/ui/image.h"
#include "game/combat/common/health.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

constexpr engine::Vec3 kCameraPosition{3.0f, 6.0f, -4.0f};
constexpr engine::Vec3 kPivotPosition{0.0f, 2.0f, 0.0f};

class HudPlayerTest : public TemplateFixture {
 protected:
  // The template player standing on a floor, when asked for, then the HUD that `hud` adds.
  void build(const std::string& name, bool withPlayer, const std::function<void(engine::Scene&)>& hud) {
    // The player is created before the callback adds its HUD objects, and tests depend on that
    // order. The floor is 1 thick and centred at -0.5, so its top lies at height 0, where the
    // player is placed.
    load(name, [=](engine::Scene& s) {
      if (withPlayer) {
        engine::SceneObject& floor = s.createObject("Floor");
        floor.setPosition({0.0f, -0.5f, 0.0f});
        scenes::kit::boxCollider(floor, {20.0f, 1.0f, 20.0f});
        scenes::kit::templatePlayer(s, engine::Vec3(0.0f));
      }
      hud(s);
    });
  }
  engine::Image& image(const char* name) { return *object(name).getComponent<engine::Image>(); }
};

TEST_F(HudPlayerTest, ThePlayerHealthBarFillsWithTheHealthRatio) {
  // The second round has no player to read health from, and the bar then has to stay at a full
  // fill of 1.
  for (const bool withPlayer : {true, false}) {
    build(withPlayer ? "Healthy" : "Nobody", withPlayer, [](engine::Scene& s) {
      auto& bar = s.createObject("Bar");
      bar.addComponent<PlayerHealthBar>().healthFillImage =
          engine::Handle<engine::Image>(&bar.addComponent<engine::Image>());
    });
    frames(1);
    EXPECT_EQ(image("Bar").fillAmount(), 1.0f) << withPlayer;
    if (!withPlayer) continue;
    Health& health = *object("Player").getComponent<Health>();
    // Losing three quarters of the maximum leaves a ratio of 0.25, whatever the maximum is.
    health.TakeDamage(health.maxHealth * 0.75f, nullptr);
    frames(1);
    EXPECT_NEAR(image("Bar").fillAmount(), 0.25f, 1e-6f);
  }
  EXPECT_TRUE(logLines_.empty());
}

class WorldspaceHealthBarTest : public HudPlayerTest {
 protected:
  // Hides the base helper of the same name and calls it with no player, as the floating bar needs
  // just an enemy and, for turning, a camera.
  void build(const std::string& name, bool withCamera, bool withPivot) {
    HudPlayerTest::build(name, false, [=](engine::Scene& s) {
      if (withCamera) {
        engine::SceneObject& camera = s.createObject("Camera");
        camera.setTag(engine::kMainCameraTag);
        camera.setPosition(kCameraPosition);
        camera.addComponent<engine::Camera>();
      }
      engine::SceneObject& enemy = s.createObject("Enemy");
      auto& health = enemy.addComponent<Health>();
      auto& bar = enemy.addComponent<WorldspaceHealthBar>();
      bar.health = engine::Handle<Health>(&health);
      // The fill image hangs under the pivot when there is one and under the enemy otherwise, so
      // hiding the pivot also hides the fill in the full setup.
      engine::SceneObject* parent = &enemy;
      if (withPivot) {
        engine::SceneObject& pivot = s.createObject("Pivot", &enemy);
        pivot.setLocalPosition(kPivotPosition);
        bar.healthBarPivot = pivot.handle();
        parent = &pivot;
      }
      bar.healthBarImage =
          engine::Handle<engine::Image>(&s.createObject("Fill", parent).addComponent<engine::Image>());
    });
  }
  Health& health() { return *object("Enemy").getComponent<Health>(); }
  WorldspaceHealthBar& bar() { return *object("Enemy").getComponent<WorldspaceHealthBar>(); }
};

TEST_F(WorldspaceHealthBarTest, FacesTheCameraAndHidesAtFullHealthWhenAsked) {
  build("Floating", true, true);
  struct Step {
    float health;
    bool hideFull;
    float fill;
    bool shown;
  };
  // The fill is health out of 10, so 4 gives 0.4. A full bar is hidden just when the flag is set,
  // and the last two steps show that it comes back on damage and hides again once health is full.
  for (const Step& step : {Step{10.0f, false, 1.0f, true}, Step{10.0f, true, 1.0f, false},
                           Step{4.0f, true, 0.4f, true}, Step{10.0f, true, 1.0f, false}}) {
    health().currentHealth = step.health;
    bar().hideFullHealthBar = step.hideFull;
    frames(1);
    EXPECT_NEAR(image("Fill").fillAmount(), step.fill, 1e-6f) << step.health << " " << step.hideFull;
    EXPECT_EQ(object("Pivot").activeSelf(), step.shown) << step.health << " " << step.hideFull;
  }
  // The enemy stands at the origin, so the pivot's local position is also its world position, and
  // the direction is (3, 4, -4) normalized. Neither end moves during the steps, so the result
  // holds although the last step left the pivot hidden.
  const engine::Vec3 toCamera = glm::normalize(kCameraPosition - kPivotPosition);
  const engine::Vec3 forward = object("Pivot").forward();
  EXPECT_NEAR(glm::dot(forward, toCamera), 1.0f, 1e-5f) << forward.x << " " << forward.y << " " << forward.z;
}

TEST_F(WorldspaceHealthBarTest, WithoutACameraOrAPivotTheFillStillFollows) {
  for (const bool withPivot : {true, false}) {
    // The first round has a pivot but no camera to face, the second has neither. The fill must
    // reach 0.4 in both, so updating it may not depend on the turning or hiding of the pivot.
    build(withPivot ? "NoCamera" : "NoPivot", false, withPivot);
    health().currentHealth = 4.0f;
    frames(1);
    EXPECT_NEAR(image("Fill").fillAmount(), 0.4f, 1e-6f) << withPivot;
  }
  EXPECT_TRUE(logLines_.empty());
}

TEST_F(HudPlayerTest, TheStanceIconShowsTheStanceFromTheStartAndFollowsIt) {
  auto& sprites = engine_.resources();
  // Both sprites are added once and shared by the two scenes, so comparing pointers is enough to
  // tell which one the icon shows.
  auto standing =
      sprites.add("Hud/Standing", std::make_unique<engine::Sprite>("Hud/Standing", engine::Vec2(32.0f)));
  auto crouching =
      sprites.add("Hud/Crouching", std::make_unique<engine::Sprite>("Hud/Crouching", engine::Vec2(32.0f)));
  for (const bool withPlayer : {true, false}) {
    // Made after the player, so the icon misses the stance the controller sets at its own start.
    build(withPlayer ? "Stance" : "NoStance", withPlayer, [=](engine::Scene& s) {
      auto& icon = s.createObject("Stance");
      auto& stance = icon.addComponent<StanceHUD>();
      stance.stanceImage = engine::Handle<engine::Image>(&icon.addComponent<engine::Image>());
      stance.standingSprite = standing;
      stance.crouchingSprite = crouching;
    });
    frames(1);
    // With no player there is no stance to show, and the image keeps the null sprite it was built
    // with.
    EXPECT_EQ(image("Stance").sprite.get(), withPlayer ? standing.get() : nullptr) << withPlayer;
    if (!withPlayer) continue;
    auto& player = *object("Player").getComponent<PlayerCharacterController>();
    // No frame runs between this call and the check after it, so the icon has to change during the
    // call and not at a later update.
    ASSERT_TRUE(player.SetCrouchingState(true, false));
    EXPECT_EQ(image("Stance").sprite.get(), crouching.get());
    frames(8);
    ASSERT_TRUE(player.SetCrouchingState(false, true));
    EXPECT_EQ(image("Stance").sprite.get(), standing.get());
  }
  EXPECT_TRUE(logLines_.empty());
}

}  // namespace
}  // namespace game::testing
