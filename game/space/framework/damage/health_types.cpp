/*
 * Looks up the damage or healing amount for a kind of health, from a list of overrides with a
 * default behind it.
 */
#include "game/space/framework/damage/health_types.h"

namespace game::zeltra {
namespace {

float firstMatch(const std::vector<HealthModifierValue>& overrides,
                 const engine::Handle<HealthType>& healthType, float fallback) {
  // List order decides between duplicates: with shield at 50 and again at 80, shield gets 50, and
  // an unlisted hull gets the default.
  for (const HealthModifierValue& entry : overrides) {
    if (entry.healthType.get() == healthType.get()) return entry.value;
  }
  return fallback;
}

}  // namespace

float HealthModifier::GetDamage(const engine::Handle<zeltra::HealthType>& healthType) const {
  return firstMatch(damageOverrideValues, healthType, defaultDamageValue);
}

float HealthModifier::GetHealing(const engine::Handle<zeltra::HealthType>& healthType) const {
  return firstMatch(healingOverrideValues, healthType, defaultHealingValue);
}

}  // namespace game::zeltra
