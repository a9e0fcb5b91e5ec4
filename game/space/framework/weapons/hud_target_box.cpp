#include "game/space/framework/weapons/hud_target_box.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/render/sight.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/hud/canvas_point.h"
#include "game/space/framework/hud/hud_distance_lookup.h"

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

// Where the vehicle's shapes stand on the screen, roughly: a disc round them all. A camera within
// their sphere sees them everywhere.
struct ScreenDisc {
  engine::Vec2 centre{0.0f};
  float radius = 0.0f;
  bool everywhere = false;

  ScreenDisc() = default;
  ScreenDisc(const engine::DrawnShapes& own, const engine::Camera& camera) {
    const engine::Vec3 at = camera.worldToScreenPoint(own.boundCentre());
    if (at.z <= own.boundRadius()) {
      everywhere = own.boundRadius() > 0.0f;
      return;
    }
    // Pixels a unit across stands at one unit's distance, from the projection's vertical scale.
    const float focal = 0.5f * camera.pixelRect().size().y * camera.projectionMatrix()[1][1];
    centre = engine::Vec2(at);
    radius = own.boundRadius() * focal / (at.z - own.boundRadius());
  }
  bool near(engine::Vec2 at, float reach) const {
    return everywhere || glm::distance(at, centre) < radius + reach;
  }
};

// Whether the label's text on the screen would lie over the vehicle's own drawn shapes: a few points
// about the middle of its box, where a short distance's letters stand.
bool labelOverOwnShip(const engine::DrawnShapes& own, const engine::Camera& camera,
                      const engine::Rect& label) {
  constexpr float kTextHalfWidth = 0.2f;   // of the label box's width
  constexpr float kTextHalfHeight = 0.3f;  // of its height
  const engine::Vec2 middle = label.center();
  const engine::Vec2 reach = label.size() * engine::Vec2(kTextHalfWidth, kTextHalfHeight);
  const engine::Camera::ScreenRays rays = camera.screenRays();
  for (const float dx : {-reach.x, 0.0f, reach.x}) {
    for (const float dy : {-reach.y, 0.0f, reach.y}) {
      const engine::Ray ray = rays.through(middle + engine::Vec2(dx, dy));
      if (own.hits(ray, camera.farClip)) return true;
    }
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

void HUDTargetBox::PlaceDistance(bool above) {
  TamrikText* text = distanceText.get();
  if (text == nullptr) return;
  engine::SceneObject& o = text->object();
  const engine::Vec3 at = o.localPosition();
  o.setLocalPosition({at.x, above ? std::abs(at.y) : -std::abs(at.y), at.z});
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
  // A box or a distance drawn over the player's own ship reads as the ship marking itself.
  engine::DrawnShapes own;
  if (!targets.empty()) {
    std::vector<const engine::Renderer*> parts;
    parts.reserve(ownShapes.size());
    for (const auto& shape : ownShapes) parts.push_back(shape.get());
    own = engine::DrawnShapes(parts, camera->cullingMask);
  }
  const ScreenDisc disc = targets.empty() ? ScreenDisc() : ScreenDisc(own, *camera);
  const engine::Vec3 eye = camera != nullptr ? camera->object().position() : engine::Vec3(0.0f);
  const float scale = board != nullptr ? board->scaleFactor() : 1.0f;
  std::size_t next = 0;
  for (Trackable* target : targets) {
    if (next >= targetBoxes.size()) break;
    const engine::Vec3 at = target->Position();
    const engine::Vec3 onView = camera->worldToViewportPoint(at);
    if (onView.z <= 0.0f) continue;  // behind the camera
    const engine::Vec3 line = at - eye;
    const float length = glm::length(line);
    if (length > 0.0f && own.hits(engine::Ray{eye, line / length}, length)) continue;
    HUDTargetBox* box = targetBoxes[next++].get();
    if (box == nullptr) continue;
    engine::SceneObject& o = box->object();
    o.setActive(true);
    o.setLocalPosition({canvasOffsetOfViewport(*board, engine::Vec2(onView)), o.localPosition().z});
    box->SetDistance(glm::distance(from, at));
    // The distance stands under its box, or over it where under would lie on the ship. Where the label
    // would stand under it on the screen follows from where the box does: its offset in the box, in
    // canvas units.
    bool above = false;
    if (const TamrikText* text = box->distanceText.get()) {
      if (const auto* rect = text->object().getComponent<engine::UiRect>()) {
        const engine::Vec3 offset = text->object().localPosition();
        const engine::Vec2 middle = engine::Vec2(camera->viewportToScreenPoint(onView)) +
                                    engine::Vec2(offset.x, -std::abs(offset.y)) * scale;
        const engine::Vec2 half = 0.5f * rect->size * scale;
        above = disc.near(middle, glm::length(half)) &&
                labelOverOwnShip(own, *camera, engine::Rect{middle - half, middle + half});
      }
    }
    box->PlaceDistance(above);
    addLocks(*box, *target);
  }
  for (; next < targetBoxes.size(); ++next) {
    if (HUDTargetBox* box = targetBoxes[next].get()) box->object().setActive(false);
  }
}

}  // namespace game::zeltra
