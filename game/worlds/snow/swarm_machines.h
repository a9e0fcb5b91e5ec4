#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "game/core/scene_contract.h"
#include "game/enemies/ground/patrol_soldier.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The swarm's mother: placed by the snow mission at the crash site, it sends out a unit from "LieuCrash"
// every 5 s, also while it dies, and goes once its death animation has played through; the second
// "Bullet" to strike it starts that animation. It counts itself among the mothers alive from its start
// step to its removal, and runs the snow world's gate creation step as its own.
class ManageMotherSkelder : public engine::ComponentOf<ManageMotherSkelder>, public Downable {
 public:
  float TimerCreateNewBlock = 0.0f;  // seconds since the last unit
  int life = 20;
  ObjectRef SkelderPrefab;      // the unit
  ObjectRef SkelderSpawnPoint;  // found again every frame
  AnimatorRef Die;              // the bool "Die" starts the death state "Die"; unset, its own object's
  SoundRef SkelderDeath;        // found again every frame
  float TimerSouffle = 0.0f;    // the breath clock of the creation step it repeats

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  // From the hit that starts its death animation: it still sends out units until it goes.
  bool isDown() const override { return life <= 0; }
};

// A swarm unit: it walks at the player on its navigation agent and, once he is within 10 units, stands
// and fires where its muzzle last faced, once a second. The second "Bullet" to strike it removes it and
// leaves its remains; it counts itself among the units alive from its start step to that moment.
class ManageSkelder : public engine::ComponentOf<ManageSkelder, PatrolSoldier>, public Downable {
 public:
  struct prefabs {
    ObjectRef bulletPrefab;   // has a rigid body
    ObjectRef SkelderPrefab;  // the remains
  };

  AnimatorRef Diee;             // bools "isAttack" and "ismoving"; unset, its own object's
  float TimerAttack = 0.0f;     // seconds gathered towards the next shot; kept while the player is away
  ObjectRef bulletSpawnPoint;   // child 13
  ObjectRef SkelderSpawnPoint;  // child 14: where the remains go
  float bulletForce = 4.0f;     // units per second
  int life = 20;
  bool dead = false;  // several hits may reach it in the frame of its death: it dies once
  prefabs Prefabs;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool isDown() const override { return dead; }

 protected:
  std::string_view playerObjectName() const override;

 private:
  void shoot();
  bool attacking() const;
};

// The remains of a unit: gone 1 s after they are placed.
class ManageDieSkelder : public engine::ComponentOf<ManageDieSkelder> {
 public:
  float TimerDie = 0.0f;

  void onStart() override {}
  void onFrame() override;
};

}  // namespace game
