#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/modules/module.h"

namespace game::zeltra {

// Damage or healing for every damage receiver inside a sphere (an explosion, a repair field). Receivers
// are detected by the sphere trigger's enter and exit events; each pass deals the settings' amount for the
// receiver's kind of health, times the falloff at its distance, to every listed receiver except those of
// the modifier's own root.
class HealthModifierAreaBased : public engine::ComponentOf<HealthModifierAreaBased>,
                                public IRootTransformUser {
 public:
  bool triggerOnDamageReceiverDetected = true;
  HealthModifier healthModifierSettings;
  float maxEffectDistance = 2000.0f;                       // only outlines the reach in the editor
  Curve effectFalloffCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};  // by distance in world units
  float effectMultiplier = 1.0f;
  engine::Handle<engine::SceneObject> rootTransform;
  engine::Handle<engine::SphereCollider> scannerTriggerCollider;
  std::vector<engine::Handle<DamageReceiver>> damageReceiversInRange;
  Event<> onDamageReceiverDetected;

  const engine::Handle<engine::SphereCollider>& ScannerTriggerCollider() const {
    return scannerTriggerCollider;
  }
  const std::vector<engine::Handle<DamageReceiver>>& DamageReceiversInRange() const {
    return damageReceiversInRange;
  }
  void SetRootTransform(engine::Handle<engine::SceneObject> root) override { rootTransform = root; }
  void SetEffectMultiplier(float multiplier) { effectMultiplier = multiplier; }

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  // Scenes bind it to weapon and module events; with the defaults every detection runs it too.
  virtual void Trigger();

 private:
  // The receiver on the collider and how far its surface lies from the scanner's centre, past the
  // scanner's radius (negative inside); none without a receiver or a scanner.
  DamageReceiver* receiverOf(engine::Collider& other, float& beyondRadius) const;
};

}  // namespace game::zeltra
