#pragma once

#include "engine/camera/camera.h"
#include "engine/scene/component.h"

namespace game {

class FrustumCulling;

namespace FrustumCullingSpace {

// The proxy that stays active while its object is switched off, and switches it back on. It tests the
// view every fourth late step and the distance every seventh.
class FrustumCullingObject : public engine::ComponentOf<FrustumCullingObject> {
 public:
  engine::Handle<engine::SceneObject> mainObject;
  float cameraLeftPad = -0.3f;
  float cameraRightPad = 1.3f;
  float cameraTopPad = -0.3f;
  float cameraBottomPad = 1.3f;
  bool distanceCull = false;
  float distanceToCull = 0.0f;
  bool prioritizeDistance = false;
  bool distanceCullOnly = false;
  bool autoCatchCamera = true;
  engine::Handle<engine::Camera> mainCam;
  engine::Handle<FrustumCulling> mainScript;

  bool turnedOff = false;
  int frames = 0;
  int distanceFrames = 0;
  bool distanceOk = false;

  void onStart() override;
  void onLateFrame() override;
  void EnableObject();
  void DisableObject();

  // Inside the padded view rectangle and in front of the camera.
  bool inView(engine::Vec3 viewport) const;
};

}  // namespace FrustumCullingSpace

// Hands its object to a proxy under "FrustumCullingParent" that switches it off while it is out of the
// main camera's padded view or too far away.
class FrustumCulling : public engine::ComponentOf<FrustumCulling> {
 public:
  bool autoCatchCamera = true;
  engine::Handle<engine::Camera> mainCam;
  float cameraLeftPad = -0.3f;
  float cameraRightPad = 1.3f;
  float cameraTopPad = -0.3f;
  float cameraBottomPad = 1.3f;
  bool autoBuildObjects = true;
  bool distanceCull = false;
  float distanceToCull = 0.0f;
  bool prioritizeDistance = false;
  bool distanceCullOnly = false;
  engine::Handle<engine::SceneObject> go;

  void onCreate() override;
  void BuildObjects();
  void CopyProperties(FrustumCullingSpace::FrustumCullingObject& fco);
};

inline constexpr const char* kFrustumCullingParent = "FrustumCullingParent";
inline constexpr const char* kFrustumCullingObject = "FrustumCullingObject";
inline constexpr const char* kNoGameCamera = "No game camera set";
inline constexpr int kViewTestPeriod = 4;
inline constexpr int kDistanceTestPeriod = 7;

}  // namespace game
