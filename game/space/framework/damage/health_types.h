#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/color.h"
#include "game/shared/event.h"

namespace game::zeltra {

// A kind of health pool (hull, shield). Its colour tints hit effects; its name heads the stats rows.
// Compared by identity.
class HealthType : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "health type";

  engine::Color color = engine::kWhite;
  std::string name;

  engine::Color Color() const { return color; }
  const std::string& Name() const { return name; }
};

// A kind of damage or healing (laser, kinetic, collision), handed along with every hit.
class HealthModifierType : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "health modifier type";
};

// Damage, healing and collision notifications all carry the amount, where it landed, its kind and the root
// of whoever caused it (none for a collision).
using HealthEvent =
    Event<float, engine::Vec3, engine::Handle<HealthModifierType>, engine::Handle<engine::SceneObject>>;

struct HealthModifierValue {
  engine::Handle<zeltra::HealthType> healthType;
  float value = 0.0f;
};

// How much a weapon or an area takes from (or gives to) each kind of health pool.
class HealthModifier {
 public:
  engine::Handle<HealthModifierType> healthModifierType;
  float defaultDamageValue = 100.0f;
  std::vector<HealthModifierValue> damageOverrideValues;
  float damageMultiplier = 1.0f;
  float defaultHealingValue = 0.0f;
  std::vector<HealthModifierValue> healingOverrideValues;
  float healingMultiplier = 1.0f;

  // The first override for this kind, else the default. Neither applies its multiplier: the callers
  // take the value as it stands.
  float GetDamage(const engine::Handle<zeltra::HealthType>& healthType) const;
  float GetHealing(const engine::Handle<zeltra::HealthType>& healthType) const;
};

}  // namespace game::zeltra
