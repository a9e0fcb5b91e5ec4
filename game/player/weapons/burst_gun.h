#pragma once

#include <string>

#include "engine/camera/camera.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/text_label.h"

namespace game {

// How one kind of hand gun runs the shared burst loop. Everything else about a pull, a burst and a
// reload is the same for every kind.
struct BurstGunPolicy {
  bool initialiseAtCreation;  // magazine filled at the creation step rather than the start step
  bool readyOncePerBurst;     // ready again after the first shot of a burst (allowInvoke) or after every shot
  bool countsShotsUp;         // bulletsShot counts fired shots up from 0 instead of shots left down
  bool reloadsWhenEmpty;      // a pull on an empty magazine reloads by itself
  bool displayPerTap;         // the display counts bursts (divided by bulletsPerTap) instead of rounds
  const char* readyStep;      // names of the delayed steps it schedules on itself
  const char* reloadStep;
};

inline constexpr const char* kShootStep = "Shoot";

// The burst loop of every hand gun: a pull (held or pressed, by allowButtonHold) fires bulletsPerTap
// shots timeBetweenShots apart; the gun is ready again timeBetweenShooting later; R refills the magazine
// after reloadTime. A kind gives its policy and what one shot does.
class BurstGun : public engine::Component {
 public:
  float timeBetweenShooting = 0.0f;
  float spread = 0.0f;
  float reloadTime = 0.0f;
  float timeBetweenShots = 0.0f;
  int magazineSize = 0;
  int bulletsPerTap = 0;
  bool allowButtonHold = false;
  int bulletsLeft = 0;
  int bulletsShot = 0;
  bool shooting = false;
  bool readyToShoot = false;
  bool reloading = false;
  bool allowInvoke = true;
  engine::Handle<engine::Camera> fpsCam;
  engine::Handle<engine::SceneObject> muzzleFlash;
  engine::Handle<engine::SceneObject> attackPoint;
  engine::Handle<engine::TextLabel> text;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void Shoot();
  void Reload();
  // The ammunition display text for the current counts.
  std::string ammunitionText() const;

  virtual const BurstGunPolicy& policy() const = 0;

 protected:
  BurstGun() = default;
  BurstGun(const BurstGun&) = default;

  // A shot may be refused before it uses a round (a gun whose settings screen is open).
  virtual bool canShoot() const { return true; }
  // What one shot does between readying down and counting the round.
  virtual void fireShot() = 0;
  // Runs once a burst, when the ready-again step is scheduled (the recoil of the projectile guns).
  virtual void onBurstStarted() {}

 private:
  void MyInput();
  void fill();
};

}  // namespace game
