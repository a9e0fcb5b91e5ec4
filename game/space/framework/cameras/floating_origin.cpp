/*
 * Shifts the scene back to the origin when the focus has strayed too far. The manager checks the
 * distance each frame and runs a shift in two passes: every registered object first stores its
 * position and trails, then moves by the same offset. Between the passes the origin record is
 * updated and the focus is placed. Objects register on enabling and leave on disabling, which
 * works only while a manager instance exists.
 */
#include "game/space/framework/cameras/floating_origin.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"

namespace game::zeltra {

void FloatingOriginManager::FocusedTransform(engine::SceneObject* focus) {
  focusedTransform = focus != nullptr ? focus->handle() : engine::Handle<engine::SceneObject>();
}

engine::Vec3 FloatingOriginManager::FocusedTransformFloatingPosition() const {
  const engine::SceneObject* focus = focusedTransform.get();
  // After a shift from x = 1200 the focus is at 0 and the recorded origin at -1200, so this still
  // gives 1200.
  return (focus != nullptr ? focus->position() : engine::Vec3(0.0f)) - floatingOriginPosition;
}

void FloatingOriginManager::Reset() {
  const engine::Camera* camera = engine::findMainCamera(scene());
  FocusedTransform(camera != nullptr ? &camera->object() : nullptr);
}

void FloatingOriginManager::onCreate() {
  instance_.claim(*this);
}

void FloatingOriginManager::onStart() {
  // A focus that is already set wins over the search for a rig.
  if (focusedTransform || !useFirstCameraEntityInScene) return;
  if (const CameraEntity* rig = scene().findComponent<CameraEntity>()) FocusedTransform(&rig->object());
}

void FloatingOriginManager::Register(FloatingOriginObject& object) {
  auto& list = *floatingOriginObjects;
  const bool listed =
      std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
  if (!listed) list.emplace_back(&object);
}

void FloatingOriginManager::Deregister(FloatingOriginObject& object) {
  std::erase_if(*floatingOriginObjects, [&](const auto& o) { return o.get() == &object; });
}

// The focus itself is excluded: if it is registered, its stored position p plus the offset -p puts
// it at the origin anyway.
bool FloatingOriginManager::carriedByShiftedObject(const engine::SceneObject& focus) const {
  return std::any_of(floatingOriginObjects->begin(), floatingOriginObjects->end(), [&](const auto& o) {
    const FloatingOriginObject* shifted = o.get();
    return shifted != nullptr && shifted->Activated() && &shifted->object() != &focus &&
           focus.isDescendantOf(shifted->object());
  });
}

void FloatingOriginManager::ShiftScene() {
  engine::SceneObject* focus = focusedTransform.get();
  if (focus == nullptr) return;
  // A copy, because the shift events raised below may register or deregister objects. Both passes
  // therefore cover the same objects, less those whose handles have emptied.
  const std::vector<engine::Handle<FloatingOriginObject>> shifted = *floatingOriginObjects;
  // All positions must be stored before anything moves, since moving a parent would carry its
  // children along and spoil theirs.
  for (const auto& o : shifted) {
    if (FloatingOriginObject* each = o.get()) each->OnPreOriginShift();
  }
  // Kept by value: the focus may be moved before the second pass needs the offset.
  const engine::Vec3 p = focus->position();
  floatingOriginPosition -= p;
  // A focus that rides on a shifted object (a camera parented to a cockpit) reaches the origin with it;
  // putting it there first would leave it a whole shift away from its parent.
  if (!carriedByShiftedObject(*focus)) focus->setPosition(engine::Vec3(0.0f));
  for (const auto& o : shifted) {
    if (FloatingOriginObject* each = o.get()) each->OnPostOriginShift(-p);
  }
}

void FloatingOriginManager::onFrame() {
  const engine::SceneObject* focus = focusedTransform.get();
  // The comparison is strict, so a focus at exactly the maximum distance does not shift the scene.
  if (activated && focus != nullptr && glm::length(focus->position()) > maxDistanceFromCenter) ShiftScene();
}

void FloatingOriginObject::onCreate() {
  trailRenderers->clear();
  trailPositions->clear();
  for (engine::TrailRenderer* trail : object().getComponentsInChildren<engine::TrailRenderer>()) {
    if (!trail->enabled()) continue;
    trailRenderers->emplace_back(trail);
    // One empty point list per trail keeps both lists matched by index.
    trailPositions->emplace_back();
  }
  for (FloatingOriginObject* inner : object().getComponentsInChildren<FloatingOriginObject>()) {
    // Inner objects stay registered, but their inactive flag makes both shift calls return at
    // once. The search also finds this object, hence the check.
    if (inner != this && inner->enabled()) inner->SetActivation(false);
  }
}

void FloatingOriginObject::onEnable() {
  if (FloatingOriginManager* manager = FloatingOriginManager::Instance()) manager->Register(*this);
}

void FloatingOriginObject::onDisable() {
  if (FloatingOriginManager* manager = FloatingOriginManager::Instance()) manager->Deregister(*this);
}

void FloatingOriginObject::OnPreOriginShift() {
  if (!activated) return;
  // The second pass starts from this stored value, not the current position, so a move made by a
  // parent in between is not added twice.
  storedPosition = object().position();
  for (std::size_t i = 0; i < trailRenderers->size(); ++i) {
    std::vector<engine::Vec3>& kept = (*trailPositions)[i];
    kept.clear();
    const engine::TrailRenderer* trail = (*trailRenderers)[i].get();
    if (trail == nullptr) continue;
    // Points are kept relative to the trail's object so that they follow it through the shift. For
    // an unrotated, unscaled trail at x = 1200, a point at 1195 is stored as -5.
    for (const engine::Vec3& point : trail->positions())
      kept.push_back(trail->object().inverseTransformPoint(point));
  }
  onPreOriginShift.raise();
}

void FloatingOriginObject::OnPostOriginShift(engine::Vec3 offset) {
  if (!activated) return;
  // The object has to move before its trails are rebuilt, because transformPoint uses the new
  // pose. The stored -5 then becomes world x = -5 for a trail now at 0.
  object().setPosition(storedPosition + offset);
  for (std::size_t i = 0; i < trailRenderers->size(); ++i) {
    engine::TrailRenderer* trail = (*trailRenderers)[i].get();
    if (trail == nullptr) continue;
    std::vector<engine::Vec3> world;
    for (const engine::Vec3& point : (*trailPositions)[i])
      world.push_back(trail->object().transformPoint(point));
    trail->setPositions(world);
  }
  // Raised last, so listeners see the object and its trails already in the new coordinates.
  onPostOriginShift.raise();
}

}  // namespace game::zeltra
