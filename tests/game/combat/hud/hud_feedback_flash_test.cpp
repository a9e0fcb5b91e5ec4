/*
 * Checks the screen feedback for the player's health: a vignette that pulses while health is
 * critical, and a short coloured flash on damage or healing. SetUp() builds managers, a player and
 * a HUD whose image and fade groups are wired by hand, then runs one frame before a test changes
 * health. The vignette follows current health frame by frame, while the flash starts from the
 * health calls themselves.
 */
#include "game/combat/hud/hud_feedback_flash.h"

#include <cmath>

#include "game/combat/common/health.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/template_fixture.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

constexpr engine::Color kDamage{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kHeal{0.0f, 1.0f, 0.0f, 1.0f};

class FeedbackFlashTest : public TemplateFixture {
 protected:
  void SetUp() override {
    load("Flash", [](engine::Scene& s) {
      scenes::kit::templateManagers(s);
      // With a maximum of 10, each point of health is a tenth of the ratio the vignette uses.
      scenes::kit::templatePlayer(s, engine::Vec3(0.0f)).getComponent<Health>()->maxHealth = 10.0f;
      auto& hud = s.createObject("Hud");
      auto& flash = hud.addComponent<FeedbackFlashHUD>();
      auto& flashObject = s.createObject("Flash", &hud);
      flash.flashImage = engine::Handle<engine::Image>(&flashObject.addComponent<engine::Image>());
      flash.flashCanvasGroup = engine::Handle<FadeGroup>(&flashObject.addComponent<FadeGroup>());
      flash.vignetteCanvasGroup =
          engine::Handle<FadeGroup>(&s.createObject("Vignette", &hud).addComponent<FadeGroup>());
      flash.damageFlashColor = kDamage;
      flash.healFlashColor = kHeal;
      // Half a second is 32 frames of 1/64 s, so 16 frames are the middle of the flash.
      flash.damageFlashDuration = 0.5f;
    });
    frames(1);
  }
  Health& health() { return *object("Player").getComponent<Health>(); }
};

TEST_F(FeedbackFlashTest, VignetteStrengthFollowsCriticalHealthAndPulses) {
  struct Case {
    float health;
    bool on;
    float alpha;
  };
  // The critical ratio is 0.3. Health 2 gives 0.2, so the strength is 0.8 * (1 - 0.2 / 0.3), about
  // 0.27. Health 3 lies on the border: still on, but with strength 0. At 3.1 the object is
  // switched off.
  for (const Case& c :
       {Case{2.0f, true, 0.8f * (1.0f - 0.2f / 0.3f)}, Case{3.0f, true, 0.0f}, Case{3.1f, false, 0.0f}}) {
    health().currentHealth = c.health;
    frames(1);
    EXPECT_EQ(object("Vignette").activeSelf(), c.on) << c.health;
    // Read after the frame, so it uses the same time as the HUD's update. The sine is moved from
    // -1..1 to 0..1, since an alpha must not be negative.
    const float pulse = std::sin(engine_.time().now() * 4.0f) * 0.5f + 0.5f;
    if (c.on) {
      EXPECT_NEAR(object("Vignette").getComponent<FadeGroup>()->alpha, c.alpha * pulse, 1e-5f) << c.health;
    }
  }
}

TEST_F(FeedbackFlashTest, HealingRightAfterDamageRestartsTheFlashInTheHealColour) {
  // Leaves 9 of 10, which gives Heal something to restore.
  health().TakeDamage(1.0f, nullptr);
  frames(16);
  EXPECT_EQ(object("Flash").getComponent<engine::Image>()->color, kDamage);
  health().Heal(1.0f);
  EXPECT_EQ(object("Flash").getComponent<engine::Image>()->color, kHeal);
  frames(16);
  // Measured from the heal, 0.25 s of 0.5 s have passed, hence half the alpha. Measured from the
  // damage it would be 32 frames and the flash would be over, so this shows the restart.
  EXPECT_NEAR(object("Flash").getComponent<FadeGroup>()->alpha, 0.5f, 1e-5f);
  frames(16);
  EXPECT_FALSE(object("Flash").activeSelf());
}

}  // namespace
}  // namespace game::testing
