#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/shared/event.h"

namespace game {

class EnemyController;
class EnemyManager;
class FadeGroup;
class Jetpack;
class Objective;
struct ObjectiveUpdateEvent;
class PlayerWeaponsManager;
class WeaponController;

// A short message that fades in, stays and fades out, then removes itself.
class NotificationToast : public engine::ComponentOf<NotificationToast> {
 public:
  engine::Handle<engine::TextLabel> textContent;
  engine::Handle<FadeGroup> canvasGroup;
  float visibleDuration = 3.0f;
  float fadeInDuration = 0.5f;
  float fadeOutDuration = 2.0f;

  void Initialize(const std::string& text);
  void onFrame() override;
  bool wasInit() const { return m_WasInit; }

  // The toast's opacity `t` seconds after it was shown; negative once it is over.
  float opacityAt(float t) const;

 private:
  float m_InitTime = 0.0f;
  bool m_WasInit = false;
};

// Stacks notifications, newest first: weapon pick-ups beyond the first slot and the jetpack unlock.
class NotificationHUDManager : public engine::ComponentOf<NotificationHUDManager> {
 public:
  engine::Handle<engine::SceneObject> notificationPanel;
  engine::Handle<engine::SceneObject> notificationPrefab;  // a template carrying a NotificationToast

  void onCreate() override;
  void CreateNotification(const std::string& text);
  void OnPickupWeapon(WeaponController* weapon, int index);
  void OnUnlockJetpack(bool unlock);
  // Objective updates with a notification text become notifications while the objective is registered.
  void RegisterObjective(Objective& objective);
  void UnregisterObjective(Objective& objective);
  void OnUpdateObjective(const ObjectiveUpdateEvent& update);

 private:
  std::map<const Objective*, ListenerId> m_ObjectiveListeners;
};

class Compass;

// One marker on the compass strip: a fixed direction, or an object that may be an enemy.
class CompassMarker : public engine::ComponentOf<CompassMarker> {
 public:
  engine::Handle<engine::Image> mainImage;
  engine::Handle<FadeGroup> canvasGroup;
  engine::Color defaultColor = engine::kWhite;
  engine::Color altColor = engine::kWhite;
  bool isDirection = false;
  engine::Handle<engine::TextLabel> textContent;

  void Initialize(engine::SceneObject& element, const std::string& textDirection);
  void DetectTarget();
  void LostTarget();
};

// Makes its object show on the compass.
class CompassElement : public engine::ComponentOf<CompassElement> {
 public:
  engine::Handle<engine::SceneObject> compassMarkerPrefab;  // a template carrying a CompassMarker
  std::string textDirection;

  void onCreate() override;
  void onDestroy() override;

 private:
  engine::Handle<Compass> m_Compass;
};

// The horizontal strip: each element sits at its bearing from the player's view, higher or lower with
// the height difference and smaller with distance.
class Compass : public engine::ComponentOf<Compass> {
 public:
  engine::Handle<engine::UiRect> compasRect;
  float visibilityAngle = 180.0f;
  float heightDifferenceMultiplier = 2.0f;
  float minScale = 0.5f;
  float distanceMinScale = 50.0f;
  float compasMarginRatio = 0.8f;

  void onCreate() override;
  void onFrame() override;
  void RegisterCompassElement(engine::SceneObject& element, CompassMarker& marker);
  void UnregisterCompassElement(engine::SceneObject& element);

  // Degrees about world up from `from` to `to`, both flattened; positive to the right.
  static float signedHorizontalAngle(engine::Vec3 from, engine::Vec3 to);

 private:
  engine::Handle<engine::SceneObject> m_PlayerTransform;
  std::map<engine::SceneObject*,
           std::pair<engine::Handle<engine::SceneObject>, engine::Handle<CompassMarker>>>
      m_ElementsDictionnary;
  float m_WidthMultiplier = 0.0f;
  float m_heightOffset = 0.0f;
};

// Remaining over total enemies, "3/8".
class EnemyCounter : public engine::ComponentOf<EnemyCounter> {
 public:
  engine::Handle<engine::TextLabel> enemiesText;

  void onCreate() override;
  void onFrame() override;

 private:
  engine::Handle<EnemyManager> m_EnemyManager;
};

// Frames per second over each polling period, "59 fps"; the leftover time carries into the next period.
class FPSDisplay : public engine::ComponentOf<FPSDisplay> {
 public:
  engine::Handle<engine::TextLabel> FpsText;
  float pollingTime = 1.0f;
  float time = 0.0f;
  int frameCount = 0;

  void onFrame() override;
};

// Halves go to the even neighbour, as the frame counters show them.
int roundHalfToEven(float value);

}  // namespace game
