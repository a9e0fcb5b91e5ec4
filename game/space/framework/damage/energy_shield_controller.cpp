/*
 * A fixed pool of glowing spots is kept in the shield's local space and copied to the mesh's
 * shader properties every frame. Contacts, damage and healing all end in ShowEffect, which picks a
 * spot and blends the hit into it; UpdateEffects then derives the rim glow, fades the spots and
 * writes them out. A spot is free again once its colour has faded to almost nothing, so no
 * separate busy flag exists. The derived controller adds colours taken from a health pool, whose
 * events it subscribes to at creation.
 */
#include "game/space/framework/damage/energy_shield_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {
namespace {

constexpr float kIdleStrength = 0.0001f;  // a spot fainter than this is free
constexpr float kRimPerStrength = 0.1f;

}  // namespace

// Slots are named in order up to the one asked for, so both lists stay the same length: asking for
// slot 3 first makes 0 to 3 and sets named_ to 4.
void ShieldSlotNames::nameUpTo(std::size_t slot) {
  while (positions_.size() <= slot) {
    const std::string number = std::to_string(positions_.size());
    positions_.push_back({kEffectPositionProperty + number, {}});
    colours_.push_back({kEffectColorProperty + number, {}});
  }
  named_ = positions_.size();
}

void EnergyShieldController::onCreate() {
  energyShieldMeshRenderer = ownComponent(energyShieldMeshRenderer, object());
  // A negative slot count becomes 0, since converting it directly to size_t would ask for an
  // enormous list.
  effectInstances.assign(static_cast<std::size_t>(std::max(numEffectSlots, 0)), EffectInstance{});
  if (detectCollisions && object().getComponent<engine::Rigidbody>() == nullptr) {
    log().warning("The energy shield on " + object().name() +
                  " shows collisions only with a physics body on its own object.");
  }
  // Writes the dark spots into the property block before the first frame. The call is virtual, so
  // a derived controller must have its own data ready by now.
  UpdateEffects();
}

void EnergyShieldController::onContactEnter(const engine::Collision& collision) {
  if (!detectCollisions) return;
  const float strength = collisionVelocityBasedEffectStrength ? collisionRelativeVelocityToEffectStrength *
                                                                    glm::length(collision.relativeVelocity)
                                                              : 1.0f;
  // All four components are scaled, alpha too. At 20 m/s and 0.1 per m/s, white becomes (2, 2, 2,
  // 2), a spot strength of 4.
  const engine::Vec4 color = collisionEffectColor * strength;
  for (const engine::ContactPoint& contact : collision.contacts) {
    log().info(fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a));
    ShowEffect(contact.point, color);
  }
}

void EnergyShieldController::ShowEffect(engine::Vec3 point, engine::Vec4 color) {
  if (!energyShieldMeshRenderer) return;
  const engine::Vec3 local = object().inverseTransformPoint(point);
  auto chosen = std::find_if(effectInstances.begin(), effectInstances.end(),
                             [](const EffectInstance& e) { return e.Strength() < kIdleStrength; });
  // Busy spots are considered only when none is idle, and the first that is near or faint enough
  // wins, not the nearest. Both comparisons are strict, so at the default distance and threshold
  // of 0 nothing matches and the hit is dropped.
  if (chosen == effectInstances.end()) {
    chosen = std::find_if(effectInstances.begin(), effectInstances.end(), [&](const EffectInstance& e) {
      return glm::length(e.position - local) < mergeEffectDistance || e.Strength() < overrideEffectThreshold;
    });
  }
  if (chosen == effectInstances.end()) return;
  // Weighted by strength, so an idle spot simply takes the new hit.
  const float m1 = chosen->Strength();
  const float m2 = glm::length(color);
  // With an old strength of 1 and a new one of 3, the spot moves three quarters of the way to the
  // hit. If both are practically zero, the blend is skipped, which avoids dividing by zero.
  const float sum = m1 + m2;
  if (sum > kIdleStrength) {
    chosen->position = (chosen->position * m1 + local * m2) / sum;
    chosen->color = (chosen->color * m1 + color * m2) / sum;
  }
  // Restarts the fade, for a merged spot as well.
  chosen->startTime = time().now();
}

