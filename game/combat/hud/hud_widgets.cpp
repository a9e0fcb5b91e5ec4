/*
 * Drives the HUD's toasts, compass, enemy count and frame rate readout. Event listeners feed
 * CreateNotification, which copies a toast template; the toast then fades and destroys itself from
 * its own frame handler. A CompassElement copies a marker when it is created, initializes it and
 * hands it to the Compass, which keeps element and marker paired in a map and places the marker on
 * each frame. When the element is destroyed it takes its entry out again. Components are reached
 * through handles that may come back null, and the step concerned is then skipped.
 */
#include "game/combat/hud/hud_widgets.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/player/jetpack.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game {
namespace {

constexpr const char* kPickedUpWeapon = "Picked up weapon : ";
constexpr const char* kJetpackUnlocked = "Jetpack unlocked";
constexpr const char* kFpsSuffix = " fps";
// Vectors shorter than this count as having no direction, because normalizing a zero vector
// divides by zero.
constexpr float kZeroVectorLength = 0.00001f;

}  // namespace

// Relies on the default floating-point rounding mode: 2.5 gives 2, 3.5 gives 4 and 59.5 gives 60.
int roundHalfToEven(float value) {
  return static_cast<int>(std::nearbyint(value));
}

// With the default durations, 0.25 s gives 0.5, the toast is opaque from 0.5 s to 3.5 s, 4.5 s
// gives 0.5 again, and from 5.5 s on the result is -1. A fade of zero length is never divided by,
// since its range is then empty.
float NotificationToast::opacityAt(float t) const {
  if (t < fadeInDuration) return t / fadeInDuration;
  if (t < fadeInDuration + visibleDuration) return 1.0f;
  if (t < fadeInDuration + visibleDuration + fadeOutDuration) {
    return 1.0f - (t - fadeInDuration - visibleDuration) / fadeOutDuration;
  }
  return -1.0f;
}

void NotificationToast::Initialize(const std::string& text) {
  textContent = ownComponent(textContent, object());
  canvasGroup = ownComponent(canvasGroup, object());
  if (engine::TextLabel* label = textContent.get()) label->setText(text);
  // The fade is measured from this moment, not from when the object was made; until m_WasInit is
  // set, onFrame leaves the toast alone.
  m_InitTime = time().now();
  m_WasInit = true;
}

void NotificationToast::onFrame() {
  if (!m_WasInit) return;
  const float opacity = opacityAt(time().now() - m_InitTime);
  FadeGroup* group = canvasGroup.get();
  if (opacity >= 0.0f) {
    if (group != nullptr) group->alpha = opacity;
    return;
  }
  // The negative end marker must not reach the group as an opacity, so zero is written instead.
  // Clearing m_WasInit makes any further frame return early, so destruction is requested once per
  // Initialize.
  if (group != nullptr) group->alpha = 0.0f;
  m_WasInit = false;
  scene().destroy(object());
}

// Sources are looked up once, here; a weapons manager or jetpack that joins the scene later is not
// listened to.
void NotificationHUDManager::onCreate() {
  if (auto* weapons = scene().findComponent<PlayerWeaponsManager>()) {
    weapons->onAddedWeapon.subscribe(*this, [this](WeaponController* w, int i) { OnPickupWeapon(w, i); });
  }
  if (auto* jetpack = scene().findComponent<Jetpack>()) {
    jetpack->onUnlockJetpack.subscribe(*this, [this](bool unlock) { OnUnlockJetpack(unlock); });
  }
}

void NotificationHUDManager::OnPickupWeapon(WeaponController* weapon, int index) {
  // Slot 0 is filled silently; slot 1 and up announce the weapon by name.
  if (index != 0 && weapon != nullptr) CreateNotification(kPickedUpWeapon + weapon->weaponName);
}

void NotificationHUDManager::OnUnlockJetpack(bool /*unlock*/) {
  CreateNotification(kJetpackUnlocked);
}

void NotificationHUDManager::RegisterObjective(Objective& objective) {
  // Dropping an earlier registration first keeps one listener per objective. Otherwise a second
  // call would overwrite the stored id, leaving the first listener impossible to remove and each
  // update shown twice.
  UnregisterObjective(objective);
  m_ObjectiveListeners[&objective] = objective.onUpdateObjective.subscribe(
      *this, [this](const ObjectiveUpdateEvent& u) { OnUpdateObjective(u); });
}

