/*
 * Turns hits on watched damageables into flashes of one image. A hit goes from onDamaged to
 * ShowEffect, which sets the shared colour, and on to Animate, which starts a flash routine. Each
 * running flash raises nextValue to at least its own amount, and onLateFrame paints the largest
 * and resets it. A routine must therefore have run before the late frame for its amount to show in
 * it.
 */
#include "game/space/framework/damage/hit_effect_image_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/shared/color_gradient.h"

namespace game::zeltra {

void HitEffectImageController::onStart() {
  ModuleManager::onStart();
  // An amount of 0 scales every channel to 0, alpha included, so the image starts out invisible.
  SetColorAmount(0.0f);
  for (Damageable* d : object().getComponentsInChildren<Damageable>()) Connect(*d);
}

void HitEffectImageController::OnModuleMounted(Module& module) {
  for (Damageable* d : module.object().getComponentsInChildren<Damageable>()) Connect(*d);
}

void HitEffectImageController::OnModuleUnmounted(Module& module) {
  // Inactive objects are searched too, so a damageable switched off by then still loses its
  // listener.
  for (Damageable* d : module.object().getComponentsInChildren<Damageable>(/*includeInactive=*/true))
    Disconnect(*d);
}

void HitEffectImageController::Connect(Damageable& damageable) {
  std::vector<Connection>& all = *connections_;
  const bool known = std::any_of(all.begin(), all.end(),
                                 [&](const Connection& c) { return c.damageable.get() == &damageable; });
  if (known) return;
  const engine::Handle<Damageable> d(&damageable);
  const ListenerId id = damageable.onDamaged.subscribe(
      *this, [this, d](float damage, engine::Vec3 point, engine::Handle<HealthModifierType> kind,
                       engine::Handle<engine::SceneObject> source) {
        ShowEffect(d->HealthType(), damage, point, kind, source);
      });
  all.push_back({d, id});
}

void HitEffectImageController::Disconnect(Damageable& damageable) {
  std::erase_if(*connections_, [&](const Connection& c) {
    if (c.damageable.get() != &damageable) return false;
    // The stored id is what ends the subscription, so it is used before the entry goes.
    damageable.onDamaged.unsubscribe(c.listener);
    return true;
  });
}

void HitEffectImageController::ShowEffect(const engine::Handle<HealthType>& healthType, float damage,
                                          engine::Vec3 /*hitPoint*/,
                                          engine::Handle<HealthModifierType> /*healthModifierType*/,
                                          engine::Handle<engine::SceneObject> /*source*/) {
  const HealthType* type = healthType.get();
  if (type == nullptr) return;  // a pool of no kind has no colour to flash
  // At the default settings 250 damage gives 250 / 1000 = 0.25, which scales alpha along with the
  // colour.
  const float amount = damageEffectCurve.Evaluate(damage / maxEffectDamageValue);
  m_Color = toVec4(type->Color()) * amount;
  Animate();
}

void HitEffectImageController::SetColorAmount(float amount) {
  engine::Image* image = hitEffectImage.get();
  if (image == nullptr) return;
  const engine::Vec4 c = m_Color * amount;
  image->color = {c.r, c.g, c.b, c.a};
}

void HitEffectImageController::Animate() {
  if (object().activeInHierarchy()) startRoutine(flash());
}

engine::Routine HitEffectImageController::flash() {
  const float start = time().now();
  while (true) {
    // A length of 0 or less shows the end of the curve at once.
    const float t = animationTime > 0.0f ? (time().now() - start) / animationTime
                                         : std::numeric_limits<float>::infinity();
    if (t > 1.0f) {
      nextValue = std::max(nextValue, colorAmountAnimationCurve.Evaluate(1.0f));
      co_return;
    }
    // With the defaults, 0.125 s into a flash t is 0.25 and the amount 0.75.
    nextValue = std::max(nextValue, colorAmountAnimationCurve.Evaluate(t));
    co_await engine::nextFrame();
  }
}

void HitEffectImageController::onLateFrame() {
  SetColorAmount(nextValue);
  // Cleared each frame so that the image goes blank once no flash asks for anything.
  nextValue = 0.0f;
}

}  // namespace game::zeltra
