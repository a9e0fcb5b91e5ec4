/*
 * Builds fighter and sentry combat from rows of numbers: arm() turns a gun row into a trigger, a
 * weapon and launchers sharing one shot template, and pool() turns a pool row into a damageable
 * with its receiver and, where needed, a recharger. Small components then run the result each
 * frame: shield look, gunner, wreck and readout. When the sentry's hull pool falls, its vehicle is
 * destroyed, which starts the wreck; until the vehicle is restored, that same destroyed state
 * silences the gunner and changes the readout. combatReadout() finds the pools by child name, so
 * armFighter() and sentry() have to run before it.
 */
#include "scenes/space/space_combat_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/ui/image.h"
#include "game/core/scene_contract.h"
#include "game/shared/shader_names.h"
#include "game/space/framework/cameras/floating_origin.h"
#include "game/space/framework/damage/damage_receiver.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/energy_shield_controller.h"
#include "game/space/framework/damage/health.h"
#include "game/space/framework/damage/health_recharger.h"
#include "game/space/framework/damage/hit_effect_image_controller.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/projectile.h"
#include "game/space/framework/weapons/projectile_weapon_unit.h"
#include "game/space/framework/weapons/triggerables_manager.h"
#include "game/space/framework/world/object_trigger.h"
#include "game/space/framework/world/tamrik_text.h"
#include "game/space/level/bullet_contact.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Mode = zeltra::Triggerable::TriggerMode;

constexpr const char* kShieldKind = "Space/HealthTypes/Shield";
constexpr const char* kHullKind = "Space/HealthTypes/Hull";
constexpr const char* kLaserKind = "Space/HealthModifierTypes/Laser";
constexpr const char* kKineticKind = "Space/HealthModifierTypes/Kinetic";
// Each gun row needs a template path of its own: shotTemplate() looks a shot up by this path and
// hands back the one it finds, without comparing speed, damage or colour.
constexpr const char* kPulseShotTemplate = "SpaceFlightTest/PulseShot";
constexpr const char* kRailShotTemplate = "SpaceFlightTest/RailShot";
constexpr const char* kSentryShotTemplate = "SpaceFlightTest/SentryShot";
constexpr int kFireTrigger = 0;  // the first trigger input: every gun here

// Speed times lifetime gives the reach: 300 m/s for 1.1 s is about 330 m. Both muzzles fire
// together, so a firing that lands both rounds carries 24 damage.
const GunRow kPulseCannon{.module = "Pulse Cannon",
                          .shotTemplate = kPulseShotTemplate,
                          .colour = {1.0f, 0.3f, 0.25f, 1.0f},
                          .shotSize = {0.3f, 0.3f, 0.9f},
                          .speed = 300.0f,  // quick enough to meet a fighter that turns while it flies
                          .lifetime = 1.1f,
                          .damage = 12.0f,
                          .mode = Mode::Automatic,
                          .interval = 0.15f,
                          .firing = zeltra::MultiWeaponFiringMode::Simultaneous,
                          .muzzles = {{-0.8f, 0.0f, 0.5f}, {0.8f, 0.0f, 0.5f}},
                          .costPerShot = 4.0f,
                          .bullets = true};
// Mode::Single does more than set the trigger: shotTemplate() also reads it to make the round
// kinetic instead of laser. Changing the mode therefore changes the damage type. Reach is 420 m/s
// for 1 s, or 420 m.
const GunRow kRailCannon{.module = "Rail Cannon",
                         .shotTemplate = kRailShotTemplate,
                         .colour = {0.4f, 0.8f, 1.0f, 1.0f},
                         .shotSize = {0.15f, 0.15f, 2.0f},
                         .speed = 420.0f,
                         .lifetime = 1.0f,
                         .damage = 60.0f,
                         .mode = Mode::Single,
                         .interval = 0.4f,
                         .firing = zeltra::MultiWeaponFiringMode::Sequential,
                         .muzzles = {{0.0f, 0.0f, 1.0f}},
                         .costPerShot = 1.0f,
                         .bullets = true};
// A cost of zero makes arm() skip the resource handler, so this gun needs no charge store. Its
// reach of 160 m/s for 2 s, 320 m, is well beyond the 150 m at which the sentry opens fire, which
// leaves room for a fighter that is flying away.
const GunRow kSentryGun{.module = "Sentry Gun",
                        .shotTemplate = kSentryShotTemplate,
                        .colour = {0.7f, 1.0f, 0.3f, 1.0f},
                        .shotSize = {0.35f, 0.35f, 0.8f},
                        .speed = 160.0f,
                        .lifetime = 2.0f,
                        .damage = 6.0f,
                        .mode = Mode::Burst,
                        .interval = 0.15f,
                        .firing = zeltra::MultiWeaponFiringMode::Simultaneous,
                        .muzzles = {{0.0f, 0.0f, 1.2f}},
                        .costPerShot = 0.0f};
