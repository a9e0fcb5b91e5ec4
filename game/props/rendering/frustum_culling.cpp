/*
 * Switches an object off once its position leaves the camera's padded view or lies too far away,
 * and on again later. FrustumCulling builds a proxy for its object, and the proxy does the
 * testing. Each late step the proxy refreshes its settings from that component, then runs a view
 * test and a distance test on separate counters. The distance test leaves its answer in distanceOk
 * for later view tests, and turnedOff lets the view test act only on a change.
 */
#include "game/props/rendering/frustum_culling.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

using FrustumCullingSpace::FrustumCullingObject;

void FrustumCulling::onCreate() {
  if (autoCatchCamera) mainCam = engine::Handle<engine::Camera>(engine::findMainCamera(scene()));
  if (autoBuildObjects) BuildObjects();
}

void FrustumCulling::BuildObjects() {
  engine::SceneObject* parent = scene().findObject(kFrustumCullingParent);
  if (parent == nullptr) parent = &scene().createObject(kFrustumCullingParent);
  engine::SceneObject& proxy = scene().createObject(kFrustumCullingObject, parent);
  proxy.setPosition(object().position());
  go = proxy.handle();
  auto* fco = proxy.getComponent<FrustumCullingObject>();
  if (fco == nullptr) fco = &proxy.addComponent<FrustumCullingObject>();
  // Must happen before the proxy's first late step: without mainScript it would find no owner and
  // destroy itself.
  CopyProperties(*fco);
}

void FrustumCulling::CopyProperties(FrustumCullingObject& fco) {
  fco.mainObject = object().handle();
  fco.mainScript = engine::Handle<FrustumCulling>(this);
  fco.cameraLeftPad = cameraLeftPad;
  fco.cameraRightPad = cameraRightPad;
  fco.cameraTopPad = cameraTopPad;
  fco.cameraBottomPad = cameraBottomPad;
  fco.distanceCull = distanceCull;
  fco.prioritizeDistance = prioritizeDistance;
  fco.distanceToCull = distanceToCull;
  fco.distanceCullOnly = distanceCullOnly;
  fco.autoCatchCamera = autoCatchCamera;
  // With autoCatchCamera the proxy finds its own camera in onStart, and copying here every late
  // step would overwrite it.
  if (!autoCatchCamera) fco.mainCam = mainCam;
}

namespace FrustumCullingSpace {

void FrustumCullingObject::onStart() {
  if (autoCatchCamera) mainCam = engine::Handle<engine::Camera>(engine::findMainCamera(scene()));
}

void FrustumCullingObject::EnableObject() {
  if (engine::SceneObject* o = mainObject.get()) o->setActive(true);
  turnedOff = false;
}

void FrustumCullingObject::DisableObject() {
  if (engine::SceneObject* o = mainObject.get()) o->setActive(false);
  turnedOff = true;
}

// With the default pads x = 1.2 passes and 1.4 fails. The top pad is the lower y limit and the
// bottom pad the upper one.
bool FrustumCullingObject::inView(engine::Vec3 viewport) const {
  return viewport.z > 0.0f && cameraLeftPad < viewport.x && viewport.x < cameraRightPad &&
         cameraTopPad < viewport.y && viewport.y < cameraBottomPad;
}

void FrustumCullingObject::onLateFrame() {
  FrustumCulling* owner = mainScript.get();
  if (owner == nullptr) {
    scene().destroy(object());
    return;
  }
  owner->CopyProperties(*this);
  frames += 1;
  if (distanceCull) distanceFrames += 1;

  const engine::Camera* camera = mainCam.get();
  if (frames >= kViewTestPeriod && !distanceCullOnly) {
    frames = 0;
    if (const engine::SceneObject* culled = mainObject.get()) {
      object().setPosition(culled->position());
      object().setRotation(culled->rotation());
    }
    if (camera == nullptr) {
      log().warning(kNoGameCamera);
    } else {
      const bool visible = inView(camera->worldToViewportPoint(object().position()));
      if (!distanceCull) {
        if (visible && turnedOff)
          EnableObject();
        else if (!visible && !turnedOff)
          DisableObject();
      } else if (prioritizeDistance) {
        if (visible && distanceOk) {
          if (turnedOff) EnableObject();
        } else if (!turnedOff) {
          DisableObject();
        }
      } else if (visible) {
        // Here distance only holds back switching on: an object already on stays on while in view,
        // however far it is.
        if (turnedOff && distanceOk) EnableObject();
      } else if (!turnedOff) {
        DisableObject();
      }
    }
  }

  // Without a camera the counter is not reset, so the test runs as soon as there is one.
  if (distanceFrames >= kDistanceTestPeriod && camera != nullptr) {
    distanceFrames = 0;
    const engine::Vec3 d = camera->object().position() - object().position();
    // Compares squares to avoid a root: an offset of (6, 0, 7) gives 85, within a limit of 10
    // (100).
    distanceOk = glm::dot(d, d) < distanceToCull * distanceToCull;
    // The view test is skipped in this mode, so the switching happens here. distanceCull must be
    // on too, or distanceFrames never advances.
    if (distanceCullOnly) {
      if (distanceOk)
        EnableObject();
      else
        DisableObject();
    }
  }
}

}  // namespace FrustumCullingSpace
}  // namespace game
