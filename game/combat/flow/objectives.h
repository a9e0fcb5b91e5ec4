#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace engine {
class Collider;
}

namespace game {

class EnemyManager;
class Objective;
class Pickup;
class PlayerCharacterController;

// Handed to the listeners of every update; an empty text leaves their display as it was.
struct ObjectiveUpdateEvent {
  Objective* objective = nullptr;
  std::string descriptionText;
  std::string counterText;
  bool isComplete = false;
  std::string notificationText;
};

// The prefix of every completion notification; the objective's title follows.
inline constexpr const char* kObjectiveCompletePrefix = "Objective complete : ";

class ObjectiveHUDManger;
class NotificationHUDManager;

class Objective : public engine::ComponentOf<Objective> {
 public:
  std::string title;
  std::string description;
  bool isOptional = false;
  float delayVisible = 0.0f;  // seconds before the toast appears
  bool isCompleted = false;
  Event<const ObjectiveUpdateEvent&> onUpdateObjective;

  bool isBlocking() const { return !(isOptional || isCompleted); }

  void onStart() override;
  void UpdateObjective(std::string descriptionText, std::string counterText, std::string notificationText);
  void CompleteObjective(std::string descriptionText, std::string counterText, std::string notificationText);

  // The HUD that lists the objective and announces its updates, found at the start step.
  engine::Handle<ObjectiveHUDManger> m_ObjectiveHUDManger;
  engine::Handle<NotificationHUDManager> m_NotificationHUDManager;
};

class ObjectiveManager : public engine::ComponentOf<ObjectiveManager> {
 public:
  ObjectiveManager() = default;
  ObjectiveManager(const ObjectiveManager& /*other*/) : ObjectiveManager() {}

  void RegisterObjective(Objective& objective);
  // True once every required objective is done; a level with none (or only optional ones) is never won.
  bool AreAllObjectivesCompleted() const;

 private:
  std::vector<engine::Handle<Objective>> m_Objectives;
};

class ObjectiveKillEnemies : public engine::ComponentOf<ObjectiveKillEnemies> {
 public:
  bool mustKillAllEnemies = true;
  int killsToCompleteObjective = 5;  // replaced by the enemy total when they must all die
  int notificationEnemiesRemainingThreshold = 3;

  void onStart() override;
  std::string GetUpdatedCounterAmount() const;

 private:
  void OnKillEnemy(engine::Component& enemy, int remaining);

  engine::Handle<EnemyManager> m_EnemyManager;
  engine::Handle<Objective> m_Objective;
  int m_KillTotal = 0;
};

// A trigger volume the player has to reach; what it removes on completion is destroyRoot, itself unless
// the scene says otherwise.
class ObjectiveReachPoint : public engine::ComponentOf<ObjectiveReachPoint> {
 public:
  engine::Handle<engine::SceneObject> destroyRoot;

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Handle<Objective> m_Objective;
};

class ObjectivePickupItem : public engine::ComponentOf<ObjectivePickupItem> {
 public:
  void onCreate() override;

 private:
  void OnPickup(PlayerCharacterController& player);

  engine::Handle<Objective> m_Objective;
  engine::Handle<Pickup> m_Pickup;
};

}  // namespace game
