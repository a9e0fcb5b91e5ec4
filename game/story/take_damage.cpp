/*
 * Runs the player's damage cycle on one function-static state that outlives scene loads. Contact
 * with a tagged bullet starts the timers, takes points and darkens the vignettes; the frame step
 * then runs those timers, gives points back and, once EndOfLife is set, fades out and reloads the
 * scene. Points and vignette alpha move in step, 10 points to 0.05 on a hit and 1 point to 0.005
 * on recovery, so changing one rate calls for the same change in the other.
 */
#include "game/story/take_damage.h"

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/scene.h"
#include "game/core/scene_contract.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr int kFullHealth = 100;
constexpr int kHitCost = 10;
constexpr float kHitShade = 0.05f;
constexpr float kHitShadeCeiling = 0.5f;  // a hit from this darkness on takes no points
constexpr float kInvincibleTime = 1.0f;
constexpr float kFlashTime = 0.5f;
constexpr float kRecoveryWait = 2.0f;
constexpr float kRecoveryShade = 0.005f;  // a frame, with one point
constexpr float kDeathShade = 0.05f;      // a frame of the fade
constexpr float kDeathDark = 0.95f;
}  // namespace

PlayerHitPoints& TakeDamage::state() {
  static PlayerHitPoints points;
  return points;
}

void TakeDamage::onStart() {
  PlayerHitPoints& p = state();
  p.vie = kFullHealth;
  p.FlashImage = objectNamed(scene(), "FlashImage");
  p.VignetteNoireA = objectNamed(scene(), "VignetteImage");
  p.VignetteNoireB = objectNamed(scene(), "PulseImage");
  showFlash(false);
  p.TimerInvincible = 0.0f;
  p.IsInvincible = false;
  p.StartTimer = false;
  auto imageOf = [](const ObjectRef& o) {
    auto* object = o.get();
    auto* image = object != nullptr ? object->getComponent<engine::Image>() : nullptr;
    return engine::Handle<engine::Image>(image);
  };
  p.Vignette1 = imageOf(p.VignetteNoireA);
  p.Vignette2 = imageOf(p.VignetteNoireB);
  if (auto* image = p.Vignette1.get()) p.VignetteC1 = image->color;
  if (auto* image = p.Vignette2.get()) p.VignetteC2 = image->color;
  // Only the alpha is cleared, so the tint read from the images stays; darken(0.0f) then writes
  // the cleared colours back to them.
  p.VignetteC1.a = 0.0f;
  p.VignetteC2.a = 0.0f;
  darken(0.0f);
  p.EndOfLife = false;
}

void TakeDamage::darken(float step) {
  // The two always move together; only the first is ever tested.
  PlayerHitPoints& p = state();
  p.VignetteC1.a += step;
  p.VignetteC2.a += step;
  if (auto* image = p.Vignette1.get()) image->color = p.VignetteC1;
  if (auto* image = p.Vignette2.get()) image->color = p.VignetteC2;
}

void TakeDamage::showFlash(bool shown) {
  if (auto* flash = state().FlashImage.get()) {
    if (auto* image = flash->getComponent<engine::Image>()) image->setEnabled(shown);
  }
}

void TakeDamage::onContactEnter(const engine::Collision& contact) {
  const engine::SceneObject* other = contact.object();
  if (other == nullptr || !other->hasTag(tags::kKorvashBullet)) return;
  PlayerHitPoints& p = state();
  // Untouchable from the first frame after a hit: hits before it all count.
  if (p.IsInvincible) return;
  // Restarts the recovery wait even when the hit goes on to take no points.
  p.TimerRecup = 0.0f;
  p.StartTimer = true;
  p.StartTimerDamage = true;
  showFlash(true);
  if (p.vie < 1) {
    p.EndOfLife = true;
    return;
  }
  const float shade = p.VignetteC1.a;
  if (shade < 0.0f || shade >= kHitShadeCeiling) return;
  // Ten hits with no recovery between them go from 100 points to 0 and from alpha 0 to about 0.5;
  // the tenth sets EndOfLife.
  darken(kHitShade);
  p.vie -= kHitCost;
  if (p.vie <= 0) p.EndOfLife = true;
}

void TakeDamage::onFrame() {
  PlayerHitPoints& p = state();
  const float dt = time().deltaTime;
  if (p.StartTimer) {
    p.TimerInvincible += dt;
    p.IsInvincible = true;
    if (p.TimerInvincible >= kInvincibleTime) {
      p.TimerInvincible = 0.0f;
      p.StartTimer = false;
      p.IsInvincible = false;
    }
  }
  if (p.StartTimerDamage) {
    p.TimerFlash += dt;
    if (p.TimerFlash >= kFlashTime) {
      p.TimerFlash = 0.0f;
      showFlash(false);
      p.StartTimerDamage = false;
    }
  }
  p.TimerRecup += dt;
  // The alpha test ends the recovery: after one hit, 90 points and alpha 0.05 move to about 99 and
  // 0.005 in nine frames, give or take a step of rounding.
  if (p.TimerRecup >= kRecoveryWait && p.VignetteC1.a > kRecoveryShade) {
    darken(-kRecoveryShade);
    if (p.vie < kFullHealth) ++p.vie;
  }
  if (p.EndOfLife) {
    // From about 0.5 the fade takes some nine frames. Loading the scene by its own name then runs
    // onStart again, which refills vie and clears EndOfLife.
    if (p.VignetteC1.a <= kDeathDark) darken(kDeathShade);
    if (p.VignetteC1.a >= kDeathDark) engine().loadScene(scene().name());
  }
}

}  // namespace game
