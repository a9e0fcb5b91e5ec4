#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/shared/color_gradient.h"
#include "game/shared/curve.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// The properties an energy-shield material reads: ten spot positions (local x, y, z and the spot's age in
// seconds as w) and colours, the rim's opacity and colour.
inline constexpr const char* kEffectPositionProperty = "_EffectPosition";  // followed by the slot, 0 to 9
inline constexpr const char* kEffectColorProperty = "_EffectColor";
inline constexpr const char* kRimOpacityProperty = "_RimOpacity";
inline constexpr const char* kRimColorProperty = "_RimColor";
inline constexpr int kShieldMaterialSlots = 10;

// The shield's properties on the one block that what writes them (the controller) or what reads them
// (the look) uses: the numbered spot names ("_EffectPosition0", "_EffectColor0", ...) named once, and
// where each property lies in the block, found once (engine::ShaderProperties::Slot).
class ShieldSlotNames {
 public:
  template <class Value>
  using Slot = engine::ShaderProperties::Slot<Value>;

  const std::string& position(std::size_t slot) { return cover(slot).positions_[slot].name; }
  const std::string& colour(std::size_t slot) { return cover(slot).colours_[slot].name; }
  void setPosition(engine::ShaderProperties& block, std::size_t slot, engine::Vec4 value) {
    Named& p = cover(slot).positions_[slot];
    block.setColour(p.slot, p.name, value);
  }
  void setColour(engine::ShaderProperties& block, std::size_t slot, engine::Vec4 value) {
    Named& c = cover(slot).colours_[slot];
    block.setColour(c.slot, c.name, value);
  }
  std::optional<engine::Vec4> position(const engine::ShaderProperties& block, std::size_t slot) {
    Named& p = cover(slot).positions_[slot];
    return block.colour(p.slot, p.name);
  }
  std::optional<engine::Vec4> colour(const engine::ShaderProperties& block, std::size_t slot) {
    Named& c = cover(slot).colours_[slot];
    return block.colour(c.slot, c.name);
  }
  Slot<float> rimOpacity;
  Slot<engine::Vec4> rimColour;

 private:
  struct Named {
    std::string name;
    Slot<engine::Vec4> slot;
  };
  // Asked for every slot of every shield twice a frame: the common case, a slot already named, is one
  // compare here, the naming out of line.
  ShieldSlotNames& cover(std::size_t slot) {
    if (slot >= named_) nameUpTo(slot);
    return *this;
  }
  void nameUpTo(std::size_t slot);
  std::vector<Named> positions_;
  std::vector<Named> colours_;
  std::size_t named_ = 0;  // positions_ and colours_ hold this many
};

// One glowing impact spot on a shield. Its strength is the length of its colour taken as four numbers.
struct EffectInstance {
  engine::Vec3 position{0.0f};  // in the shield's local space
  engine::Vec4 color{0.0f};
  float startTime = 0.0f;  // game time of the last hit on it

  float Strength() const { return glm::length(color); }
};

// Impact spots on a shield mesh: a hit lights an idle spot (or merges into a near or faint busy one), and
// every spot fades over `effectFadeTime`. The values reach the mesh's renderer as its own properties.
class EnergyShieldController : public engine::ComponentOf<EnergyShieldController> {
 public:
  engine::Handle<engine::Renderer> energyShieldMeshRenderer;
  float effectFadeTime = 1.0f;  // seconds
  Curve effectFadeCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};
  float mergeEffectDistance = 0.0f;      // in the shield's local units
  float overrideEffectThreshold = 0.0f;  // a busy spot fainter than this may be taken over
  int numEffectSlots = kShieldMaterialSlots;
  bool hitAnimatedRimGlow = true;
  float hitAnimatedRimGlowAmount = 0.5f;
  bool detectCollisions = true;
  bool collisionVelocityBasedEffectStrength = true;
  float collisionRelativeVelocityToEffectStrength = 0.1f;  // per m/s of impact speed
  engine::Vec4 collisionEffectColor{1.0f};
  std::vector<EffectInstance> effectInstances;  // made at the creation step
  ShieldSlotNames slotNames;

  const engine::Handle<engine::Renderer>& EnergyShieldMeshRenderer() const {
    return energyShieldMeshRenderer;
  }
  void SetEnergyShieldMeshRenderer(engine::Handle<engine::Renderer> renderer) {
    energyShieldMeshRenderer = std::move(renderer);
  }

  void onCreate() override;
  void onContactEnter(const engine::Collision& collision) override;
  // `point` in world space. A hit that finds no idle, near or faint spot is not shown.
  virtual void ShowEffect(engine::Vec3 point, engine::Vec4 color);
  virtual void UpdateEffects();
  void onFrame() override;
};

// A shield whose spots follow its health pool: damage and healing light spots in the colour the remaining
// health gives (or a fixed one), as bright as the blow is big; the rim takes that colour too.
class TamrikEnergyShieldController
    : public engine::ComponentOf<TamrikEnergyShieldController, EnergyShieldController> {
 public:
  engine::Handle<Damageable> damageable;
  ColorGradient healthBasedColor;
  bool healthBasedRimColor = true;
  bool damageBasedEffectStrength = true;
  float damageToEffectStrength = 0.1f;  // per point of damage
  bool overrideDamageEffectColor = false;
  engine::Vec4 damageEffectColorOverride{0.075f, 0.5f, 1.0f, 1.0f};
  bool healBasedEffectStrength = true;
  float healToEffectStrength = 0.1f;
  bool overrideHealEffectColor = false;
  engine::Vec4 healEffectColorOverride{1.0f, 0.0f, 0.5f, 1.0f};

  // The colours a new shield starts from: hot orange when empty to bright blue when full, both above 1.
  static ColorGradient DefaultHealthBasedColor();

  void onCreate() override;
  void UpdateEffects() override;
  virtual void OnDamaged(float damage, engine::Vec3 point,
                         engine::Handle<HealthModifierType> healthModifierType,
                         engine::Handle<engine::SceneObject> source);
  virtual void OnHealed(float healing, engine::Vec3 point,
                        engine::Handle<HealthModifierType> healthModifierType,
                        engine::Handle<engine::SceneObject> source);

 private:
  engine::Vec4 spotColour(bool overrideColour, engine::Vec4 fixed, bool scaled, float perUnit,
                          float amount) const;
};

}  // namespace game::zeltra
