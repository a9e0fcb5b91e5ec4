#include "game/space/framework/weapons/hud_target_box.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/hud/canvas_point.h"
#include "game/space/framework/hud/hud_distance_lookup.h"
#include "game/space/framework/world/hierarchy.h"

namespace game::zeltra {

namespace {

// Where a rectangle stretched over its parent ends up `margin` outside it on every side.
void setMargin(engine::UiRect& rect, float margin) {
  const engine::Vec2 offsetMin(-margin);
  const engine::Vec2 offsetMax(margin);
  rect.size = offsetMax - offsetMin;
  const engine::Vec2 at = offsetMin + rect.size * rect.pivot;
  engine::SceneObject& o = rect.object();
  o.setLocalPosition({at, o.localPosition().z});
}

void setBoxActive(HUDTargetBox_LockController& box, bool active) {
  for (const LockBoxAnimation& a : box.lockBoxAnimations) {
    if (engine::UiRect* r = a.rectTransform.get()) r->object().setActive(active);
  }
}

// Whether the vehicle `own` stands between the camera and the target: its own colliders (triggers aside)
// cut the line of sight.
bool hiddenBy(const engine::SceneObject& own, const engine::PhysicsWorld& physics, engine::Vec3 eye,
              engine::Vec3 target) {
  const engine::Vec3 line = target - eye;
  const float length = glm::length(line);
  if (length <= 0.0f) return false;
  for (const engine::RaycastHit& hit : physics.raycastAll(engine::Ray{eye, line / length}, length,
                                                          engine::kAllLayers, engine::TriggerHits::Ignore)) {
    const engine::SceneObject* struck = hit.object();
    if (struck != nullptr && struck->isDescendantOf(own)) return true;
  }
  return false;
}

}  // namespace

void HUDTargetBox_LockController::Activate() {
  setBoxActive(*this, true);
}

void HUDTargetBox_LockController::Deactivate() {
  setBoxActive(*this, false);
}

void HUDTargetBox_LocksController::AddLock(const TargetLocker& targetLocker) {
  lastUsedIndex += 1;
  if (lastUsedIndex < 0 || lastUsedIndex >= static_cast<int>(lockBoxes.size())) return;
  if (HUDTargetBox_LockController* box = lockBoxes[static_cast<std::size_t>(lastUsedIndex)].get()) {
    UpdateLockBox(targetLocker, *box);
  }
}

void HUDTargetBox_LocksController::UpdateLockBox(const TargetLocker& targetLocker,
                                                 HUDTargetBox_LockController& lockBox) {
  lockBox.object().setActive(true);
  switch (targetLocker.LockState()) {
    case LockState::Locked: {
      lockBox.Activate();
      // A box that closes in no time is closed at once.
      const float closed =
          animationTime > 0.0f
              ? std::clamp((time().now() - targetLocker.lockStateChangeTime) / animationTime, 0.0f, 1.0f)
              : 1.0f;
      for (const LockBoxAnimation& a : lockBox.lockBoxAnimations) {
        if (engine::UiRect* r = a.rectTransform.get()) {
          setMargin(*r, a.lockingMargin - closed * (a.lockingMargin - a.lockedMargin));
        }
      }
      numLocks += 1;
      break;
    }
    case LockState::Locking:
      lockBox.Activate();
      for (const LockBoxAnimation& a : lockBox.lockBoxAnimations) {
        if (engine::UiRect* r = a.rectTransform.get()) setMargin(*r, a.lockingMargin);
      }
      break;
    case LockState::NoLock:
      lockBox.Deactivate();
      break;
  }
  if (TamrikText* text = numLocksText.get()) text->setText(std::to_string(numLocks));
}

void HUDTargetBox_LocksController::onEnable() {
  resetRoutine = startRoutine(ResetLockBoxesRoutine());
}

void HUDTargetBox_LocksController::onDisable() {
  stopRoutine(resetRoutine);
}

engine::Routine HUDTargetBox_LocksController::ResetLockBoxesRoutine() {
  // The engine draws after its end-of-frame routines, so the reset waits for the next frame's routines
  // instead: still after everything drawn, and before the late step that adds the locks again.
  co_await engine::nextFrame();
  for (;;) {
    for (const auto& b : lockBoxes) {
      if (HUDTargetBox_LockController* box = b.get()) box->Deactivate();
    }
    numLocks = 0;
    lastUsedIndex = -1;
    if (TamrikText* text = numLocksText.get()) text->setText("0");
    co_await engine::nextFrame();
  }
}

void HUDTargetBox::SetDistance(float distance) {
  TamrikText* text = distanceText.get();
  if (text == nullptr) return;
  if (HUDDistanceLookup::Instance() != nullptr) {
    text->setText(HUDDistanceLookup::Lookup(distance));
  } else {
    text->setText(fmt::format("{:.0f} M", std::trunc(distance)));
  }
}

void HUDTargetBox::AddLock(const TargetLocker& targetLocker) {
  if (HUDTargetBox_LocksController* locks = locksController.get()) locks->AddLock(targetLocker);
}

void HUDTargetBoxLayer::addLocks(HUDTargetBox& box, const Trackable& target) const {
  const Weapons* launchers = weapons.get();
  if (launchers == nullptr) return;
  for (const auto& m : launchers->missileWeapons) {
    const MissileWeapon* missile = m.get();
    const TargetLocker* locker = missile != nullptr ? missile->targetLocker.get() : nullptr;
    if (locker != nullptr && locker->Target() == &target && locker->LockState() != LockState::NoLock) {
      box.AddLock(*locker);
    }
  }
}

void HUDTargetBoxLayer::OnUpdateHUD() {
  const engine::Camera* camera = hudCamera.get();
  const engine::Canvas* board = canvas.get();
  const Tracker* radar = tracker.get();
  const std::vector<Trackable*> targets = camera != nullptr && board != nullptr && radar != nullptr
                                              ? radar->Targets()
                                              : std::vector<Trackable*>();
  const engine::Vec3 from = radar != nullptr ? radar->object().position() : engine::Vec3(0.0f);
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  std::size_t next = 0;
  for (Trackable* target : targets) {
    if (next >= targetBoxes.size()) break;
    const engine::Vec3 onView = camera->worldToViewportPoint(target->Position());
    if (onView.z <= 0.0f) continue;  // behind the camera
    // A box drawn over the player's own ship reads as the ship marking itself.
    if (physics != nullptr &&
        hiddenBy(hierarchyRoot(radar->object()), *physics, camera->object().position(), target->Position()))
      continue;
    HUDTargetBox* box = targetBoxes[next++].get();
    if (box == nullptr) continue;
    engine::SceneObject& o = box->object();
    o.setActive(true);
    o.setLocalPosition({canvasOffsetOfViewport(*board, engine::Vec2(onView)), o.localPosition().z});
    box->SetDistance(glm::distance(from, target->Position()));
    addLocks(*box, *target);
  }
  for (; next < targetBoxes.size(); ++next) {
    if (HUDTargetBox* box = targetBoxes[next].get()) box->object().setActive(false);
  }
}

}  // namespace game::zeltra
