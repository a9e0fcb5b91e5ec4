/*
 * Tracks a level's objectives and decides when they add up to a win. Each Objective registers
 * itself with the manager and with whatever HUD parts the scene has, then reports progress by
 * raising onUpdateObjective. The kill, reach-point and pickup components each watch one kind of
 * event and drive the Objective on their own object, checking isCompleted first because
 * CompleteObjective does not guard against a second call. The manager only answers whether the
 * required objectives are finished; it starts nothing itself.
 */
#include "game/combat/flow/objectives.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/hud/hud_objectives.h"
#include "game/combat/hud/hud_widgets.h"
#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"

namespace game {

namespace {

constexpr const char* kOneEnemyLeft = "One enemy left";
constexpr const char* kEnemiesToKillLeft = " enemies to kill left";

std::string completionNotice(const Objective& objective) {
  return kObjectiveCompletePrefix + objective.title;
}

}  // namespace

void Objective::onStart() {
  ObjectiveManager* manager = scene().findComponent<ObjectiveManager>();
  DebugUtility::HandleErrorIfNullFindObject(manager, *this);
  if (manager != nullptr) manager->RegisterObjective(*this);
  // A level without a HUD still plays its objectives.
  m_ObjectiveHUDManger = engine::Handle<ObjectiveHUDManger>(scene().findComponent<ObjectiveHUDManger>());
  if (auto* list = m_ObjectiveHUDManger.get()) list->RegisterObjective(*this);
  m_NotificationHUDManager =
      engine::Handle<NotificationHUDManager>(scene().findComponent<NotificationHUDManager>());
  if (auto* notices = m_NotificationHUDManager.get()) notices->RegisterObjective(*this);
}

void Objective::UpdateObjective(std::string descriptionText, std::string counterText,
                                std::string notificationText) {
  onUpdateObjective.raise(ObjectiveUpdateEvent{this, std::move(descriptionText), std::move(counterText),
                                               false, std::move(notificationText)});
}

void Objective::CompleteObjective(std::string descriptionText, std::string counterText,
                                  std::string notificationText) {
  // Set before the raise, so listeners that look at the objective already see it as done.
  isCompleted = true;
  onUpdateObjective.raise(ObjectiveUpdateEvent{this, std::move(descriptionText), std::move(counterText), true,
                                               std::move(notificationText)});
  // After the raise: the completion's own notification is still shown.
  if (auto* list = m_ObjectiveHUDManger.get()) list->UnregisterObjective(*this);
  if (auto* notices = m_NotificationHUDManager.get()) notices->UnregisterObjective(*this);
}

void ObjectiveManager::RegisterObjective(Objective& objective) {
  m_Objectives.emplace_back(&objective);
}

bool ObjectiveManager::AreAllObjectivesCompleted() const {
  // Optional objectives alone never make a win: at least one required objective has to be done.
  bool anyRequired = false;
  for (const auto& handle : m_Objectives) {
    const Objective* objective = handle.get();
    if (objective == nullptr) continue;
    // An objective that gets past this line is optional or completed, so a non-optional one seen
    // below is a finished required one. One finished required objective beside an open optional
    // one gives true.
    if (objective->isBlocking()) return false;
    anyRequired = anyRequired || !objective->isOptional;
  }
  return anyRequired;
}

void ObjectiveKillEnemies::onStart() {
  Objective* objective = object().getComponent<Objective>();
  DebugUtility::HandleErrorIfNullGetComponent(objective, *this, object());
  m_Objective = engine::Handle<Objective>(objective);
  EnemyManager* enemies = scene().findComponent<EnemyManager>();
  DebugUtility::HandleErrorIfNullFindObject(enemies, *this);
  m_EnemyManager = engine::Handle<EnemyManager>(enemies);
  if (enemies == nullptr) return;
  enemies->onRemoveEnemy.subscribe(
      *this, [this](engine::Component& e, int remaining) { OnKillEnemy(e, remaining); });
  // The target must be settled before the title and description are built from it. It counts the
  // enemies registered so far; OnKillEnemy reads the total again for those that arrive later.
  if (mustKillAllEnemies) killsToCompleteObjective = enemies->numberOfEnemiesTotal;
  if (objective == nullptr) return;
  if (objective->title.empty()) {
    objective->title =
        std::string("Eliminate ") +
        (mustKillAllEnemies ? std::string("all the") : std::to_string(killsToCompleteObjective)) + " enemies";
  }
  // The kill total still stands at 0 here, so a target of 5 reads "0 / 5".
  if (objective->description.empty()) objective->description = GetUpdatedCounterAmount();
}

std::string ObjectiveKillEnemies::GetUpdatedCounterAmount() const {
  return std::to_string(m_KillTotal) + " / " + std::to_string(killsToCompleteObjective);
}

void ObjectiveKillEnemies::OnKillEnemy(engine::Component& /*enemy*/, int remaining) {
  Objective* objective = m_Objective.get();
  const EnemyManager* enemies = m_EnemyManager.get();
  if (objective == nullptr || enemies == nullptr || objective->isCompleted) return;
  int targetRemaining;
  if (mustKillAllEnemies) {
    // Enemies may have registered since the start step, which raises the number to kill.
    killsToCompleteObjective = enemies->numberOfEnemiesTotal;
    m_KillTotal = enemies->numberOfEnemiesTotal - remaining;
    // The manager still lists the dying enemy while it tells us; the count it passes is the one left.
    targetRemaining = remaining;
  } else {
    // A newly registered enemy raises both the total and the remaining count, so it does not alter
    // the kills. With 8 ever registered and 5 left, 3 are killed, and a target of 5 leaves 2 to
    // go.
    m_KillTotal = enemies->numberOfEnemiesTotal - remaining;
    targetRemaining = killsToCompleteObjective - m_KillTotal;
  }
  // A result below 0 matches no branch and changes nothing.
  if (targetRemaining == 0) {
    objective->CompleteObjective("", GetUpdatedCounterAmount(), completionNotice(*objective));
  } else if (targetRemaining == 1) {
    const bool notify = notificationEnemiesRemainingThreshold >= 1;
    objective->UpdateObjective("", GetUpdatedCounterAmount(), notify ? kOneEnemyLeft : "");
  } else if (targetRemaining >= 2) {
    // With the default threshold of 3 the notice is sent at 3 and 2 left; at 4 left the text is
    // empty and only the counter is updated.
    const bool notify = notificationEnemiesRemainingThreshold >= targetRemaining;
    objective->UpdateObjective("", GetUpdatedCounterAmount(),
                               notify ? std::to_string(targetRemaining) + kEnemiesToKillLeft : "");
  }
}

void ObjectiveReachPoint::onCreate() {
  Objective* objective = object().getComponent<Objective>();
  DebugUtility::HandleErrorIfNullGetComponent(objective, *this, object());
  m_Objective = engine::Handle<Objective>(objective);
  if (!destroyRoot) destroyRoot = object().handle();
}

void ObjectiveReachPoint::onTriggerEnter(engine::Collider& other) {
  Objective* objective = m_Objective.get();
  if (objective == nullptr || objective->isCompleted) return;
  // Only a collider whose own object carries the player controller counts; anything else that
  // enters the volume is ignored.
  if (other.object().getComponent<PlayerCharacterController>() == nullptr) return;
  // Completed before the destroy, since the Objective sits on this object and the default root is
  // this same object.
  objective->CompleteObjective("", "", completionNotice(*objective));
  if (engine::SceneObject* root = destroyRoot.get()) scene().destroy(*root);
}

void ObjectivePickupItem::onCreate() {
  Objective* objective = object().getComponent<Objective>();
  DebugUtility::HandleErrorIfNullGetComponent(objective, *this, object());
  m_Objective = engine::Handle<Objective>(objective);
  Pickup* pickup = object().getComponent<Pickup>();
  DebugUtility::HandleErrorIfNullGetComponent(pickup, *this, object());
  m_Pickup = engine::Handle<Pickup>(pickup);
  if (pickup != nullptr)
    pickup->onPick.subscribe(*this, [this](PlayerCharacterController& p) { OnPickup(p); });
}

void ObjectivePickupItem::OnPickup(PlayerCharacterController& /*player*/) {
  Objective* objective = m_Objective.get();
  if (objective == nullptr || objective->isCompleted) return;
  objective->CompleteObjective("", "", completionNotice(*objective));
  // Another listener of the same pick may have destroyed the object already, so that is checked
  // first.
  if (!object().destroyed()) scene().destroy(object());
}

}  // namespace game
