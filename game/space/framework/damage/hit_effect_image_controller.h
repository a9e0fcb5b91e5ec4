#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "game/shared/curve.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/health_types.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/world/fresh.h"

namespace game::zeltra {

// Flashes a full-screen image when the vehicle it sits on is hit: every damageable of the vehicle and of
// its mounted modules is watched. Overlapping flashes share the latest hit's colour and the strongest
// amount of the frame wins.
class HitEffectImageController : public engine::ComponentOf<HitEffectImageController, ModuleManager> {
 public:
  engine::Vec4 m_Color{0.0f};
  float maxEffectDamageValue = 1000.0f;                           // damage at 1 on the damage curve
  Curve damageEffectCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};          // colour strength by damage / the maximum
  Curve colorAmountAnimationCurve{{{0.0f, 1.0f}, {1.0f, 0.0f}}};  // over a flash's normalised time
  float animationTime = 0.5f;                                     // seconds
  engine::Handle<engine::Image> hitEffectImage;
  float nextValue = 0.0f;  // the largest flash amount asked for this frame

  void onStart() override;
  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;
  // Once per damageable, however often it is asked.
  virtual void Connect(Damageable& damageable);
  virtual void Disconnect(Damageable& damageable);
  virtual void ShowEffect(const engine::Handle<HealthType>& healthType, float damage, engine::Vec3 hitPoint,
                          engine::Handle<HealthModifierType> healthModifierType,
                          engine::Handle<engine::SceneObject> source);
  virtual void SetColorAmount(float amount);
  // Starts a flash while the controller's object is active.
  virtual void Animate();
  void onLateFrame() override;

 protected:
  engine::Routine flash();

 private:
  struct Connection {
    engine::Handle<Damageable> damageable;
    ListenerId listener = 0;
  };
  Fresh<std::vector<Connection>> connections_;
};

}  // namespace game::zeltra