void EnergyShieldController::UpdateEffects() {
  engine::Renderer* renderer = energyShieldMeshRenderer.get();
  if (renderer == nullptr) return;
  const float now = time().now();
  engine::ShaderProperties& block = renderer->editPropertyBlock();
  if (hitAnimatedRimGlow) {
    // Each spot scales what the ones before it left, as the shield has always drawn its rim.
    float v = 0.0f;
    // Slot order counts. With an amount of 0.5, a strength of 4 gives 0.2 in the last slot, but in
    // an earlier one it is halved again by each dark slot that follows. This runs before the fade
    // below, so the rim uses the strengths left by the previous frame and any hits since.
    for (const EffectInstance& e : effectInstances) {
      v = hitAnimatedRimGlowAmount * std::clamp(std::max(kRimPerStrength * e.Strength(), v), 0.0f, 1.0f);
    }
    block.setFloat(slotNames.rimOpacity, kRimOpacityProperty, v);
  }
  for (std::size_t i = 0; i < effectInstances.size(); ++i) {
    EffectInstance& e = effectInstances[i];
    const float age = now - e.startTime;
    // A fade time of 0 or less fades a spot out at once.
    const float t = effectFadeTime > 0.0f ? std::clamp(age / effectFadeTime, 0.0f, 1.0f) : 1.0f;
    // The factor multiplies the colour already faded so far, not the colour at the hit, so factors
    // of 0.9 and then 0.8 leave 0.72. Clamping keeps a curve that goes outside 0 to 1 from
    // brightening a spot or turning it negative.
    e.color *= std::clamp(effectFadeCurve.Evaluate(t), 0.0f, 1.0f);
    slotNames.setPosition(block, i, engine::Vec4(e.position, age));
  }
  // Colours stop at the material's ten slots, while the loop above writes a position for every
  // spot.
  const std::size_t coloured =
      std::min(effectInstances.size(), static_cast<std::size_t>(kShieldMaterialSlots));
  for (std::size_t i = 0; i < coloured; ++i) slotNames.setColour(block, i, effectInstances[i].color);
}

void EnergyShieldController::onFrame() {
  UpdateEffects();
}

ColorGradient TamrikEnergyShieldController::DefaultHealthBasedColor() {
  return ColorGradient{{{0.0f, {5.0f, 1.0f, 0.0f, 1.0f}}, {1.0f, {0.0f, 2.5f, 5.0f, 1.0f}}}};
}

// The pool is found before the base creation step, because that step calls the overridden
// UpdateEffects, which reads the pool for the rim colour. Without a pool the shield still shows
// collisions.
void TamrikEnergyShieldController::onCreate() {
  damageable = ownComponent(damageable, object());
  EnergyShieldController::onCreate();
  Damageable* d = damageable.get();
  if (d == nullptr) return;
  d->onDamaged.subscribe(
      *this, [this](float damage, engine::Vec3 point, engine::Handle<HealthModifierType> kind,
                    engine::Handle<engine::SceneObject> source) { OnDamaged(damage, point, kind, source); });
  d->onHealed.subscribe(
      *this, [this](float healing, engine::Vec3 point, engine::Handle<HealthModifierType> kind,
                    engine::Handle<engine::SceneObject> source) { OnHealed(healing, point, kind, source); });
}

// Without a pool the full-health colour is used. The pool changes its health before raising its
// events, so the colour shows what is left after the blow. Scaling covers alpha too: 20 damage at
// 0.1 doubles all four components.
engine::Vec4 TamrikEnergyShieldController::spotColour(bool overrideColour, engine::Vec4 fixed, bool scaled,
                                                      float perUnit, float amount) const {
  const Damageable* d = damageable.get();
  const float fraction = d != nullptr ? d->CurrentHealthFraction() : 1.0f;
  engine::Vec4 color = overrideColour ? fixed : toVec4(healthBasedColor.Evaluate(fraction));
  if (scaled) color *= perUnit * amount;
  return color;
}

void TamrikEnergyShieldController::OnDamaged(float damage, engine::Vec3 point,
                                             engine::Handle<HealthModifierType> /*healthModifierType*/,
                                             engine::Handle<engine::SceneObject> /*source*/) {
  ShowEffect(point, spotColour(overrideDamageEffectColor, damageEffectColorOverride,
                               damageBasedEffectStrength, damageToEffectStrength, damage));
}

// The amount is the healing asked for, not the health gained, so healing an almost full pool still
// lights a bright spot.
void TamrikEnergyShieldController::OnHealed(float healing, engine::Vec3 point,
                                            engine::Handle<HealthModifierType> /*healthModifierType*/,
                                            engine::Handle<engine::SceneObject> /*source*/) {
  ShowEffect(point, spotColour(overrideHealEffectColor, healEffectColorOverride, healBasedEffectStrength,
                               healToEffectStrength, healing));
}

void TamrikEnergyShieldController::UpdateEffects() {
  EnergyShieldController::UpdateEffects();
  engine::Renderer* renderer = energyShieldMeshRenderer.get();
  const Damageable* d = damageable.get();
  if (renderer == nullptr || !healthBasedRimColor || d == nullptr) return;
  // Read from the pool every frame because SetHealth and SetHealthCapacity change the health
  // without raising an event.
  renderer->editPropertyBlock().setColour(slotNames.rimColour, kRimColorProperty,
                                          toVec4(healthBasedColor.Evaluate(d->CurrentHealthFraction())));
}

}  // namespace game::zeltra
