/*
 * Runs the rifle as a per-frame cycle: ease the view, refresh outOfAmmo from the round count, fire
 * if the flag and the interval allow, draw the count, then read the reload key. The refresh has to
 * precede the firing test, since outOfAmmo is what stops a shot on an empty magazine. A reload is
 * split in two by a delayed call, and isReloading blocks firing and a second reload in between.
 */
#include "game/player/weapons/auto_rifle.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace game {

namespace {
constexpr const char* kReloadCall = "Reload";
constexpr const char* kAutoReloadCall = "AutoReload";
}  // namespace

AutomaticGunState& AutomaticGunScriptKavo::state() {
  static AutomaticGunState gun;
  return gun;
}

void AutomaticGunScriptKavo::onCreate() {
  currentAmmo = ammo;
  if (muzzleflashLight) muzzleflashLight->setEnabled(false);
}

void AutomaticGunScriptKavo::onStart() {
  if (currentWeaponText) currentWeaponText->text = storedWeaponName;
}

void AutomaticGunScriptKavo::onFrame() {
  easeOutOfAim();
  checkAmmo();

  // Only the class-wide trigger fires this gun: no pointer button or mouse takes part.
  if (state().OktoShoot && !outOfAmmo && !isReloading && !isInspecting && !isRunning) {
    const float now = time().now();
    // At fireRate 10 shots are more than 0.1 s apart, and a frame gives at most one shot however
    // long it lasted.
    if (now - lastFired > 1.0f / fireRate) {
      lastFired = now;
      --currentAmmo;
      shoot();
    }
  }
  showRounds();  // after the shot, so that the count drawn is what the magazine holds

  const engine::Input* input = engine().system<engine::Input>();
  if (input != nullptr && input->keyDown(engine::Key::R)) Reload();
}

void AutomaticGunScriptKavo::checkAmmo() {
  if (currentAmmo == 0) {
    if (currentWeaponText) currentWeaponText->text = kOutOfAmmoText;
    // outOfAmmo is still false only on the first frame of an empty magazine, so the reload is
    // scheduled once. With the default times, R pressed during the 0.35 s delay makes the late
    // call find isReloading set and do nothing.
    if (autoReload && !outOfAmmo && !isReloading)
      callLater(kAutoReloadCall, autoReloadDelay, [this] { Reload(); });
    outOfAmmo = true;
  } else {
    if (currentWeaponText) currentWeaponText->text = storedWeaponName;
    outOfAmmo = false;
  }
}

void AutomaticGunScriptKavo::easeOutOfAim() {
  if (gunCamera) {
    // At speed 15 and a 1/60 s frame t is 0.25, so a view of 60 moves to 55 on its way to 40; the
    // clamp keeps a long frame from overshooting.
    const float t = std::clamp(fovSpeed * time().deltaTime, 0.0f, 1.0f);
    gunCamera->fieldOfView += (defaultFov - gunCamera->fieldOfView) * t;
  }
  if (anim && anim->hasParameter(kAimParameter)) anim->setBool(kAimParameter, false);
}

void AutomaticGunScriptKavo::shoot() {
  if (shootAudioSource) {
    if (shootSound) shootAudioSource->setClip(shootSound);
    shootAudioSource->play();
  }
  if (anim) anim->play(kFireState);
  if (muzzleParticles) muzzleParticles->emit(1);
  if (sparkParticles) sparkParticles->emit(1);
  if (muzzleflashLight) startRoutine(flashMuzzleLight());

  if (bulletPrefab && bulletSpawnPoint) {
    const engine::SceneObject& spawn = *bulletSpawnPoint;
    engine::SceneObject& bullet = scene().instantiate(*bulletPrefab, spawn.position(), spawn.rotation());
    if (auto* body = bullet.getComponent<engine::Rigidbody>())
      body->setVelocity(bullet.forward() * bulletForce);
  }
  if (casingPrefab && casingSpawnPoint) {
    const engine::SceneObject& spawn = *casingSpawnPoint;
    scene().instantiate(*casingPrefab, spawn.position(), spawn.rotation());
  }
}

void AutomaticGunScriptKavo::Reload() {
  if (isReloading || currentAmmo >= ammo) return;
  isReloading = true;
  if (anim) anim->play(currentAmmo == 0 ? kReloadOutOfAmmoState : kReloadAmmoLeftState);
  callLater(kReloadCall, reloadDuration, [this] { finishReload(); });
}

void AutomaticGunScriptKavo::finishReload() {
  currentAmmo = ammo;
  isReloading = false;
  outOfAmmo = false;
  showRounds();
}

void AutomaticGunScriptKavo::showRounds() {
  if (currentAmmoText) currentAmmoText->text = std::to_string(currentAmmo);
}

engine::Routine AutomaticGunScriptKavo::flashMuzzleLight() {
  muzzleflashLight->setEnabled(true);
  co_await engine::waitSeconds(muzzleLightDuration);
  // The light can be gone by the time the wait ends, so the handle is tested again.
  if (muzzleflashLight) muzzleflashLight->setEnabled(false);
}

}  // namespace game