void NotificationHUDManager::UnregisterObjective(Objective& objective) {
  auto found = m_ObjectiveListeners.find(&objective);
  if (found == m_ObjectiveListeners.end()) return;
  objective.onUpdateObjective.unsubscribe(found->second);
  m_ObjectiveListeners.erase(found);
}

void NotificationHUDManager::OnUpdateObjective(const ObjectiveUpdateEvent& update) {
  if (!update.notificationText.empty()) CreateNotification(update.notificationText);
}

void NotificationHUDManager::CreateNotification(const std::string& text) {
  const engine::SceneObject* prefab = notificationPrefab.get();
  engine::SceneObject* panel = notificationPanel.get();
  if (prefab == nullptr || panel == nullptr) return;
  engine::SceneObject& toast = scene().instantiate(*prefab, panel);
  // Newest first. Our objects have no sibling reordering, so the older toasts move behind it.
  std::vector<engine::SceneObject*> older;
  // The older toasts are gathered before they are moved, because changing parents alters the child
  // list this loop walks. With A and B present and N new, the order goes from A, B, N to N, A, B.
  for (const auto& c : panel->children()) {
    if (c.get() != &toast) older.push_back(c.get());
  }
  for (engine::SceneObject* o : older) {
    o->setParent(nullptr, false);
    o->setParent(panel, false);
  }
  if (auto* t = toast.getComponent<NotificationToast>()) t->Initialize(text);
}

void CompassMarker::Initialize(engine::SceneObject& element, const std::string& textDirection) {
  mainImage = ownComponent(mainImage, object());
  canvasGroup = ownComponent(canvasGroup, object());
  textContent = ownComponent(textContent, object());
  // A direction marker with a label ends here and never looks for an enemy. Other elements without
  // an EnemyController keep the image colour they came with.
  if (isDirection) {
    if (engine::TextLabel* label = textContent.get()) {
      label->setText(textDirection);
      return;
    }
  }
  if (auto* enemy = element.getComponent<EnemyController>()) {
    enemy->onDetectedTarget.subscribe(*this, [this] { DetectTarget(); });
    enemy->onLostTarget.subscribe(*this, [this] { LostTarget(); });
    // Puts the marker in its default colour at once, without waiting for the first event.
    LostTarget();
  }
}

void CompassMarker::DetectTarget() {
  if (engine::Image* image = mainImage.get()) image->color = altColor;
}

void CompassMarker::LostTarget() {
  if (engine::Image* image = mainImage.get()) image->color = defaultColor;
}

void CompassElement::onCreate() {
  auto* compass = scene().findComponent<Compass>();
  // Stored before the early returns, so onDestroy may unregister an element that was never
  // registered; the Compass ignores unknown elements.
  m_Compass = engine::Handle<Compass>(compass);
  const engine::SceneObject* prefab = compassMarkerPrefab.get();
  if (compass == nullptr || prefab == nullptr) return;
  engine::SceneObject& made = scene().instantiate(*prefab);
  auto* marker = made.getComponent<CompassMarker>();
  if (marker == nullptr) return;
  marker->Initialize(object(), textDirection);
  compass->RegisterCompassElement(object(), *marker);
}

void CompassElement::onDestroy() {
  if (Compass* compass = m_Compass.get()) compass->UnregisterCompassElement(object());
}

void Compass::onCreate() {
  if (auto* player = scene().findComponent<PlayerCharacterController>())
    m_PlayerTransform = player->object().handle();
  if (const engine::UiRect* rect = compasRect.get()) {
    // Strip units per degree: a strip 360 wide showing 180 degrees gives 2, so a bearing of 45
    // becomes x = 90. The ratio is worked out only here, so later changes to the width or the
    // angle do not affect it.
    m_WidthMultiplier = rect->size.x / visibilityAngle;
    m_heightOffset = -rect->size.y / 2.0f;
  }
}

void Compass::RegisterCompassElement(engine::SceneObject& element, CompassMarker& marker) {
  if (engine::UiRect* rect = compasRect.get()) marker.object().setParent(&rect->object(), false);
  // The raw pointer serves only as the lookup key; whether the element still exists is asked of
  // the handle beside it. Registering the same element again replaces its entry.
  m_ElementsDictionnary[&element] = {element.handle(), engine::Handle<CompassMarker>(&marker)};
}

void Compass::UnregisterCompassElement(engine::SceneObject& element) {
  auto found = m_ElementsDictionnary.find(&element);
  if (found == m_ElementsDictionnary.end()) return;
  if (CompassMarker* marker = found->second.second.get(); marker != nullptr && marker->canvasGroup) {
    scene().destroy(marker->object());
  }
  m_ElementsDictionnary.erase(found);
}