// Kept outside the gun row because sentry() sets it on the triggerable after arm() has built it.
constexpr float kSentryBurstPause = 1.6f;

// At 20 points a second, an emptied but unbroken shield of 240 needs 12 seconds to refill, after
// the pause that follows damage. With no restore delay, a broken one does not come back by
// recharging; it returns with the sentry's body.
constexpr PoolRow kSentryShield{240.0f, 20.0f, 3.0f, 0.0f};
// With neither a recharge rate nor a restore delay, pool() adds no recharger, so hull damage lasts
// until the sentry falls and returns.
constexpr PoolRow kSentryHull{200.0f, 0.0f, 0.0f, 0.0f};
// A bump at 10 m/s takes 20 points from the hull.
constexpr float kFighterCollisionDamage = 2.0f;  // per m/s of impact, per contact

constexpr float kFighterShieldRadius = 2.3f;
constexpr float kSentryShieldRadius = 6.0f;
constexpr Vec3 kSentryHullSize{4.4f, 5.2f, 4.4f};
constexpr float kSentryRange = 150.0f;  // it fires at a fighter nearer than this
// Counted from the fall itself, so it includes the blast and must not be shorter than
// kBlastSeconds: fall() waits the difference, 6.8 s.
constexpr float kSentryRespawn = 8.0f;  // seconds after its fall
constexpr float kBlastSeconds = 1.2f;
// The blast starts 1 m across, so after 1.2 s it has grown to about 17.8 m.
constexpr float kBlastGrowth = 14.0f;  // metres of diameter a second

// The chase view looks through the fighter's own bubble: only its impact spots show.
constexpr Vec4 kSentryBubble{0.35f, 0.65f, 1.0f, 0.16f};
constexpr Vec4 kFighterBubble{0.35f, 0.65f, 1.0f, 0.0f};
constexpr Vec4 kShieldKindColour{0.3f, 0.7f, 1.0f, 0.55f};
constexpr Vec4 kHullKindColour{1.0f, 0.35f, 0.2f, 0.6f};
constexpr Vec4 kSpotColour{0.12f, 0.15f, 0.22f, 1.0f};  // dark: the glow gives a spot its colour
// Gives spots of about 0.53 m on the fighter's 2.3 m bubble and 1.38 m on the sentry's 6 m one.
constexpr float kSpotPerRadius = 0.23f;                 // a spot's size for each metre of its bubble's radius
constexpr float kSpotVisible = 0.05f;                   // fainter spots are not drawn
// The rim glow is this base plus twice the rim opacity, capped at 1. An opacity of 0.2 gives 0.5,
// and from 0.45 upward the glow is full.
constexpr float kRimGlowBase = 0.1f;
constexpr float kRimGlowPerOpacity = 2.0f;
constexpr float kFlashDamageScale = 30.0f;  // a hit of this much flashes at full strength
constexpr float kFlashSeconds = 0.6f;

// Stands in for the shield shader: a marker at every lit impact spot, glowing in the spot's colour, and
// the bubble's rim glow, both read back from the renderer's shield properties. A fallen shield shows no
// bubble.
class ShieldLook : public engine::ComponentOf<ShieldLook> {
 public:
  engine::Handle<engine::Renderer> bubble;
  // May be left empty: a bubble without a pool counts as standing.
  engine::Handle<zeltra::Damageable> pool;
  // The order matters: entry i shows impact slot i of the shield properties.
  std::vector<engine::Handle<engine::Renderer>> spots;

