#pragma once

#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "game/core/scene_contract.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The enemy mothership of the space level: while the player's ship is within 2000 of it, it heads for
// the ship on its navigation agent, turns to face it and brings on the chase music in place of the
// level's; five bullets remove it at once. It shares nothing with the space gate: it finds what it needs
// by name, every frame.
class ShootingAiPyrmoth : public engine::ComponentOf<ShootingAiPyrmoth>, public Downable {
 public:
  static constexpr float kSightRange = 2000.0f;
  static constexpr int kLife = 50;
  static constexpr int kDamagePerBullet = 10;
  static constexpr float kRemovalDelay = 2.8f;  // after TakeDamage's killing blow

  // Class-wide: the soldiers' sounds, of which only the impact is played.
  struct Sounds {
    SoundRef KorvashTir, KorvashCharge, KorvashImpact;
  };
  static Sounds& sounds();

  void onStart() override;
  void onFrame() override;
  void onContactEnter(const engine::Collision& contact) override;
  // What a contact with `other` does: a "Bullet" wears the mothership down, nothing else counts.
  void ContactWith(const engine::SceneObject& other);

  void ChasePlayer();
  void Destroyy();
  // For scene bindings; nothing in the game calls it.
  void TakeDamage(int damage);
  bool isDown() const override { return isDead; }

  ObjectRef player;
  engine::Handle<engine::NavAgent> agent;
  SoundRef Music3, Music6;
  float sightRange = kSightRange;
  engine::LayerMask whatIsPlayer = 0;  // set in the scene
  bool playerInSightRange = false;
  int life = kLife;
  bool isDead = false;
  int health = 0;  // set in the scene; only TakeDamage counts it

 private:
  bool removed_ = false;
};

}  // namespace game
