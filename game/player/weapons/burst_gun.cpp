/*
 * Turns a pull into a burst: MyInput loads bulletsShot and fires the first shot, and each Shoot
 * schedules the next until the burst or the magazine is used up. The ready-again step runs on its
 * own timer, and a new pull is refused until it has set readyToShoot. The policy picks how shots
 * are counted and which shots start that timer.
 */
#include "game/player/weapons/burst_gun.h"

#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void BurstGun::fill() {
  bulletsLeft = magazineSize;
  readyToShoot = true;
}

void BurstGun::onCreate() {
  if (policy().initialiseAtCreation) fill();
}

void BurstGun::onStart() {
  if (!policy().initialiseAtCreation) fill();
}

void BurstGun::onFrame() {
  MyInput();
  if (engine::TextLabel* label = text.get()) label->setText(ammunitionText());
}

void BurstGun::MyInput() {
  const engine::Input* input = inputOf(*this);
  shooting = input != nullptr && (allowButtonHold ? input->worldPointerHeld() : input->worldPointerDown());
  const bool reloadKey = input != nullptr && input->keyDown(engine::Key::R);
  if (reloadKey && bulletsLeft < magazineSize && !reloading) Reload();
  if (policy().reloadsWhenEmpty && readyToShoot && shooting && !reloading && bulletsLeft <= 0) Reload();
  if (readyToShoot && shooting && !reloading && bulletsLeft > 0) {
    bulletsShot = policy().countsShotsUp ? 0 : bulletsPerTap;
    Shoot();
  }
}

void BurstGun::Shoot() {
  // A refused shot uses no round and drops the rest of its burst, as nothing further is scheduled.
  if (!canShoot()) return;
  readyToShoot = false;
  fireShot();
  bulletsLeft -= 1;
  bulletsShot += policy().countsShotsUp ? 1 : -1;
  if (!policy().readyOncePerBurst || allowInvoke) {
    callLater(policy().readyStep, timeBetweenShooting, [this] {
      readyToShoot = true;
      allowInvoke = true;
    });
    if (policy().readyOncePerBurst) {
      // Closed until the ready step runs, so that later shots of the burst before then do not
      // schedule a second one.
      allowInvoke = false;
      onBurstStarted();
    }
  }
  // With 3 per tap the count runs 0 to 3 or 3 to 0, three shots either way; with 2 rounds left the
  // burst ends after two.
  const bool burstGoesOn = policy().countsShotsUp ? bulletsShot < bulletsPerTap : bulletsShot > 0;
  if (burstGoesOn && bulletsLeft > 0) callLater(kShootStep, timeBetweenShots, [this] { Shoot(); });
}

void BurstGun::Reload() {
  reloading = true;
  callLater(policy().reloadStep, reloadTime, [this] {
    bulletsLeft = magazineSize;
    reloading = false;
  });
}

std::string BurstGun::ammunitionText() const {
  if (!policy().displayPerTap) return std::to_string(bulletsLeft) + " / " + std::to_string(magazineSize);
  // Bursts rather than rounds; a gun set to no shots per tap shows nothing to fire.
  const int left = bulletsPerTap != 0 ? bulletsLeft / bulletsPerTap : 0;
  const int full = bulletsPerTap != 0 ? magazineSize / bulletsPerTap : 0;
  return std::to_string(left) + " / " + std::to_string(full);
}

}  // namespace game