  // Works in the late step so that it shows what has been written to the bubble's property block
  // earlier in the frame. The same block is read for the rim and the spots and also takes the
  // resulting glow.
  void onLateFrame() override {
    engine::Renderer* r = bubble.get();
    if (r == nullptr) return;
    const bool up = !pool || !pool->Destroyed();
    r->setEnabled(up);
    const engine::ShaderProperties& shown = r->propertyBlock();
    // A block that has no rim values yet falls back to white at zero opacity, which leaves the
    // faint base glow of 0.1.
    const Vec4 rim = shown.colour(slotNames_.rimColour, zeltra::kRimColorProperty).value_or(Vec4(1.0f));
    const float opacity = shown.getFloat(slotNames_.rimOpacity, zeltra::kRimOpacityProperty).value_or(0.0f);
    setGlow(*r, bubbleGlow_,
            Vec3(normalised(rim)) * std::min(1.0f, kRimGlowBase + kRimGlowPerOpacity * opacity));
    // One remembered slot per spot, matched by index. After the first frame the size is unchanged
    // and this does nothing, so the remembered slots are kept.
    spotGlows_.resize(spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
      engine::Renderer* spot = spots[i].get();
      if (spot == nullptr) continue;
      // Used as a local position, since the spots are children of the bubble and so follow it as
      // it moves and turns. A slot without values gives zero strength, which hides its spot.
      const Vec4 at = slotNames_.position(shown, i).value_or(Vec4(0.0f));
      const Vec4 colour = slotNames_.colour(shown, i).value_or(Vec4(0.0f));
      // The length takes in all four components, alpha included. It decides both whether the spot
      // is drawn and its scale: 0.3 gives a spot at 30 percent of its size, while anything above 1
      // is held at full size.
      const float strength = glm::length(colour);
      spot->setEnabled(up && strength > kSpotVisible);
      // A fading spot shrinks in its full colour rather than darkening. An idle spot stays where it
      // is: written again, it would count as moved.
      engine::SceneObject& o = spot->object();
      if (o.localPosition() != Vec3(at)) o.setLocalPosition(Vec3(at));
      if (const Vec3 scale(std::min(1.0f, strength)); o.localScale() != scale) o.setLocalScale(scale);
      setGlow(*spot, spotGlows_[i], Vec3(normalised(colour)));
    }
  }

 private:
  // Shield colours run far above 1; the screen shows their hue.
  static Vec4 normalised(Vec4 c) {
    // Dividing by the strongest channel keeps the hue: (4, 2, 1) becomes (1, 0.5, 0.25). Black has
    // no hue and would divide by zero, so it gives zero instead. Alpha is scaled as well, but the
    // callers drop it.
    const float top = std::max({c.r, c.g, c.b});
    return top > 0.0f ? c / top : Vec4(0.0f);
  }
  // Writes to the renderer's own property block rather than to its material, so spots built from
  // the same material path can each glow in a different colour.
  static void setGlow(engine::Renderer& r, engine::ShaderProperties::Slot<Vec4>& slot, Vec3 glow) {
    r.editPropertyBlock().setColour(slot, game::kEmissionColorProperty, Vec4(glow, 1.0f));
  }

  zeltra::ShieldSlotNames slotNames_;
  // Where the glow lies in the bubble's block and in each spot's.
  engine::ShaderProperties::Slot<Vec4> bubbleGlow_;
  std::vector<engine::ShaderProperties::Slot<Vec4>> spotGlows_;
};

// Stands in for a ship's combat behaviour: while the fighter is in range with a pilot aboard, it leads
// the fighter with its gun and holds its first trigger.
class SentryGunner : public engine::ComponentOf<SentryGunner> {
 public:
  engine::Handle<zeltra::Vehicle> self;
  engine::Handle<zeltra::Vehicle> target;
  engine::Handle<zeltra::ObjectTrigger> range;
  engine::Handle<zeltra::TriggerablesManager> triggers;
  engine::Handle<zeltra::GunWeapon> gun;

  // Decides afresh each frame whether to fight. Losing any condition, such as the pilot leaving,
  // the fighter going out of range or the sentry being destroyed, releases the trigger once and
  // leaves the gun where it last pointed.
  void onFrame() override {
    const zeltra::Vehicle* prey = target.get();
    const bool engage = self && !self->Destroyed() && range && range->Tripped() && prey != nullptr &&
                        !prey->Occupants().empty() && gun;
    if (!engage) {
      if (triggers && triggers->IsTriggering(kFireTrigger)) triggers->StopTriggeringAtIndex(kFireTrigger);
      return;
    }
    const engine::Rigidbody* body = prey->CachedBody().get();
    // A target without a rigidbody is led as if it stood still.
    const Vec3 velocity = body != nullptr ? body->velocity() : Vec3(0.0f);
    // Aimed before the trigger is pulled, and again on each engaged frame, so the gun keeps
    // following the fighter between the rounds of a burst.
    gun->Aim(gun->GetLeadTargetPosition(prey->object().position(), velocity));
    // A start while the last burst still runs is not taken, so it is asked again until it is.
    const zeltra::Triggerable* t = gun->Triggerable().get();
    if (triggers && t != nullptr && !t->triggering) triggers->StartTriggeringAtIndex(kFireTrigger);
  }
};

