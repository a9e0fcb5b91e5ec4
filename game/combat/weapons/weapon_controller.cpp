/*
 * Takes a hand weapon from player input to launched projectiles. HandleShootInputs chooses
 * TryShoot or the two charge steps by firing mode; these check ammunition and delay, then
 * HandleShoot spawns the shots and gives each its launch record through ProjectileBase::Shoot.
 * Between shots, onFrame refills ammunition, grows the charge, runs the loop sound and measures
 * the muzzle velocity that the shots inherit. m_LastTimeShot ties these together: firing or
 * spending ammunition moves it forward, which holds back both the refill and the next shot.
 */
#include "game/combat/weapons/weapon_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/shared/audio_utility.h"

namespace game {

// The record is filled before onShoot is raised because handlers such as
// ProjectileChargeParameters::OnShoot read it. Position and direction come from the object itself,
// so it must already be placed and turned.
void ProjectileBase::Shoot(const WeaponController& controller) {
  owner = controller.owner;
  initialPosition = object().position();
  initialDirection = object().forward();
  inheritedMuzzleVelocity = controller.muzzleWorldVelocity;
  initialCharge = controller.currentCharge;
  onShoot.raise();
}

void WeaponController::onCreate() {
  weaponRoot = ownObject(weaponRoot, object());
  weaponMuzzle = ownObject(weaponMuzzle, object());
  weaponAnimator = ownComponent(weaponAnimator, object());
  m_CurrentAmmo = maxAmmo;
  // Looked up before the loop source is added below, so this handle cannot pick up the loop.
  m_ShootAudioSource = engine::Handle<engine::SoundSource>(object().getComponent<engine::SoundSource>());
  if (useContinuousShootSound) {
    auto& loop = object().addComponent<engine::SoundSource>();
    loop.setClip(continuousShootLoopSFX);
    loop.setOutputGroup(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::WeaponShoot));
    loop.loop = true;
    m_continuousShootAudioSource = engine::Handle<engine::SoundSource>(&loop);
  }
  // Without this first sample, the first onFrame would measure the muzzle's movement from the
  // world origin and report a huge velocity.
  m_LastMuzzlePosition = muzzlePosition();
}

engine::Vec3 WeaponController::muzzlePosition() const {
  const engine::SceneObject* muzzle = weaponMuzzle.get();
  return muzzle != nullptr ? muzzle->position() : object().position();
}

void WeaponController::playOnce(const engine::Handle<engine::AudioClip>& clip) {
  // One-shots overlap: the start of a burst must not cut the shot it goes with.
  engine::SoundSource* source = m_ShootAudioSource.get();
  if (source == nullptr || !clip) return;
  source->playOneShot(clip);
}

// The start cost of a charge counts as at least 1. With the defaults, one shot of a magazine of 8
// gives 1 / 8 = 0.125.
float WeaponController::ammoNeededToShootRatio() const {
  const float perShot = shootType == WeaponShootType::Charge ? std::max(ammoUsedOnStartCharge, 1.0f) : 1.0f;
  return perShot / (maxAmmo * static_cast<float>(bulletsPerShot));
}

void WeaponController::onFrame() {
  const float now = time().now();
  const float dt = time().deltaTime;

  // The refill waits until ammoReloadDelay has passed since the last shot or spend, and stops
  // during a charge. m_LastTimeShot starts at minus infinity, so an unfired weapon never waits.
  if (m_LastTimeShot + ammoReloadDelay < now && m_CurrentAmmo < maxAmmo && !isCharging) {
    m_CurrentAmmo = std::clamp(m_CurrentAmmo + ammoReloadRate * dt, 0.0f, maxAmmo);
    isCooling = true;
  } else {
    isCooling = false;
  }
  // An infinite magazine would divide infinity by infinity and give NaN, so its ratio is fixed at
  // 1.
  currentAmmoRatio = std::isinf(maxAmmo) ? 1.0f : m_CurrentAmmo / maxAmmo;

  if (isCharging && currentCharge < 1.0f) {
    const float remaining = 1.0f - currentCharge;
    // A duration of 2 s and a frame of 0.02 s give a step of 0.01; a duration of zero fills the
    // rest at once. If the ammunition cannot pay for the whole step, the charge stays where it is.
    float step = maxChargeDuration > 0.0f ? (1.0f / maxChargeDuration) * dt : remaining;
    step = std::clamp(step, 0.0f, remaining);
    const float cost = step * ammoUsageRateWhileCharging;
    if (cost <= m_CurrentAmmo) {
      UseAmmo(cost);
      currentCharge = std::clamp(currentCharge + step, 0.0f, 1.0f);
    }
  }

  if (useContinuousShootSound) {
    engine::SoundSource* loop = m_continuousShootAudioSource.get();
    if (loop != nullptr) {
      // The isPlaying checks make the start and end clips sound once per burst. Running below one
      // round ends the burst even with the trigger held.
      if (m_wantsToShoot && m_CurrentAmmo >= 1.0f) {
        if (!loop->isPlaying()) {
          playOnce(shootSFX);
          playOnce(continuousShootStartSFX);
          loop->play();
        }
      } else if (loop->isPlaying()) {
        playOnce(continuousShootEndSFX);
        loop->stop();
      }
    }
  }

  // A frame of zero length would divide by zero, so the last velocity is kept.
  if (dt > 0.0f) {
    const engine::Vec3 muzzle = muzzlePosition();
    muzzleWorldVelocity = (muzzle - m_LastMuzzlePosition) / dt;
    m_LastMuzzlePosition = muzzle;
  }
}

