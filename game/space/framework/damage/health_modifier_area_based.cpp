/*
 * Keeps a list of damage receivers within a sphere and applies distance-scaled damage and healing
 * to them. Trigger enter and exit events edit the list, after receiverOf has measured the receiver
 * against the scanner's sphere. Trigger then works through the list, either called from outside or
 * straight from an enter event. The handles resolved in onCreate are needed first: without a
 * scanner, no event changes the list.
 */
#include "game/space/framework/damage/health_modifier_area_based.h"

#include <algorithm>
#include <variant>

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

void HealthModifierAreaBased::onCreate() {
  scannerTriggerCollider = ownComponent(scannerTriggerCollider, object());
  rootTransform = ownObject(rootTransform, object());
}

DamageReceiver* HealthModifierAreaBased::receiverOf(engine::Collider& other, float& beyondRadius) const {
  auto* receiver = other.object().getComponent<DamageReceiver>();
  const engine::SphereCollider* scanner = scannerTriggerCollider.get();
  if (receiver == nullptr || scanner == nullptr) return nullptr;
  const engine::Vec3 centre = scanner->worldCenter();
  const float radius = std::get<engine::SphereShape>(scanner->worldShape()).radius;
  // With a radius of 10, a closest point 8 from the centre gives -2 and one 12 away gives 2.
  beyondRadius = glm::length(receiver->GetClosestPoint(centre) - centre) - radius;
  return receiver;
}

void HealthModifierAreaBased::onTriggerEnter(engine::Collider& other) {
  float beyond = 0.0f;
  DamageReceiver* receiver = receiverOf(other, beyond);
  if (receiver == nullptr || !(beyond < 0.0f)) return;
  const bool listed =
      std::any_of(damageReceiversInRange.begin(), damageReceiversInRange.end(),
                  [&](const engine::Handle<DamageReceiver>& r) { return r.get() == receiver; });
  // A receiver already listed isn't added twice, yet the event and the pass below still run for
  // it.
  if (!listed) damageReceiversInRange.emplace_back(receiver);
  onDamageReceiverDetected.raise();
  if (triggerOnDamageReceiverDetected) Trigger();
}

void HealthModifierAreaBased::onTriggerExit(engine::Collider& other) {
  float beyond = 0.0f;
  DamageReceiver* receiver = receiverOf(other, beyond);
  // A receiver whose closest point still lies inside the radius stays listed, even though a
  // collider has left.
  if (receiver == nullptr || !(beyond > 0.0f)) return;
  std::erase_if(damageReceiversInRange,
                [&](const engine::Handle<DamageReceiver>& r) { return r.get() == receiver; });
}

void HealthModifierAreaBased::Trigger() {
  const engine::Vec3 at = object().position();
  // A copy, so the loop stays valid if a hit or heal changes damageReceiversInRange on the way.
  const std::vector<engine::Handle<DamageReceiver>> listed = damageReceiversInRange;
  for (const auto& r : listed) {
    DamageReceiver* receiver = r.get();
    // A receiver of the modifier's own ship is spared, and the pass goes on with the others.
    if (receiver == nullptr || receiver->RootTransform().get() == rootTransform.get()) continue;
    const engine::Vec3 hitPoint = receiver->GetClosestPoint(at);
    const float falloff = effectFalloffCurve.Evaluate(glm::length(hitPoint - at));
    // A damage setting of 100, a falloff of 0.5 and a multiplier of 2 deal 100.
    const float damage =
        healthModifierSettings.GetDamage(receiver->HealthType()) * falloff * effectMultiplier;
    if (damage != 0.0f) {
      receiver->Damage(damage, hitPoint, healthModifierSettings.healthModifierType, rootTransform);
    }
    const float healing =
        healthModifierSettings.GetHealing(receiver->HealthType()) * falloff * effectMultiplier;
    if (healing != 0.0f) {
      receiver->Heal(healing, hitPoint, healthModifierSettings.healthModifierType, rootTransform);
    }
  }
}

}  // namespace game::zeltra