// Stands in for the wreck and the respawn: the sentry's body gives way to a growing, fading blast, and
// comes back (pools full again, as a pool switched on is) a few seconds later.
class SentryWreck : public engine::ComponentOf<SentryWreck> {
 public:
  // Has to be set before onCreate() runs, because that is the one place where the destruction
  // event is subscribed to. With an empty handle there the sentry would fall without a blast or a
  // return.
  engine::Handle<zeltra::Vehicle> vehicle;
  engine::Handle<engine::SceneObject> body;
  engine::Handle<engine::SceneObject> blast;

  void onCreate() override {
    if (zeltra::Vehicle* v = vehicle.get()) v->onDestroyed.subscribe(*this, [this] { startRoutine(fall()); });
  }

 private:
  // Runs across many frames, so it fetches each handle again after a wait instead of keeping
  // pointers: the objects may be gone by then. It belongs to the sentry's root, not to the body it
  // switches off.
  engine::Routine fall() {
    if (engine::SceneObject* b = body.get()) b->setActive(false);
    const float start = time().now();
    if (engine::SceneObject* bang = blast.get()) bang->setActive(true);
    // The first pass runs before any wait, so a later blast starts at scale 1 and full opacity
    // instead of showing the size and fade the previous one ended with.
    while (time().now() - start < kBlastSeconds) {
      const float age = time().now() - start;
      if (engine::SceneObject* bang = blast.get()) {
        bang->setLocalScale(Vec3(1.0f + kBlastGrowth * age));
        // The blast has a material of its own, so fading the material fades only the blast.
        if (auto* look = bang->getComponent<engine::Renderer>(); look != nullptr && look->material()) {
          Vec4 colour = look->material()->baseColour();
          colour.a = 1.0f - age / kBlastSeconds;
          look->material()->setBaseColour(colour);
        }
      }
      co_await engine::nextFrame();
    }
    if (engine::SceneObject* bang = blast.get()) bang->setActive(false);
    // The vehicle remains destroyed during this wait, which keeps the gunner quiet and the readout
    // on its destroyed message.
    co_await engine::waitSeconds(kSentryRespawn - kBlastSeconds);
    // The body comes back before the vehicle is restored, so the gunner and the readout see a
    // living sentry again once its hull, shield and gun are switched on.
    if (engine::SceneObject* b = body.get()) b->setActive(true);
    if (zeltra::Vehicle* v = vehicle.get()) v->Restore();
  }
};

// Stands in for the combat HUD: the fighter's pools while it is flown, and the sentry's.
class CombatReadout : public engine::ComponentOf<CombatReadout> {
 public:
  engine::Handle<zeltra::Vehicle> ship;
  engine::Handle<zeltra::Damageable> shipShield;
  engine::Handle<zeltra::Damageable> shipHull;
  engine::Handle<zeltra::Vehicle> sentry;
  engine::Handle<zeltra::Damageable> sentryShield;
  engine::Handle<zeltra::Damageable> sentryHull;
  engine::Handle<zeltra::TamrikText> shipText;
  engine::Handle<zeltra::TamrikText> sentryText;

  void onFrame() override {
    const bool flown = ship && !ship->Occupants().empty();
    // Empties the line instead of hiding it when nobody is aboard, so the text object stays active
    // for the next flight.
    if (shipText) shipText->setText(flown ? pools(shipShield.get(), shipHull.get()) : std::string());
    if (!sentryText) return;
    if (sentry && sentry->Destroyed()) {
      sentryText->setText("SENTRY DESTROYED");
    } else {
      sentryText->setText("SENTRY   " + pools(sentryShield.get(), sentryHull.get()));
    }
  }

 private:
  static std::string pools(const zeltra::Damageable* shield, const zeltra::Damageable* hull) {
    const auto amount = [](const zeltra::Damageable* d) {
      // Rounded up so that a pool with 0.2 points left reads 1, not 0, while it still holds. A
      // missing pool reads 0.
      return d == nullptr ? 0 : static_cast<int>(std::ceil(d->CurrentHealth()));
    };
    return fmt::format("SHIELD {}   HULL {}", amount(shield), amount(hull));
  }
};

// Sets the name and colour on each call, not just the first. Callers that use the same path should
// therefore pass the same name and colour, as the shield and hull callers here do.
engine::Handle<zeltra::HealthType> healthKind(engine::Resources& resources, const char* path,
                                              const char* name, Vec4 colour) {
  auto kind = asset<zeltra::HealthType>(resources, path);
  kind->name = name;
  kind->color = kit::toColor(colour);
  return kind;
}