void WeaponController::UseAmmo(float amount) {
  m_CurrentAmmo = std::clamp(m_CurrentAmmo - amount, 0.0f, maxAmmo);
  m_LastTimeShot = time().now();
}

// Returns true only when a shot was fired; beginning a charge still returns false.
bool WeaponController::HandleShootInputs(bool inputDown, bool inputHeld, bool inputUp) {
  m_wantsToShoot = inputDown || inputHeld;
  switch (shootType) {
    case WeaponShootType::Manual:
      return inputDown && TryShoot();
    case WeaponShootType::Automatic:
      return inputHeld && TryShoot();
    case WeaponShootType::Charge:
      if (inputHeld) TryBeginCharge();
      if (inputUp || (automaticReleaseOnCharged && currentCharge >= 1.0f)) return TryReleaseCharge();
      return false;
  }
  return false;
}

bool WeaponController::TryShoot() {
  // Cooling leaves fractions, so 0.9 of a round does not fire. HandleShoot stamps m_LastTimeShot
  // itself, which is why the ammunition is taken here without UseAmmo.
  if (m_CurrentAmmo >= 1.0f && m_LastTimeShot + delayBetweenShots < time().now()) {
    HandleShoot();
    m_CurrentAmmo -= 1.0f;
    return true;
  }
  return false;
}

bool WeaponController::TryBeginCharge() {
  // After the start cost, enough must remain for at least one bullet. With a cost of 1 and 4
  // bullets per shot, 1.25 rounds pass, as 0.25 * 4 = 1, while 1.2 rounds do not.
  if (!isCharging && m_CurrentAmmo >= ammoUsedOnStartCharge &&
      std::floor((m_CurrentAmmo - ammoUsedOnStartCharge) * static_cast<float>(bulletsPerShot)) >= 1.0f &&
      m_LastTimeShot + delayBetweenShots < time().now()) {
    UseAmmo(ammoUsedOnStartCharge);
    LastChargeTriggerTimestamp = time().now();
    isCharging = true;
    return true;
  }
  return false;
}

bool WeaponController::TryReleaseCharge() {
  if (!isCharging) return false;
  // Fires before the charge is cleared, since both the bullet count and each projectile's
  // initialCharge are read from currentCharge.
  HandleShoot();
  currentCharge = 0.0f;
  isCharging = false;
  return true;
}

// Turns forward part of the way toward a random direction. That direction is at most 180 degrees
// off, so the shot strays by at most bulletSpreadAngle: with a spread of 10, a target 90 degrees
// away turns it by 5.
engine::Vec3 WeaponController::GetShotDirectionWithinSpread(const engine::SceneObject& shootTransform) const {
  const float fraction = bulletSpreadAngle / 180.0f;
  const engine::Vec3 forward = shootTransform.forward();
  if (fraction <= 0.0f) return forward;
  engine::Vec3 target = engine().random().insideUnitSphere();
  if (glm::length(target) <= 1e-6f) return forward;
  target = glm::normalize(target);
  // Spherical interpolation of directions: turn forward toward the random direction by the fraction.
  const float cosine = std::clamp(glm::dot(forward, target), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle <= 1e-6f) return forward;
  engine::Vec3 axis = glm::cross(forward, target);
  // Opposite directions have no usable cross product, so the turn goes about the up axis, which is
  // perpendicular to forward.
  if (glm::length(axis) <= 1e-6f) axis = shootTransform.up();
  return glm::normalize(glm::angleAxis(angle * fraction, glm::normalize(axis)) * forward);
}

void WeaponController::HandleShoot() {
  int bullets = bulletsPerShot;
  if (shootType == WeaponShootType::Charge) {
    // Rounds up, so a charge of 0.3 with 4 bullets per shot launches 2.
    bullets = static_cast<int>(std::ceil(currentCharge * static_cast<float>(bulletsPerShot)));
  }
  m_LastBulletCount = bullets;

  const engine::SceneObject* muzzle = weaponMuzzle.get();
  const engine::SceneObject& shootFrom = muzzle != nullptr ? *muzzle : object();
  if (const engine::SceneObject* prefab = projectilePrefab.get()) {
    for (int i = 0; i < bullets; ++i) {
      const engine::Vec3 direction = GetShotDirectionWithinSpread(shootFrom);
      engine::SceneObject& shot =
          scene().instantiate(*prefab, shootFrom.position(), engine::lookRotation(direction));
      if (auto* base = shot.getComponent<ProjectileBase>()) base->Shoot(*this);
    }
  }

  if (const engine::SceneObject* flashPrefab = muzzleFlashPrefab.get()) {
    engine::SceneObject& flash = scene().instantiate(*flashPrefab, shootFrom.position(), shootFrom.rotation(),
                                                     const_cast<engine::SceneObject*>(&shootFrom));
    if (unparentMuzzleFlash) flash.setParent(nullptr);
    scene().destroy(flash, kMuzzleFlashLifetime);
  }

  m_LastTimeShot = time().now();
  // With the continuous sound, onFrame plays shootSFX once as the loop starts.
  if (!useContinuousShootSound) playOnce(shootSFX);
  if (engine::Animator* animator = weaponAnimator.get()) animator->setTrigger(kWeaponAttackTrigger);
  onShoot.raise();
  OnShootProcessed.raise();
}

void WeaponController::ShowWeapon(bool show) {
  if (engine::SceneObject* root = weaponRoot.get()) root->setActive(show);
  if (show && changeWeaponSFX) playOnce(changeWeaponSFX);
  isWeaponActive = show;
}

}  // namespace game