// The sine comes from the cross product's y and the cosine from the dot product, so atan2 covers
// the full range from -180 to 180. From (0,0,1) to (1,0,0) they are 1 and 0, giving 90. A vector
// pointing straight up or down flattens to nothing and yields 0.
float Compass::signedHorizontalAngle(engine::Vec3 from, engine::Vec3 to) {
  from.y = 0.0f;
  to.y = 0.0f;
  if (glm::length(from) < kZeroVectorLength || glm::length(to) < kZeroVectorLength) return 0.0f;
  from = glm::normalize(from);
  to = glm::normalize(to);
  return glm::degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
}

void Compass::onFrame() {
  const engine::SceneObject* player = m_PlayerTransform.get();
  const engine::UiRect* rect = compasRect.get();
  if (player == nullptr || rect == nullptr) return;
  const float halfHeight = rect->size.y / 2.0f;
  for (auto it = m_ElementsDictionnary.begin(); it != m_ElementsDictionnary.end();) {
    const engine::SceneObject* element = it->second.first.get();
    CompassMarker* marker = it->second.second.get();
    if (element == nullptr || marker == nullptr) {
      // erase returns the next entry, so the loop must not advance again; the increment at the
      // bottom is for entries that stay.
      it = m_ElementsDictionnary.erase(it);
      continue;
    }
    float angle = 0.0f;
    float heightDifference = 0.0f;
    float distanceRatio = 1.0f;
    if (marker->isDirection) {
      // A direction element's local position is read as a direction, not a place, so the bearing
      // ignores where the player stands.
      const engine::Vec3 local = element->localPosition();
      angle = glm::length(local) < kZeroVectorLength
                  ? 0.0f
                  : signedHorizontalAngle(player->forward(), glm::normalize(local));
    } else {
      const engine::Vec3 toElement = element->position() - player->position();
      angle = signedHorizontalAngle(player->forward(), toElement);
      const float margin = halfHeight * compasMarginRatio;
      // With a strip 50 high the margin is 25 x 0.8 = 20: an element 5 above the player shifts by
      // 10, one 30 above is held at 20 instead of 60.
      heightDifference = std::clamp(toElement.y * heightDifferenceMultiplier, -margin, margin);
      distanceRatio = std::clamp(glm::length(toElement) / distanceMinScale, 0.0f, 1.0f);
    }
    FadeGroup* group = marker->canvasGroup.get();
    // At 180 degrees this keeps bearings strictly between -90 and 90. Markers outside are only
    // made transparent; they stay registered and keep their last position.
    if (angle > -visibilityAngle / 2.0f && angle < visibilityAngle / 2.0f) {
      if (group != nullptr) group->alpha = 1.0f;
      marker->object().setLocalPosition({m_WidthMultiplier * angle, heightDifference + m_heightOffset, 0.0f});
      // Scale runs from 1 at the player to minScale at distanceMinScale and beyond: at 25 of 50
      // units the ratio is 0.5 and the scale 0.75. Directions keep a ratio of 1, so they show at
      // minScale.
      marker->object().setLocalScale(engine::Vec3(1.0f + (minScale - 1.0f) * distanceRatio));
    } else if (group != nullptr) {
      group->alpha = 0.0f;
    }
    ++it;
  }
}

void EnemyCounter::onCreate() {
  m_EnemyManager = engine::Handle<EnemyManager>(scene().findComponent<EnemyManager>());
}

void EnemyCounter::onFrame() {
  const EnemyManager* enemies = m_EnemyManager.get();
  engine::TextLabel* label = enemiesText.get();
  if (enemies == nullptr || label == nullptr) return;
  label->setText(std::to_string(enemies->numberOfEnemiesRemaining()) + "/" +
                 std::to_string(enemies->numberOfEnemiesTotal));
}

void FPSDisplay::onFrame() {
  // The qualified call is needed because this class has a field named time that hides the
  // inherited function.
  time += Component::time().deltaTime;
  frameCount += 1;
  if (time >= pollingTime) {
    if (engine::TextLabel* label = FpsText.get()) {
      // Divides by the time really gathered, not by pollingTime: 60 frames in 1.01 s make 59.4,
      // shown as "59 fps", and 0.01 s is carried over.
      label->setText(std::to_string(roundHalfToEven(static_cast<float>(frameCount) / time)) + kFpsSuffix);
    }
    time -= pollingTime;
    frameCount = 0;
  }
}

}  // namespace game