// The shot of a gun row, as an object template: a glowing body on the shot layer.
engine::Handle<zeltra::Projectile> shotTemplate(engine::Scene& scene, const GunRow& gun) {
  engine::Resources& resources = scene.engine().resources();
  // Later launchers, guns and scenes reuse the template already stored under this path, so a row's
  // values count only when its template is first made.
  if (auto known = resources.loadTemplate(gun.shotTemplate)) {
    return engine::Handle<zeltra::Projectile>(known->getComponent<zeltra::Projectile>());
  }
  engine::SceneObject& shot = resources.addTemplate(gun.shotTemplate, std::string(gun.module) + " Shot");
  shot.setLayer(kShotLayer);
  // The shot's material is made against the template scene, not the scene being built, because the
  // template is reused beyond this one call.
  engine::Scene& kept = resources.templateScene();
  shot.addComponent<engine::Renderer>(engine::PlaceholderShape{engine::ShapeKind::Box, gun.shotSize},
                                      glowing(kept, std::string(gun.shotTemplate), gun.colour));
  auto& body = shot.addComponent<engine::Rigidbody>();
  // Without gravity a round is not pulled off its line, which suits aiming that reckons with a
  // constant speed.
  body.setUseGravity(false);
  body.setMass(0.05f);
  // Shots in flight move with the floating origin's shifts like everything else.
  shot.addComponent<zeltra::FloatingOriginObject>();
  auto& projectile = shot.addComponent<zeltra::BodyProjectile>();
  projectile.speed = gun.speed;
  projectile.lifetime = gun.lifetime;
  projectile.healthModifier.defaultDamageValue = gun.damage;
  // Single-shot guns deal kinetic damage, the same type armFighter() gives to collisions;
  // automatic and burst guns deal laser damage.
  projectile.healthModifier.healthModifierType =
      asset<zeltra::HealthModifierType>(resources, gun.mode == Mode::Single ? kKineticKind : kLaserKind);
  if (gun.bullets) {
    shot.setTag(std::string(game::tags::kBullet));
    shot.addComponent<game::BulletContact>();
  }
  return engine::Handle<zeltra::Projectile>(&projectile);
}

// The triggerable, gun and launchers of one module.
zeltra::GunWeapon& arm(engine::Scene& scene, engine::SceneObject& module, const GunRow& row) {
  auto& trigger = module.addComponent<zeltra::Triggerable>();
  trigger.triggerMode = row.mode;
  trigger.actionInterval = row.interval;
  trigger.defaultTriggerIndex = kFireTrigger;
  auto& weapon = module.addComponent<zeltra::GunWeapon>();
  weapon.triggerable = engine::Handle<zeltra::Triggerable>(&trigger);
  weapon.multiWeaponFiringMode = row.firing;
  const engine::Handle<zeltra::Projectile> shot = shotTemplate(scene, row);
  // Each muzzle of the row becomes a barrel with a launcher of its own, so the pulse cannon gets
  // two and the other guns one. All of them launch the same template.
  for (std::size_t i = 0; i < row.muzzles.size(); ++i) {
    engine::SceneObject& barrel =
        kit::group(scene, fmt::format("{} Barrel {}", row.module, i), &module, row.muzzles[i]);
    auto& unit = barrel.addComponent<zeltra::ProjectileWeaponUnit>();
    unit.spawnPoint = kit::group(scene, "Muzzle", &barrel).handle();
    unit.projectileTemplate = shot;
    // A round leaves at the gun's own speed, whatever the ship's: the lead that aims it (the aim assist's,
    // an enemy's attack) reckons with that speed alone.
    unit.addLauncherVelocityToProjectile = false;
    weapon.weaponUnits.emplace_back(&unit);
  }
  if (auto* store = module.getComponent<zeltra::ResourceContainerBase>();
      store != nullptr && row.costPerShot > 0.0f) {
    zeltra::ResourceHandler cost;
    cost.resourceContainer = engine::Handle<zeltra::ResourceContainerBase>(store);
    // Negative because the handler adds a change to the store: a pulse cannon's cost of 4 becomes
    // -4.
    cost.unitResourceChange = -row.costPerShot;
    // A trigger held on a gun short of its charge fires again as soon as the charge allows, rather than
    // burning what came back and keeping the gun dry for as long as it is held.
    cost.setEmptyWhenInsufficient = false;
    weapon.resourceHandlers.push_back(cost);
  }
  return weapon;
}

