/*
 * Declares the pieces an enemy is built from: a module that detects targets, a path of patrol
 * nodes and the controller that ties them together. The controller passes its actor and colliders
 * to the module on each frame and listens to its events, while the path writes itself into the
 * controllers it lists. Parts refer to each other through handles, which can become empty and are
 * checked when used. Public fields are settings, events or current state that other code may read.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "game/shared/color_gradient.h"
#include "game/shared/event.h"

namespace game {

class Actor;
class ActorsManager;
class EnemyController;
class EnemyManager;
class GameFlowManager;
class Health;
class NavigationModule;
class WeaponController;

// An enemy's eyes: sees the nearest hostile actor in range with a clear line, and keeps a target it
// lost from sight for knownTargetTimeout seconds.
class DetectionModule : public engine::ComponentOf<DetectionModule> {
 public:
  // Where sight starts. If it is empty no actor is seen, though damage can still provide a target.
  engine::Handle<engine::SceneObject> detectionSourcePoint;
  float detectionRange = 20.0f;
  // Measured from the enemy's own position, unlike detectionRange, which counts from
  // detectionSourcePoint.
  float attackRange = 10.0f;
  float knownTargetTimeout = 4.0f;
  engine::Handle<engine::Animator> animator;
  Event<> onDetectedTarget;
  Event<> onLostTarget;

  // Either an actor's aim point or a whole object, so an Actor may have to be looked for on its
  // parents.
  engine::Handle<engine::SceneObject> knownDetectedTarget;
  bool isTargetInAttackRange = false;
  // True only if the last detection call had a clear line to a hostile actor; a remembered target
  // can exist while this is false.
  bool isSeeingTarget = false;
  // Whether the last detection call ended with a target; the next one compares against it to
  // decide on events.
  bool hadKnownTarget = false;

  void onStart() override;
  virtual void HandleTargetDetection(const Actor& actor, const std::vector<engine::Collider*>& selfColliders);
  virtual void OnLostTarget();
  virtual void OnDetect();
  virtual void OnDamaged(engine::SceneObject& damageSource);
  virtual void OnAttack();

 protected:
  // Starts at minus infinity, meaning nothing has been seen yet.
  float m_TimeLastSeenTarget = -std::numeric_limits<float>::infinity();
  engine::Handle<ActorsManager> m_ActorsManager;
};

// A loop of scene points that the enemies listed in it patrol.
class PatrolPath : public engine::ComponentOf<PatrolPath> {
 public:
  std::vector<engine::Handle<EnemyController>> enemiesToAssign;
  // Visited in list order, and after the last node the first one follows.
  std::vector<engine::Handle<engine::SceneObject>> pathNodes;

  void onStart() override;
  float GetDistanceToNode(engine::Vec3 origin, int destinationNodeIndex) const;  // -1 outside the list
  engine::Vec3 GetPositionOfPathNode(int NodeIndex) const;                       // zero outside the list
};

// The shared core of the template's enemies: registration, sight, patrol, weapons, hit flash and death.
class EnemyController : public engine::ComponentOf<EnemyController> {
 public:
  // A world height; below it the enemy is removed.
  float selfDestructYHeight = -20.0f;
  float pathReachingRadius = 2.0f;
  // A rate for easing towards a direction, not degrees per second.
  float orientationSpeed = 10.0f;
  float deathDuration = 0.0f;
  bool swapToNextWeapon = false;
  // In seconds, and of effect only while swapToNextWeapon is on.
  float delayAfterWeaponSwap = 0.0f;
  engine::Handle<engine::Material> eyeColorMaterial;
  engine::Handle<engine::Material> bodyMaterial;
  engine::Color defaultEyeColor;
  engine::Color attackEyeColor;
  ColorGradient onHitBodyGradient;
  // In seconds; zero or less shows the end of the gradient at once.
  float flashOnHitDuration = 0.5f;
  engine::Handle<engine::AudioClip> damageTick;
  engine::Handle<engine::SceneObject> deathVFX;
  engine::Handle<engine::SceneObject> deathVFXSpawnPoint;
  engine::Handle<engine::SceneObject> lootPrefab;
  // A chance from 0, no loot, to 1, loot at each death.
  float dropRate = 1.0f;
  Event<> onAttack;
  Event<> onDetectedTarget;
  Event<> onLostTarget;
  Event<> onDamaged;

  // Filled in by PatrolPath::onStart for listed enemies; empty means no patrol.
  engine::Handle<PatrolPath> patrolPath;

  void onStart() override;
  void onFrame() override;

  void OrientTowards(engine::Vec3 lookPosition);
  bool IsPathValid() const;
  void ResetPathDestination() { m_PathDestinationNodeIndex = 0; }
  void SetPathDestinationToClosestNode();
  engine::Vec3 GetDestinationOnPath() const;
  void SetNavDestination(engine::Vec3 destination);
  void UpdatePathDestination(bool inverseOrder = false);
  void OrientWeaponsTowards(engine::Vec3 lookPosition);
  // Returns true only if the weapon fired; a false result may still have turned the weapons.
  bool TryAtack(engine::Vec3 enemyPosition);
  bool TryDropItem() const;
  // Not const, because the first call may gather the weapons and select one.
  WeaponController* GetCurrentWeapon();
  // Does not check the index; GetCurrentWeapon returns null for one out of range.
  void SetCurrentWeapon(int index);

  DetectionModule* detectionModule() const { return m_DetectionModule.get(); }
  int pathDestinationNodeIndex() const { return m_PathDestinationNodeIndex; }

  // One material slot on one renderer, found by matching its material.
  struct RendererIndexData {
    engine::Handle<engine::Renderer> renderer;
    int materialIndex = 0;
  };
  const std::vector<RendererIndexData>& bodyRenderers() const { return m_BodyRenderers; }
  const RendererIndexData& eyeRenderer() const { return m_EyeRendererData; }

 private:
  void OnDetectedTarget();
  void OnLostTarget();
  void OnDamaged(float damage, engine::SceneObject* damageSource);
  void OnDie();
  void FindAndInitializeAllWeapons();
  void findRecolouredSlots();
  void setEyeColour(engine::Color colour);

  std::vector<RendererIndexData> m_BodyRenderers;
  engine::ShaderProperties m_BodyFlashMaterialPropertyBlock;
  RendererIndexData m_EyeRendererData;
  engine::ShaderProperties m_EyeColorMaterialPropertyBlock;
  engine::Handle<NavigationModule> m_NavigationModule;
  // Minus infinity until the first hit from the player, so a new enemy does not start in
  // mid-flash.
  float m_LastTimeDamaged = -std::numeric_limits<float>::infinity();
  engine::Handle<engine::NavAgent> m_NavMeshAgent;
  engine::Handle<DetectionModule> m_DetectionModule;
  int m_PathDestinationNodeIndex = 0;
  engine::Handle<EnemyManager> m_EnemyManager;
  engine::Handle<ActorsManager> m_ActorsManager;
  engine::Handle<Health> m_Health;
  engine::Handle<Actor> m_Actor;
  std::vector<engine::Handle<engine::Collider>> m_SelfColliders;
  engine::Handle<GameFlowManager> m_GameFlowManager;
  bool m_WasDamagedThisFrame = false;
  float m_LastTimeWeaponSwapped = -std::numeric_limits<float>::infinity();
  int m_CurrentWeaponIndex = -1;
  std::vector<engine::Handle<WeaponController>> m_Weapons;
  // Lets GetCurrentWeapon be called before onStart without gathering the weapons twice.
  bool m_WeaponsInitialized = false;
};

inline constexpr const char* kEnemyDamagedTrigger = "OnDamaged";
inline constexpr const char* kEnemyAttackTrigger = "Attack";
inline constexpr float kDeathVfxLifetime = 5.0f;
inline constexpr float kDamageTickSpatialBlend = 0.0f;
inline constexpr float kDamageTickRolloffMin = 1.0f;

}  // namespace game
