#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/triggerable.h"

// The space test scene's weapons and damage: the fighter's guns, hull and shield, a sentry to shoot at,
// and stand-ins for the shield shader and the combat HUD until those are built.
namespace scenes::space {

// Every shot flies on this layer, which collides with nothing: a shot finds what it hits by its own
// sweep, and a body that bumped into things would push its own ship about.
inline constexpr int kShotLayer = 20;

// One kind of shot, and the weapon that fires it.
struct GunRow {
  const char* module;
  const char* shotTemplate;
  engine::Vec4 colour;
  engine::Vec3 shotSize;
  float speed;     // m/s
  float lifetime;  // seconds
  float damage;
  game::zeltra::Triggerable::TriggerMode mode;
  float interval;  // seconds between shots
  game::zeltra::MultiWeaponFiringMode firing;
  std::vector<engine::Vec3> muzzles;  // on the module
  float costPerShot;                  // from the module's store, per muzzle that fires
  bool bullets = false;               // the player's: its shots are "Bullet"s, which motherships hear
};

// A health pool and what keeps it: capacity, the refill after a pause, the return after a fall.
struct PoolRow {
  float capacity;
  float rechargeRate;   // per second
  float rechargePause;  // seconds after the last hit
  float restoreDelay;   // seconds after a fall; 0: it stays down
};

// Gives a gun module its triggerable (on trigger 0), weapon and one launcher per muzzle.
game::zeltra::GunWeapon& armGun(engine::Scene& scene, engine::SceneObject& module, const GunRow& row);

// A hull pool on `o`, whose receiver takes the hits on `o`'s colliders.
game::zeltra::Damageable& hullPool(engine::Scene& scene, engine::SceneObject& o, const PoolRow& row);

// A bubble of `radius` round `ship`: a trigger the shots stop at (a receiver's), drawn faintly in
// `bubbleColour`, with its impact spots.
game::zeltra::Damageable& shieldBubble(engine::Scene& scene, engine::SceneObject& ship, float radius,
                                       const PoolRow& row, const char* materialPath,
                                       engine::Vec4 bubbleColour);

// The player's fighter's shield and hull as the flight test flies it: both mend themselves.
struct FighterPools {
  PoolRow shield{60.0f, 10.0f, 2.5f, 5.0f};
  PoolRow hull{150.0f, 5.0f, 4.0f, 3.0f};
};

// Gives the fighter's two gun modules their triggerables, weapons and launchers (both on trigger 0), and
// the fighter a hull, a shield bubble (both of `pools`) and the screen flash (on `hud`) that shows when it
// is hit.
void armFighter(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& hud,
                const FighterPools& pools = {});

// A shielded sentry at `at` whose turret fires bursts at `target` while it is within range with a pilot
// aboard. Destroyed, it blows apart and is back a few seconds later.
engine::SceneObject& sentry(engine::Scene& scene, engine::Vec3 at, engine::SceneObject& target);

// The fighter's shield and hull, and the sentry's, as lines of the HUD.
void combatReadout(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& ship,
                   engine::SceneObject& sentry);

}  // namespace scenes::space