// Puts the damageable and its receiver on the same object, which is why armFighter() can fetch the
// hull's receiver from the ship. Adds no collider; the caller has to provide one.
zeltra::Damageable& pool(engine::SceneObject& o, engine::Handle<zeltra::HealthType> kind,
                         const PoolRow& row) {
  auto& d = o.addComponent<zeltra::Damageable>();
  d.healthType = std::move(kind);
  // All three are set together so that the pool starts full.
  d.healthCapacity = d.startingHealth = d.currentHealth = row.capacity;
  o.addComponent<zeltra::DamageReceiver>().damageable = engine::Handle<zeltra::Damageable>(&d);
  // Either value alone is reason enough for a recharger: a pool may refill over time, return after
  // being destroyed, or both.
  if (row.rechargeRate > 0.0f || row.restoreDelay > 0.0f) {
    auto& recharger = o.addComponent<zeltra::HealthRecharger>();
    recharger.damageable = engine::Handle<zeltra::Damageable>(&d);
    recharger.healthRechargeRate = row.rechargeRate;
    recharger.damageRechargePause = row.rechargePause;
    // A delay of zero means no return at all, not an immediate one.
    recharger.restoreAfterDestroyed = row.restoreDelay > 0.0f;
    recharger.restoreDelay = row.restoreDelay;
  }
  return d;
}

}  // namespace

// Makes a child of the ship that carries the shield pool, apart from any hull pool on the ship
// itself. Its name, Shield, is what combatReadout() searches for, so the two must change together.
zeltra::Damageable& shieldBubble(engine::Scene& scene, engine::SceneObject& ship, float radius,
                                 const PoolRow& row, const char* materialPath, Vec4 bubbleColour) {
  engine::SceneObject& o = kit::shape(scene, "Shield", &ship, Vec3(0.0f), engine::ShapeKind::Sphere,
                                      Vec3(2.0f * radius), materialPath, bubbleColour);
  // A trigger volume, so other bodies pass through the bubble instead of bumping into it. The
  // sphere's size is a diameter, hence twice the radius above, while the collider takes the
  // radius.
  o.addComponent<engine::SphereCollider>(radius).setTrigger(true);
  zeltra::Damageable& d =
      pool(o, healthKind(scene.engine().resources(), kShieldKind, "Shield", kShieldKindColour), row);
  auto& shield = o.addComponent<zeltra::TamrikEnergyShieldController>();
  shield.energyShieldMeshRenderer = engine::Handle<engine::Renderer>(o.getComponent<engine::Renderer>());
  shield.damageable = engine::Handle<zeltra::Damageable>(&d);
  shield.healthBasedColor = zeltra::TamrikEnergyShieldController::DefaultHealthBasedColor();
  shield.detectCollisions = false;
  auto& look = o.addComponent<ShieldLook>();
  look.bubble = shield.energyShieldMeshRenderer;
  look.pool = engine::Handle<zeltra::Damageable>(&d);
  // One marker for each impact slot of the shield material, made in slot order because ShieldLook
  // pairs them by index. They start undrawn, and ShieldLook shows them when their slot lights up.
  for (int i = 0; i < zeltra::kShieldMaterialSlots; ++i) {
    engine::SceneObject& spot =
        glowShape(scene, fmt::format("ShieldSpot{}", i), &o, Vec3(0.0f), engine::ShapeKind::Sphere,
                  Vec3(kSpotPerRadius * radius), "SpaceFlightTest/ShieldSpot", kSpotColour);
    spot.getComponent<engine::Renderer>()->setEnabled(false);
    look.spots.emplace_back(spot.getComponent<engine::Renderer>());
  }
  return d;
}

namespace {

// Switches off contacts between the shot layer and each layer, its own included, so rounds neither
// push ships nor knock each other aside. The table belongs to the physics world; repeating the
// call changes nothing, so each public arming function can make it for itself.
void keepShotsApart(engine::Scene& scene) {
  engine::PhysicsWorld* physics = scene.engine().system<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  for (int layer = 0; layer < engine::kLayerCount; ++layer)
    physics->layers().setCollides(kShotLayer, layer, false);
}

}  // namespace

// For arming a single module on its own. armFighter() and sentry() set the layers once and then
// call arm() directly.
zeltra::GunWeapon& armGun(engine::Scene& scene, engine::SceneObject& module, const GunRow& row) {
  keepShotsApart(scene);
  return arm(scene, module, row);
}

zeltra::Damageable& hullPool(engine::Scene& scene, engine::SceneObject& o, const PoolRow& row) {
  return pool(o, healthKind(scene.engine().resources(), kHullKind, "Hull", kHullKindColour), row);
}

