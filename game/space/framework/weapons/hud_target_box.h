#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/hud/hud_component.h"
#include "game/space/framework/radar/target_locker.h"
#include "game/space/framework/radar/tracker.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

// One frame part of a lock box and the margins it sits at around the target box, in canvas units.
struct LockBoxAnimation {
  engine::Handle<engine::UiRect> rectTransform;
  float lockingMargin = 0.0f;
  float lockedMargin = 0.0f;
};

// One lock frame around a target box: its parts show and hide together.
class HUDTargetBox_LockController : public engine::ComponentOf<HUDTargetBox_LockController> {
 public:
  std::vector<LockBoxAnimation> lockBoxAnimations;

  virtual void Activate();
  virtual void Deactivate();
};

// The lock frames around one target box, one per launcher locking or locked on that target this frame,
// and the count of completed locks. Everything is drawn afresh each frame: the boxes and the count go
// back to none at the start of every frame's routines, and the HUD adds this frame's locks in its late
// step, before the frame is drawn.
class HUDTargetBox_LocksController : public engine::ComponentOf<HUDTargetBox_LocksController> {
 public:
  engine::Handle<TamrikText> numLocksText;
  int numLocks = 0;
  std::vector<engine::Handle<HUDTargetBox_LockController>> lockBoxes;
  float animationTime = 0.5f;  // seconds a completed lock takes to close in
  int lastUsedIndex = -1;
  engine::RoutineId resetRoutine = 0;

  // Locks past the last box are neither drawn nor counted.
  virtual void AddLock(const TargetLocker& targetLocker);
  virtual void UpdateLockBox(const TargetLocker& targetLocker, HUDTargetBox_LockController& lockBox);
  void onEnable() override;
  void onDisable() override;

 protected:
  virtual engine::Routine ResetLockBoxesRoutine();
};

// The box the HUD draws over a radar target, with its distance.
class HUDTargetBox : public engine::ComponentOf<HUDTargetBox> {
 public:
  engine::Handle<TamrikText> distanceText;
  engine::Handle<HUDTargetBox_LocksController> locksController;

  // The scene's distance label, or the whole metres and " M" without a lookup.
  virtual void SetDistance(float distance);
  // The distance label under the box (as it is made) or over it.
  void PlaceDistance(bool above);
  virtual void AddLock(const TargetLocker& targetLocker);
};

// Draws a target box over each target the vehicle's radar tracks that lies ahead of the HUD camera and
// that the vehicle's own drawn shapes do not hide from it, with its distance from the vehicle (over the
// box where under it the label would lie on the vehicle) and a lock frame for each of the vehicle's
// missile launchers locking or locked on it. Targets past the last box are not drawn.
class HUDTargetBoxLayer : public engine::ComponentOf<HUDTargetBoxLayer, HUDComponent> {
 public:
  engine::Handle<Tracker> tracker;
  engine::Handle<Weapons> weapons;  // whose missile launchers' locks are drawn; none: no locks
  engine::Handle<engine::Canvas> canvas;
  std::vector<engine::Handle<HUDTargetBox>> targetBoxes;
  std::vector<engine::Handle<engine::Renderer>> ownShapes;  // the vehicle's drawn parts

  void OnUpdateHUD() override;

 private:
  void addLocks(HUDTargetBox& box, const Trackable& target) const;
};

}  // namespace game::zeltra
