/*
 * Keeps a camera rig on a selected view target of its current camera target, and pulls it in front
 * of obstacles. Creation finds the camera and gathers the controllers; setting a target then
 * offers it to them, and the rig follows by itself only if none accepts. Selecting a view target
 * places the rig at once, and later movement comes from the physics step or the frame, depending
 * on whether the target has a rigid body. Locks are applied in the late frame, and a separate
 * routine handles collisions.
 */
#include "game/space/framework/cameras/camera_entity.h"

#include <algorithm>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/framework/cameras/camera_controller.h"
#include "game/space/framework/cameras/camera_follow.h"
#include "game/space/framework/cameras/secondary_camera.h"

namespace game::zeltra {

namespace {

constexpr float kDefaultFieldOfView = 60.0f;  // with no camera to take it from

}  // namespace

float CameraEntity::DefaultFieldOfView() const {
  // The stored value wins, so the default stays put while SetFieldOfView changes the camera's own.
  // Before one is stored, the answer follows the camera.
  if (defaultFieldOfView) return *defaultFieldOfView;
  const engine::Camera* camera = mainCamera.get();
  return camera != nullptr ? camera->fieldOfView : kDefaultFieldOfView;
}

zeltra::CameraView* CameraEntity::CurrentView() const {
  const CameraViewTarget* viewTarget = currentViewTarget.get();
  return viewTarget != nullptr ? viewTarget->CameraView() : nullptr;
}

void CameraEntity::CameraControlEnabled(bool enabled) {
  cameraControlEnabled = enabled;
  for (const auto& c : *cameraControllers) {
    if (CameraController* controller = c.get()) controller->ControllerEnabled(enabled);
  }
}

void CameraEntity::onCreate() {
  if (!mainCamera) {
    engine::Camera* found = object().getComponentInChildren<engine::Camera>();
    // A camera below the rig is preferred; the scene's main camera is the fallback.
    if (found == nullptr) found = engine::findMainCamera(scene());
    mainCamera = engine::Handle<engine::Camera>(found);
  }
  if (!defaultFieldOfView && mainCamera) defaultFieldOfView = mainCamera->fieldOfView;
  cameraControllers->clear();
  for (CameraController* controller : object().getComponentsInChildren<CameraController>())
    cameraControllers->emplace_back(controller);
  // Controllers start out disabled, so the rig's flag has to be passed on once they have been
  // gathered.
  CameraControlEnabled(cameraControlEnabled);
  // Looping over a copy keeps the iteration valid if a controller's SetCamera leads to a change of
  // the list.
  const std::vector<engine::Handle<CameraController>> controllers = *cameraControllers;
  for (const auto& c : controllers) {
    if (CameraController* controller = c.get()) controller->SetCamera(*this);
  }
  for (const auto& s : secondaryCameras) {
    if (SecondaryCamera* secondary = s.get()) secondary->CameraEntity(this);
  }
}

void CameraEntity::onStart() {
  if (zeltra::CameraTarget* target = startingCameraTarget.get()) SetCameraTarget(target);
}

void CameraEntity::onEnable() {
  *collisionRoutine = startRoutine(keepOutOfWalls());
}

void CameraEntity::onDisable() {
  stopRoutine(*collisionRoutine);
}

// Order matters here: the old target is released completely before the new one is stored, and the
// new one is stored before the controllers hear of it, because they may call SetView, which reads
// it. Setting the same target again does nothing.
void CameraEntity::SetCameraTarget(zeltra::CameraTarget* target) {
  if (target == cameraTarget.get()) return;
  // The rig may be a child of the old target's anchor, so it is detached before anything else.
  object().setParent(nullptr, true);
  const std::vector<engine::Handle<CameraController>> controllers = *cameraControllers;
  for (const auto& c : controllers) {
    if (CameraController* controller = c.get()) controller->OnCameraTargetChanged(nullptr);
  }
  controllerOverriding = false;
  if (zeltra::CameraTarget* old = cameraTarget.get()) old->SetCamera(nullptr);
  cameraTarget.reset();
  // Clearing the target ends here, without raising the event. The last view target stays recorded,
  // but followedViewTarget ignores it while there is no target.
  if (target == nullptr) return;

  cameraTarget = engine::Handle<zeltra::CameraTarget>(target);
  target->SetCamera(this);
  if (target->CameraViewTargets().empty()) log().warning(kNoViewTargetsWarning);
  for (const auto& c : controllers) {
    if (CameraController* controller = c.get()) controller->OnCameraTargetChanged(target);
  }
  // One accepting controller is enough to switch off the rig's own following and its choice of a
  // starting view.
  controllerOverriding = std::any_of(controllers.begin(), controllers.end(),
                                     [](const auto& c) { return c && c->Initialized(); });
  if (!controllerOverriding) {
    if (zeltra::CameraView* view = startingView.get()) {
      SetView(view);
    } else if (!target->CameraViewTargets().empty()) {
      SetCameraViewTarget(target->CameraViewTargets().front().get());
    }
  }
  onCameraTargetChanged.raise(target);
}

void CameraEntity::CycleCameraView(bool forward) {
  const zeltra::CameraTarget* target = cameraTarget.get();
  if (target == nullptr || target->CameraViewTargets().empty()) return;
  const auto& list = target->CameraViewTargets();
  const int count = static_cast<int>(list.size());
  const CameraViewTarget* current = currentViewTarget.get();
  const auto at = std::find_if(list.begin(), list.end(),
                               [current](const auto& v) { return current != nullptr && v.get() == current; });
  // From a view target outside the list, forward gives the first and backward the last.
  int i = at == list.end() ? -1 : static_cast<int>(at - list.begin());
  // With three views, forward from 2 gives 3 and wraps to 0; backward from 0 gives -1 and wraps to
  // 2. A current view outside the list starts at -1, so backward gives -2, which also ends at 2.
  i += forward ? 1 : -1;
  if (i >= count) i = 0;
  if (i < 0) i = count - 1;
  SetCameraViewTarget(list[static_cast<std::size_t>(i)].get());
}

void CameraEntity::SetCameraViewTarget(CameraViewTarget* viewTarget) {
  // Null is ignored and does not clear: the present view target stays selected.
  if (viewTarget == nullptr) return;
  // Recorded before OnSelected and the event, so that listeners asking for the current view
  // already get the new one.
  currentViewTarget = engine::Handle<CameraViewTarget>(viewTarget);
  hasCameraViewTarget = true;
  engine::SceneObject& anchor = viewTarget->object();
  if (viewTarget->parentCameraOnSelected) {
    // The local position and rotation are relative to the parent, so they are reset after the
    // parenting; the rig then sits on the anchor and is carried along by it.
    object().setParent(&anchor, false);
    object().setLocalPosition(engine::Vec3(0.0f));
    object().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  } else {
    object().setParent(nullptr, true);
    object().setPosition(anchor.position());
    object().setRotation(anchor.rotation());
  }
  viewTarget->OnSelected();
  onCameraViewTargetChanged.raise(viewTarget);
}

void CameraEntity::SetView(zeltra::CameraView* view) {
  const zeltra::CameraTarget* target = cameraTarget.get();
  // Without a view or a target this changes nothing, since SetCameraViewTarget ignores null.
  if (view == nullptr || target == nullptr) {
    SetCameraViewTarget(nullptr);
    return;
  }
  const auto& list = target->CameraViewTargets();
  for (const auto& v : list) {
    // The first view target in the list with this very view wins. If none has it, the first of the
    // list is taken and a warning logged.
    if (v && v->cameraView.get() == view) {
      SetCameraViewTarget(v.get());
      return;
    }
  }
  if (list.empty()) {
    log().warning(kNoViewTargetToSelectWarning);
    return;
  }
  CameraViewTarget* first = list.front().get();
  SetCameraViewTarget(first);
  log().warning("No CameraViewTarget found for Camera View type " + textOf(view) + ". Defaulting to " +
                textOf(first != nullptr ? first->CameraView() : nullptr));
}

void CameraEntity::SetFieldOfView(float fieldOfView) {
  if (engine::Camera* camera = mainCamera.get()) camera->fieldOfView = fieldOfView;
}

// Gathers the conditions for the rig's own following. A non-null result also means that
// cameraTarget is set, which the frame and physics updates rely on when they read its rigid body.
CameraViewTarget* CameraEntity::followedViewTarget() const {
  if (controllerOverriding || !cameraControlEnabled || !cameraTarget) return nullptr;
  return currentViewTarget.get();
}

void CameraEntity::onFrame() {
  // Sent to the secondary cameras each frame, so a change made directly on the main camera reaches
  // them as well.
  const float fieldOfView = mainCamera ? mainCamera->fieldOfView : DefaultFieldOfView();
  for (const auto& s : secondaryCameras) {
    if (SecondaryCamera* secondary = s.get()) secondary->OnFieldOfViewChanged(fieldOfView);
  }
  CameraControlUpdate();
}

void CameraEntity::CameraControlUpdate() {
  CameraViewTarget* viewTarget = followedViewTarget();
  if (viewTarget != nullptr && cameraTarget->Rigidbody() == nullptr) followAnchor(object(), *viewTarget);
}

void CameraEntity::onPhysicsStep() {
  CameraControlFixedUpdate();
}

void CameraEntity::CameraControlFixedUpdate() {
  CameraViewTarget* viewTarget = followedViewTarget();
  if (viewTarget != nullptr && cameraTarget->Rigidbody() != nullptr) followAnchor(object(), *viewTarget);
}

void CameraEntity::onLateFrame() {
  CameraControlLateUpdate();
}

void CameraEntity::CameraControlLateUpdate() {
  if (CameraViewTarget* viewTarget = followedViewTarget()) applyLocks(object(), *viewTarget, true);
}

engine::Routine CameraEntity::keepOutOfWalls() {
  // The loop has no end of its own: onDisable stops it and onEnable starts a new one.
  for (;;) {
    co_await engine::nextPhysicsStep();
    pullInFrontOfWalls();
  }
}

// Casts a sphere from the look target, or the target itself, to the rig and moves the rig to the
// first hit. It runs even when a controller does the following, as it checks neither
// controllerOverriding nor cameraControlEnabled.
void CameraEntity::pullInFrontOfWalls() {
  const zeltra::CameraTarget* target = cameraTarget.get();
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (!cameraCollisionEnabled || target == nullptr || physics == nullptr) return;
  const engine::SceneObject* look = target->LookTarget();
  const engine::Vec3 origin = look != nullptr ? look->position() : target->object().position();
  // With the look target at (0, 2, 0) and the rig at (0, 2, -10), the sphere travels 10 units
  // along -Z. A flat wall across the path at z = -6 puts the rig at (0, 2, -6).
  const engine::Vec3 d = object().position() - origin;
  // The cast starts inside the target's own hull: the query leaves the target and its triggers out
  // from the start rather than Bullet working out how deep it starts in them.
  std::vector<engine::RaycastHit> hits =
      physics->sphereCastAll(origin, kCollisionRadius, normalizedOrZero(d), glm::length(d),
                             {.triggers = engine::TriggerHits::Ignore, .ignoredObject = &target->object()});
  // The loop below takes the first usable hit, so the comparer's order decides where the rig ends
  // up. The stable sort leaves hits that compare equal in the order of the query.
  std::stable_sort(hits.begin(), hits.end(),
                   [this](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                     return raycastHitComparer.Compare(a, b) < 0;
                   });
  for (const engine::RaycastHit& hit : hits) {
    if (hit.colliderPtr() == nullptr) continue;
    // Just the position changes, so the view keeps its direction; with no usable hit the rig stays
    // where following put it.
    object().setPosition(hit.point);
    return;
  }
}

}  // namespace game::zeltra