// The ship must already have a GunMount child holding modules named after the pulse and rail
// cannon rows, with their charge stores in place if shots are to cost anything.
void armFighter(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& hud,
                const FighterPools& pools) {
  keepShotsApart(scene);
  engine::Resources& resources = scene.engine().resources();

  ship.addComponent<zeltra::TriggerablesManager>();
  ship.addComponent<zeltra::Health>();
  engine::SceneObject& guns = *ship.findChild("GunMount");
  for (const GunRow* row : {&kPulseCannon, &kRailCannon}) arm(scene, *guns.findChild(row->module), *row);

  // The hull is the ship's own collider; bumping into rocks and the dock costs it too.
  zeltra::Damageable& hull = hullPool(scene, ship, pools.hull);
  hull.collisionRelativeVelocityToDamageFactor = kFighterCollisionDamage;
  hull.collisionHealthModifierType = asset<zeltra::HealthModifierType>(resources, kKineticKind);
  // The receiver fetched here is the one hullPool() has just added to the ship, so this has to
  // follow that call. The shield's receiver sits on the child and is not affected.
  ship.getComponent<zeltra::DamageReceiver>()->disableCollidersOnDamageableDestroyed = false;  // stays solid
  shieldBubble(scene, ship, kFighterShieldRadius, pools.shield, "SpaceFlightTest/FighterShield",
               kFighterBubble);

  // Starts fully transparent, so nothing shows until the hit effect drives it. Far larger than the
  // view needs to be covered, so that its edges stay out of sight.
  engine::SceneObject& flash = kit::panel(scene, "HitFlash", hud, Vec2(0.0f), {4000.0f, 1000.0f}, Vec4(0.0f));
  auto& effect = ship.addComponent<zeltra::HitEffectImageController>();
  effect.hitEffectImage = engine::Handle<engine::Image>(flash.getComponent<engine::Image>());
  effect.maxEffectDamageValue = kFlashDamageScale;
  effect.damageEffectCurve = game::Curve{{{0.0f, 0.4f}, {1.0f, 1.0f}}};
  effect.animationTime = kFlashSeconds;
}

