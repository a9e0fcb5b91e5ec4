#pragma once

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/modules/module_manager.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/tracker.h"
#include "game/space/framework/radar/ui_color_manager.h"
#include "game/space/framework/weapons/gun_weapon.h"

namespace game::zeltra {

class IAimer;

// Picks, every frame, the one point all of a vehicle's weapons aim at. The aim runs from the aim origin
// (the camera following the ship, when asked) along the cursor's direction. A radar target within
// targetSelectionAngle of that direction is selected; the selected target's lead point, when it lies
// within aimAssistRange and aimAssistAngle and in clear sight, pulls the aim onto it and turns the cursor
// red. Otherwise the weapons aim at what a ray along the aim meets, or at aimAssistRange straight ahead.
// Angles are in degrees, distances in world units.
class AimController : public engine::ComponentOf<AimController, ModuleManager> {
 public:
  bool aimAssist = true;
  std::vector<engine::Handle<engine::Component>> aimers;  // each an IAimer, in mounting order
  float aimAssistAngle = 3.3f;
  float aimAssistRange = 1000.0f;  // also how far the aiming ray reaches
  engine::Color noAimAssistColor = engine::kWhite;
  engine::Color aimAssistColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Handle<UIColorManager> hudCursorColorManager;
  engine::LayerMask raycastAimMask = engine::kAllLayers;
  engine::Handle<engine::SceneObject> aimOrigin;
  engine::Handle<engine::SceneObject> aimPositionMarker;
  bool ignoreTriggerColliders = true;
  bool useCameraAsRaycastOrigin = true;
  engine::Handle<CameraTarget> cameraTarget;
  bool cursorAimingEnabled = true;
  engine::Handle<HUDCursor> cursor;
  bool aimTargetSelectionEnabled = true;
  float targetSelectionAngle = 3.0f;
  engine::Handle<Tracker> tracker;
  engine::Handle<TargetSelector> targetSelector;
  engine::Handle<Weapons> weapons;
  engine::Handle<engine::Rigidbody> m_Body;  // the vehicle's own, never in the way

  bool AimAssist() const { return aimAssist; }

  void onCreate() override;
  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;
  // The camera that starts following the vehicle becomes the aim origin; when it stops, the origin stays.
  virtual void OnCameraFollowing(engine::Camera* camera);
  // Whether assist applies to `target`; `aimPosition` is then the assisted point (zero when none).
  virtual bool UpdateAimAssist(engine::Vec3 aimDirection, Trackable* target, engine::Vec3& aimPosition);
  virtual void Aim();
  void onFrame() override { Aim(); }

  // Nothing stands between the aim origin and `aimTarget` but the vehicle and the target themselves.
  bool HasLineOfSight(engine::Vec3 aimTarget, const Trackable& target) const;
  // Nearest first; hits at one distance keep the order they came in.
  static std::vector<engine::RaycastHit> SortRaycastHitsByDistance(std::vector<engine::RaycastHit> hits);

 private:
  std::vector<engine::RaycastHit> aimingHits(engine::Vec3 from, engine::Vec3 direction, float length) const;
  engine::TriggerHits aimTriggers() const {
    return ignoreTriggerColliders ? engine::TriggerHits::Ignore : engine::TriggerHits::Hit;
  }
  // The aimers as IAimers, cast again only when `aimers` changes: the cross cast cost more than the aim.
  struct CastAimer {
    engine::Handle<engine::Component> component;
    IAimer* aimer;
  };
  const std::vector<CastAimer>& castAimers();
  std::vector<CastAimer> castAimers_;
  std::vector<CastAimer> aimingRoom_;
  engine::Vec3 rayAimPosition(engine::Vec3 from, engine::Vec3 direction) const;
  void selectAimedTarget(engine::Vec3 from, engine::Vec3 direction);
};

}  // namespace game::zeltra
