#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/combat/common/min_max.h"

namespace game {

class ProjectileBase;
class WeaponController;

// A charging weapon's show: the charge grows and spins, an orbit of particles widens, and the start
// sound hands over to a loop (or the loop alone rises in pitch).
class ChargedWeaponEffectsHandler : public engine::ComponentOf<ChargedWeaponEffectsHandler> {
 public:
  engine::Handle<engine::SceneObject> chargingObject;
  engine::Handle<engine::SceneObject> spinningFrame;
  MinMaxVector3 scale;
  engine::Handle<engine::SceneObject> diskOrbitParticlePrefab;
  engine::Vec3 offset{0.0f};
  engine::Handle<engine::SceneObject> parentTransform;  // none: the weapon's own object
  MinMaxFloat orbitY;
  MinMaxVector3 radius;
  MinMaxFloat spinningSpeed;  // degrees per second
  engine::Handle<engine::AudioClip> chargeSound;
  engine::Handle<engine::AudioClip> loopChargeWeaponSFX;
  float fadeLoopDuration = 0.5f;
  bool UseProceduralPitchOnLoopSFX = false;
  float MaxProceduralPitchValue = 2.0f;

  engine::Handle<engine::SceneObject> particleInstance;

  void onCreate() override;
  void onFrame() override;

  engine::SoundSource* startSound() const { return m_AudioSource.get(); }
  engine::SoundSource* loopSound() const { return m_AudioSourceLoop.get(); }
  // Our particles do not move yet, so the orbit's speed about y is kept here for the effect to read.
  float orbitalSpeedY() const { return m_VelocityOverTimeModule; }

 private:
  engine::Handle<engine::ParticleSystem> m_DiskOrbitParticle;
  engine::Handle<WeaponController> m_WeaponController;
  float m_VelocityOverTimeModule = 0.0f;
  engine::Handle<engine::SoundSource> m_AudioSource;
  engine::Handle<engine::SoundSource> m_AudioSourceLoop;
  float m_LastChargeTriggerTimestamp = 0.0f;
  float m_ChargeRatio = 0.0f;
  float m_EndchargeTime = 0.0f;
};

// Sizes and tints a projectile by the charge it left the weapon with.
class ChargedProjectileEffectsHandler : public engine::ComponentOf<ChargedProjectileEffectsHandler> {
 public:
  engine::Handle<engine::SceneObject> chargingObject;
  MinMaxVector3 scale;
  MinMaxColor color;

  void onEnable() override;
  void OnShoot();

 private:
  std::vector<engine::Handle<engine::Renderer>> m_AffectedRenderers;
  engine::Handle<ProjectileBase> m_ProjectileBase;
};

}  // namespace game
