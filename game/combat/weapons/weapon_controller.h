#pragma once

#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"
#include "engine/ui/sprite.h"
#include "game/shared/event.h"

namespace game {

class WeaponController;

struct CrosshairData {
  engine::Handle<engine::Sprite> crosshairSprite;
  int crosshairSize = 0;  // side of the square, UI units
  engine::Color crosshairColor = engine::kWhite;
};

enum class WeaponShootType { Manual, Automatic, Charge };

// The launch record of every template projectile; the flight itself is the projectile's own component.
class ProjectileBase : public engine::ComponentOf<ProjectileBase> {
 public:
  engine::Handle<engine::SceneObject> owner;
  engine::Vec3 initialPosition{0.0f};
  engine::Vec3 initialDirection{0.0f, 0.0f, 1.0f};
  engine::Vec3 inheritedMuzzleVelocity{0.0f};
  float initialCharge = 0.0f;
  Event<> onShoot;

  void Shoot(const WeaponController& controller);
};

// A template hand weapon: ammunition that cools back, three firing modes and the launch of projectiles.
// Times are game seconds; ammunition is a float so that cooling can refill it smoothly.
class WeaponController : public engine::ComponentOf<WeaponController> {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  std::string weaponName;
  engine::Handle<engine::Sprite> weaponIcon;
  CrosshairData crosshairDataDefault;
  CrosshairData crosshairDataTargetInSight;
  engine::Handle<engine::SceneObject> weaponRoot;
  engine::Handle<engine::SceneObject> weaponMuzzle;
  WeaponShootType shootType = WeaponShootType::Manual;
  engine::Handle<engine::SceneObject> projectilePrefab;  // a template carrying a ProjectileBase
  float delayBetweenShots = 0.5f;
  float bulletSpreadAngle = 0.0f;  // degrees
  int bulletsPerShot = 1;
  float recoilForce = 1.0f;
  float aimZoomRatio = 1.0f;
  engine::Vec3 aimOffset{0.0f};
  float ammoReloadRate = 1.0f;  // ammo per second
  float ammoReloadDelay = 2.0f;
  float maxAmmo = 8.0f;
  bool automaticReleaseOnCharged = false;
  float maxChargeDuration = 2.0f;
  float ammoUsedOnStartCharge = 1.0f;
  float ammoUsageRateWhileCharging = 1.0f;  // ammo per full charge
  engine::Handle<engine::Animator> weaponAnimator;
  engine::Handle<engine::SceneObject> muzzleFlashPrefab;
  bool unparentMuzzleFlash = false;
  engine::Handle<engine::AudioClip> shootSFX;
  engine::Handle<engine::AudioClip> changeWeaponSFX;
  bool useContinuousShootSound = false;
  engine::Handle<engine::AudioClip> continuousShootStartSFX;
  engine::Handle<engine::AudioClip> continuousShootLoopSFX;
  engine::Handle<engine::AudioClip> continuousShootEndSFX;
  Event<> onShoot;
  Event<> OnShootProcessed;

  float LastChargeTriggerTimestamp = 0.0f;
  engine::Handle<engine::SceneObject> owner;
  engine::Handle<engine::SceneObject> sourcePrefab;
  bool isCharging = false;
  bool isWeaponActive = false;
  bool isCooling = false;
  float currentAmmoRatio = 1.0f;
  float currentCharge = 0.0f;
  engine::Vec3 muzzleWorldVelocity{0.0f};

  void onCreate() override;
  void onFrame() override;

  bool HandleShootInputs(bool inputDown, bool inputHeld, bool inputUp);
  bool TryShoot();
  bool TryBeginCharge();
  bool TryReleaseCharge();
  void ShowWeapon(bool show);
  void UseAmmo(float amount);
  void HandleShoot();
  engine::Vec3 GetShotDirectionWithinSpread(const engine::SceneObject& shootTransform) const;

  float currentAmmo() const { return m_CurrentAmmo; }
  float lastTimeShot() const { return m_LastTimeShot; }
  // The share of the magazine one shot needs, as the HUD's ammo bar shows it.
  float ammoNeededToShootRatio() const;
  // How many projectiles the last HandleShoot launched.
  int lastBulletCount() const { return m_LastBulletCount; }

 private:
  engine::Vec3 muzzlePosition() const;
  void playOnce(const engine::Handle<engine::AudioClip>& clip);

  float m_CurrentAmmo = 0.0f;
  float m_LastTimeShot = -kInfinity;
  bool m_wantsToShoot = false;
  int m_LastBulletCount = 0;
  engine::Handle<engine::SoundSource> m_ShootAudioSource;
  engine::Handle<engine::SoundSource> m_continuousShootAudioSource;
  engine::Vec3 m_LastMuzzlePosition{0.0f};
};

inline constexpr const char* kWeaponAttackTrigger = "Attack";
inline constexpr float kMuzzleFlashLifetime = 2.0f;

}  // namespace game
