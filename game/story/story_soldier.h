#pragma once

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"
#include "game/core/scene_contract.h"
#include "game/enemies/ground/patrol_soldier.h"
#include "game/gate/world_gate_state.h"

namespace game {

inline constexpr std::string_view kStoryPlayerName = "RigidBodyFPSController";
inline constexpr float kStorySoldierRemovalDelay = 2.8f;  // the dying animation plays out first

// What every soldier of one class shares: the ends of the patrol legs, found again at each soldier's
// start step, and the sounds, found again every frame.
struct SoldierShared {
  ObjectRef DevantPyramide, DevantPorte7;
  SoundRef KorvashTir, KorvashCharge, KorvashImpact;
};

// Where the three story soldiers differ. The mission's soldiers count themselves alive in the wave
// mission, see as far as the mission's shared sight range lets them, hold posts and then walk the legs
// between the pyramid and the gate; the plain soldier does none of that and walks to a point of its own.
struct SoldierKind {
  SoldierShared& (*shared)();
  bool inMission = true;
  bool muzzleIsThirdChild = true;     // found again every frame; else the scene's muzzle
  bool logsMuzzleChildren = false;    // its start step names the children that are muzzles
  bool greenWhilePatrolling = true;   // the patrol material
  bool raisesPatrolParameter = true;  // "Ispatrolling" while patrolling, with the mission's rules
  // The fifth hit starts the dying animation and the removal 2.8 s later; else the soldier goes at once.
  bool diesSlowly = true;
};

// The story soldiers' one algorithm: it walks on the navigation mesh, senses the player and his bullets
// with sphere overlaps on layers, holds its post (or its point), chases the player in sight, stops and
// shoots him in range, and dies after five hits by his bullets. Each named class picks its kind.
class StorySoldier : public PatrolSoldier, public Downable {
 public:
  struct prefabs {
    ObjectRef bulletPrefab;
  };
  struct spawnpoints {
    ObjectRef bulletSpawnPoint;
  };

  engine::Handle<engine::Animator> Anim;
  ObjectRef KorvashNewObjectif;   // the post, set on the template by the mission
  ObjectRef KorvashViewObjectif;  // what it faces there
  bool IsKorvash = false;         // only then do its shots play the shot sound
  int life = 50;
  float fireRate = 1.0f;     // shots per second
  float bulletForce = 4.0f;  // units per second
  float PersonalSightRange = 0.0f;
  bool FirstAlert = true;
  bool Shooted = false;
  bool isDead = false;
  int health = 0;  // counted only by TakeDamage
  bool IsPatrolling = false, IsAlert = false, IsAlertButOK = false, IsAttack = false, IsAttackAndWalk = false,
       IsHold = false;
  bool playerInAlertRange = false;  // never computed by the mission's soldiers: a scene value
  engine::Vec3 LastEnnemis{0.0f};
  float lastFired = 0.0f;  // game time of the last shot
  engine::LayerMask whatIsBullet = 0;
  MaterialRef green, yellow;
  prefabs Prefabs;
  spawnpoints Spawnpoints;

  void onStart() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;

  void Patroling();
  void ChasePlayer();
  void AttackPlayer();
  void Destroyy();
  // A second count of its own, for scene bindings: below 0 the soldier is dead and goes 2.8 s later. The
  // mission's count of soldiers alive is not told.
  void TakeDamage(int damage);
  bool isDown() const override { return isDead; }

  virtual const SoldierKind& kind() const = 0;

 protected:
  StorySoldier() = default;
  StorySoldier(const StorySoldier&) = default;
  std::string_view playerObjectName() const override { return kStoryPlayerName; }

 private:
  void senseBullets();
  void patrolMission();
  void animate();
  void animateMission();
  void animatePlain();
  void face(engine::Vec3 target);
  void die();
  void setMaterial(const MaterialRef& material);
  void setParameter(std::string_view name, bool value);
};

// The home world's wave soldier.
class ShootingAiTut : public engine::ComponentOf<ShootingAiTut, StorySoldier> {
 public:
  static SoldierShared& shared();
  const SoldierKind& kind() const override;
};

// The same soldier for another mission: its muzzle is the scene's, it stays in its patrol material and
// animation, and it goes at once at its fifth hit.
class ShootingAiTutSkelder : public engine::ComponentOf<ShootingAiTutSkelder, StorySoldier> {
 public:
  static SoldierShared& shared();
  const SoldierKind& kind() const override;
};

// A plain soldier apart from the missions: it walks to its walkPoint and stays there, sees 16 units (30
// once bullets have come near) and is removed at once at its fifth hit.
class ShootingAiTutKorvash : public engine::ComponentOf<ShootingAiTutKorvash, StorySoldier> {
 public:
  static SoldierShared& shared();
  const SoldierKind& kind() const override;
};

}  // namespace game