// Builds two levels: the root keeps what must outlive a fall (vehicle, gunner, wreck, range
// watch), and the body holds what vanishes with it (hull, lights, shield, turret). The target has
// to stand somewhere other than the given point, as the direction between them sets the facing.
engine::SceneObject& sentry(engine::Scene& scene, Vec3 at, engine::SceneObject& target) {
  keepShotsApart(scene);
  engine::SceneObject& root = kit::group(scene, "Sentry", nullptr, at);
  root.setRotation(engine::lookRotation(target.position() - at));
  auto& vehicle = root.addComponent<zeltra::Vehicle>();
  vehicle.label = "Sentry";
  auto& triggers = root.addComponent<zeltra::TriggerablesManager>();

  engine::SceneObject& body = kit::group(scene, "SentryBody", &root);
  engine::SceneObject& hull =
      kit::shape(scene, "SentryHull", &body, Vec3(0.0f), engine::ShapeKind::Box, kSentryHullSize,
                 "SpaceFlightTest/SentryHull", {0.55f, 0.5f, 0.5f, 1.0f});
  hull.addComponent<engine::BoxCollider>(kSentryHullSize);
  // Only the hull's fall destroys the vehicle; losing the shield does not. The vehicle's own
  // destruction event then starts SentryWreck.
  hullPool(scene, hull, kSentryHull)
      .onDestroyed.subscribe(vehicle, [v = engine::Handle<zeltra::Vehicle>(&vehicle)] { v->Destroy(); });
  for (const float side : {-1.0f, 1.0f}) {
    // The lights sit 2.4 m out to each side, and being 0.3 m wide they begin at 2.25 m, just clear
    // of the hull's face at 2.2 m.
    glowShape(scene, side < 0.0f ? "SentryLightLeft" : "SentryLightRight", &body,
              {side * (kSentryHullSize.x * 0.5f + 0.2f), 0.0f, 0.0f}, engine::ShapeKind::Box,
              {0.3f, 0.8f, 2.4f}, "SpaceFlightTest/SentryLight", {1.0f, 0.25f, 0.2f, 1.0f});
  }
  shieldBubble(scene, body, kSentryShieldRadius, kSentryShield, "SpaceFlightTest/SentryShield",
               kSentryBubble);

  // Half the hull's height plus 0.4 puts the mount at 3 m. The turret is 0.8 m high, so its
  // underside rests exactly on the hull's top at 2.6 m.
  engine::SceneObject& mount =
      kit::group(scene, "TurretMount", &body, {0.0f, kSentryHullSize.y * 0.5f + 0.4f, 0.0f});
  mount.addComponent<zeltra::ModuleMount>();
  engine::SceneObject& turret =
      kit::shape(scene, kSentryGun.module, &mount, Vec3(0.0f), engine::ShapeKind::Box, {1.4f, 0.8f, 1.4f},
                 "SpaceFlightTest/Turret", {0.35f, 0.35f, 0.4f, 1.0f});
  kit::shape(scene, "TurretBarrel", &turret, {0.0f, 0.0f, 0.9f}, engine::ShapeKind::Cylinder,
             {0.3f, 0.3f, 1.2f}, "SpaceFlightTest/Turret", {0.35f, 0.35f, 0.4f, 1.0f})
      .setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& module = turret.addComponent<zeltra::Module>();
  module.label = kSentryGun.module;
  module.m_ID = "sentry-gun";
  zeltra::GunWeapon& gun = arm(scene, turret, kSentryGun);
  // arm() has just added this triggerable, so the burst settings must come after it. Repeating
  // lets one held trigger go on firing burst after burst, with the pause between them.
  auto& burst = *turret.getComponent<zeltra::Triggerable>();
  burst.repeatBurst = true;
  burst.burstInterval = kSentryBurstPause;

  // A child of the root, not of the body, so it can show while the body is switched off.
  engine::SceneObject& blast = glowShape(scene, "SentryBlast", &root, Vec3(0.0f), engine::ShapeKind::Sphere,
                                         Vec3(1.0f), "SpaceFlightTest/Blast", {1.0f, 0.6f, 0.2f, 1.0f});
  blast.setActive(false);
  auto& wreck = root.addComponent<SentryWreck>();
  wreck.vehicle = engine::Handle<zeltra::Vehicle>(&vehicle);
  wreck.body = body.handle();
  wreck.blast = blast.handle();

  auto& watch = root.addComponent<zeltra::ObjectTrigger>();
  watch.triggerObject = target.handle();
  watch.distanceTrigger = true;
  watch.triggerDistance = kSentryRange;
  auto& gunner = root.addComponent<SentryGunner>();
  gunner.self = engine::Handle<zeltra::Vehicle>(&vehicle);
  // Taken from the target object itself: if that has no vehicle the handle is empty and the gunner
  // does not engage.
  gunner.target = engine::Handle<zeltra::Vehicle>(target.getComponent<zeltra::Vehicle>());
  gunner.range = engine::Handle<zeltra::ObjectTrigger>(&watch);
  gunner.triggers = engine::Handle<zeltra::TriggerablesManager>(&triggers);
  gunner.gun = engine::Handle<zeltra::GunWeapon>(&gun);
  return root;
}

// Relies on the names given by shieldBubble() and sentry(), and on the fighter's hull pool lying
// on the ship object itself, so both ships must be fully armed first.
void combatReadout(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& ship,
                   engine::SceneObject& sentryRoot) {
  auto& readout = hud.addComponent<CombatReadout>();
  readout.ship = engine::Handle<zeltra::Vehicle>(ship.getComponent<zeltra::Vehicle>());
  readout.shipHull = engine::Handle<zeltra::Damageable>(ship.getComponent<zeltra::Damageable>());
  readout.shipShield =
      engine::Handle<zeltra::Damageable>(ship.findChild("Shield")->getComponent<zeltra::Damageable>());
  engine::SceneObject& body = *sentryRoot.findChild("SentryBody");
  readout.sentry = engine::Handle<zeltra::Vehicle>(sentryRoot.getComponent<zeltra::Vehicle>());
  readout.sentryHull =
      engine::Handle<zeltra::Damageable>(body.findChild("SentryHull")->getComponent<zeltra::Damageable>());
  readout.sentryShield =
      engine::Handle<zeltra::Damageable>(body.findChild("Shield")->getComponent<zeltra::Damageable>());
  readout.shipText =
      engine::Handle<zeltra::TamrikText>(&readoutLine(scene, "ShipHealthReadout", hud, 324.0f));
  readout.sentryText = engine::Handle<zeltra::TamrikText>(
      &hudText(scene, "SentryReadout", hud, {560.0f, 362.0f}, {460.0f, 36.0f}, 24,
               engine::TextAlignment::MiddleRight, {1.0f, 0.55f, 0.45f, 1.0f}));
}

}  // namespace scenes::space
