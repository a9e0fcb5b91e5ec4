#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/ui/text_label.h"
#include "game/core/scene_contract.h"

namespace game {

// Class-wide fields of the automatic rifle: they live as long as the program.
struct AutomaticGunState {
  // The fire trigger, held by the on-screen fire button. One flag for every rifle of the class.
  bool OktoShoot = false;
};

// The player's automatic rifle. It fires from the class-wide OktoShoot, at fireRate shots a second while
// the flag holds and the magazine has rounds, and never aims down the sights. The arms' animation,
// reload and effects are kept to what the first-person view needs: every reference below is set in the
// scene and skipped when it is not.
class AutomaticGunScriptKavo : public engine::ComponentOf<AutomaticGunScriptKavo>, public AimedWeapon {
 public:
  static AutomaticGunState& state();

  static constexpr const char* kOutOfAmmoText = "OUT OF AMMO";
  static constexpr const char* kFireState = "Fire";
  static constexpr const char* kReloadOutOfAmmoState = "Reload Out Of Ammo";
  static constexpr const char* kReloadAmmoLeftState = "Reload Ammo Left";
  static constexpr const char* kAimParameter = "Aim";

  // Scene-set tuning.
  float fireRate = 10.0f;  // shots per second
  float bulletForce = 400.0f;
  int ammo = 30;                // magazine size
  float reloadDuration = 1.5f;  // seconds from the start of a reload to a full magazine
  bool autoReload = false;      // reload by itself once the magazine is empty
  float autoReloadDelay = 0.35f;
  float muzzleLightDuration = 0.02f;
  float defaultFov = 40.0f;  // the gun camera's field of view, eased back to every frame
  float fovSpeed = 15.0f;
  std::string storedWeaponName = "AUTO RIFLE";

  // Scene-set references.
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Camera> gunCamera;
  engine::Handle<engine::TextLabel> currentWeaponText;
  engine::Handle<engine::TextLabel> currentAmmoText;
  engine::Handle<engine::SceneObject> bulletPrefab;  // an object template carrying BulletScript
  engine::Handle<engine::SceneObject> bulletSpawnPoint;
  engine::Handle<engine::SceneObject> casingPrefab;
  engine::Handle<engine::SceneObject> casingSpawnPoint;
  engine::Handle<engine::SoundSource> shootAudioSource;
  engine::Handle<engine::AudioClip> shootSound;
  engine::Handle<engine::ParticleSystem> muzzleParticles;
  engine::Handle<engine::ParticleSystem> sparkParticles;
  engine::Handle<engine::Light> muzzleflashLight;

  // Run-time state.
  float lastFired = 0.0f;  // game time of the last shot
  int currentAmmo = 0;
  bool outOfAmmo = false;
  bool isReloading = false;
  bool isInspecting = false;
  bool isRunning = false;
  bool isAiming = false;  // never set: this rifle does not aim

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // Fills the magazine after reloadDuration; nothing while already reloading or full.
  void Reload();
  // Its rounds fly from the muzzle at bulletForce units a second.
  AimedWeaponView aimedView() const override { return {bulletSpawnPoint.get(), bulletForce, outOfAmmo}; }

 private:
  void checkAmmo();
  void easeOutOfAim();
  void shoot();
  void finishReload();
  void showRounds();
  engine::Routine flashMuzzleLight();
};

}  // namespace game
