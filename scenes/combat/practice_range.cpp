/*
 * Builds one playable scene in code and gives its builder to the scene registry. The ground comes
 * first, then the player, whose parts are passed on in a RangePlayer, then the launcher made for
 * him, the crate drops and the enemies. Objects are tied together by handles and by layers:
 * player, run walls and ladder have a layer each, and the masks of the runner, the guns and the
 * soldiers are made from the same constants. The launcher's bullet and the crate are templates in
 * the engine's resources, looked up by path before they are built.
 */
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/slider.h"
#include "game/core/scene_contract.h"
#include "game/enemies/ground/enemy_gun.h"
#include "game/enemies/ground/ennemis_script.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/player/controls/parkour_movement.h"
#include "game/player/weapons/custom_bullet.h"
#include "game/player/weapons/gun_settings.h"
#include "game/player/weapons/hitscan_gun.h"
#include "game/player/weapons/pick_up.h"
#include "game/player/weapons/projectile_gun.h"
#include "game/player/weapons/simple_spawner.h"
#include "game/shared/timed_self_destruct.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes {

namespace {

// These are layer numbers, not masks. setLayer takes them as they are, while the whatIs fields
// need engine::layerBit around them. They must differ from one another, or the runner could not
// tell a wall from the ladder.
constexpr int kRangeWallLayer = 8;
constexpr int kRangePlayerLayer = 9;
constexpr int kRangeLadderLayer = 10;
constexpr engine::Vec4 kStone{0.55f, 0.55f, 0.5f, 1.0f};
constexpr engine::Vec4 kSoldierRed{0.7f, 0.2f, 0.2f, 1.0f};
constexpr engine::Vec4 kGunGrey{0.25f, 0.25f, 0.3f, 1.0f};
constexpr engine::Vec4 kShotYellow{0.9f, 0.8f, 0.2f, 1.0f};
constexpr engine::Vec4 kCrateBrown{0.55f, 0.35f, 0.15f, 1.0f};
constexpr const char* kRangeBulletTemplate = "Range/CustomBullet";
constexpr const char* kRangeCrateTemplate = "Range/Crate";
// The drawn sphere takes the diameter, 0.1 * 2 = 0.2, and the collider takes the radius, so both
// follow this one value.
constexpr float kRangeBulletRadius = 0.1f;
constexpr engine::Vec3 kLauncherSize{0.2f, 0.2f, 0.6f};
constexpr engine::Vec3 kCrateSize{0.6f, 0.6f, 0.6f};
constexpr const char* kTurretRoundTemplate = "Range/TurretRound";
constexpr float kTurretRoundRadius = 0.12f;
constexpr float kTurretRoundMass = 0.05f;
constexpr float kTurretRoundLife = 12.0f;  // 48 units at the turret's 4 a second: the range's length
constexpr engine::Vec4 kTurretRoundRed{1.0f, 0.3f, 0.1f, 1.0f};
// The soldiers' movers and the floor's navigation settings share these two, so paths are made for
// a body of the size that walks them. The capsule drawn in soldier() has its size written out as 1
// by 2 by 1 and must be changed along with them.
constexpr float kSoldierRadius = 0.5f;
constexpr float kSoldierHeight = 2.0f;

// Makes a stone box at the scene's root, with one size for the drawn shape and the collider.
// Floor, walls, ladder and turret all come from here, so apart from the name the layer is what
// tells them apart for the masks.
engine::SceneObject& solid(engine::Scene& scene, std::string name, engine::Vec3 at, engine::Vec3 size,
                           int layer) {
  engine::SceneObject& o =
      kit::shape(scene, std::move(name), nullptr, at, engine::ShapeKind::Box, size, "Range/Stone", kStone);
  o.setLayer(layer);
  kit::boxCollider(o, size);
  return o;
}

// Makes one enemy: a capsule with a mover and a navigation agent, an AI that is handed both, and a
// gun that points back at the AI. The position is the capsule's centre, so a y of 1 stands a body
// 2 high on the floor's top at 0.
void soldier(engine::Scene& scene, std::string name, engine::Vec3 at) {
  engine::SceneObject& body = kit::shape(scene, std::move(name), nullptr, at, engine::ShapeKind::Capsule,
                                         {1.0f, 2.0f, 1.0f}, "Range/Soldier", kSoldierRed);
  body.setTag(std::string(game::kEnemyTag));
  body.addComponent<engine::CharacterMover>(kSoldierRadius, kSoldierHeight);
  auto& ai = body.addComponent<game::ShootingAi>();
  ai.agent = engine::Handle<engine::NavAgent>(&body.addComponent<engine::NavAgent>());
  // The mover is looked up here, so the line that adds it has to stay above this one.
  ai.cc = engine::Handle<engine::CharacterMover>(body.getComponent<engine::CharacterMover>());
  ai.health = 30;
  ai.gravityMultiplier = 10.0f;
  // The default layer alone counts as ground for a soldier. The floor and the turret are on it,
  // the run walls and the ladder are not.
  ai.whatIsGround = engine::layerBit(engine::kDefaultLayer);
  ai.whatIsPlayer = engine::layerBit(kRangePlayerLayer);
  ai.walkPointRange = 6.0f;
  // Between 8 and 15 units the player is within sight range but not within attack range. At the
  // start he is outside both: each soldier stands 8 across and 30 along from him, about 31 units
  // away.
  ai.sightRange = 15.0f;
  ai.attackRange = 8.0f;
  auto& gun = body.addComponent<game::EnemyGun>();
  gun.enemy = engine::Handle<game::ShootingAi>(&ai);
  // There is no separate muzzle on a soldier, so the body itself is given as the point of attack.
  gun.attackPos = body.handle();
  gun.timeBetweenShooting = 0.5f;
  gun.range = 30.0f;
  gun.magazineSize = 30;
  // Copied from the AI, so that both look for the player on the same layer. The AI's mask has to
  // be set before this line.
  gun.whatIsPlayer = ai.whatIsPlayer;
}

// Looks for the template first and builds it if there is none. It is kept by the engine's
// resources and not by the scene, so a second build of the range gets the first one's bullet, and
// its values are not set again.
engine::Handle<engine::SceneObject> rangeBullet(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.loadTemplate(kRangeBulletTemplate)) return existing;
  engine::SceneObject& shot = resources.addTemplate(kRangeBulletTemplate, "CustomBullet");
  shot.setTag(std::string(game::kBulletTag));
  shot.addComponent<engine::Renderer>(
      engine::PlaceholderShape{engine::ShapeKind::Sphere, engine::Vec3(kRangeBulletRadius * 2.0f)},
      kit::material(scene, "Range/Shot", kShotYellow));
  shot.addComponent<engine::Rigidbody>();
  shot.addComponent<engine::SphereCollider>(kRangeBulletRadius);
  auto& bullet = shot.addComponent<game::CustomBullet>();
  bullet.bounciness = 0.6f;
  bullet.useGravity = true;
  bullet.explosionRange = 3.0f;
  bullet.explosionForce = 800.0f;
  bullet.maxCollisions = 2;
  bullet.maxLifetime = 4.0f;
  return shot.handle();
}

// Found or built in the same way as rangeBullet. The collider and the drawn box share kCrateSize,
// so a shot bounces off where the crate is seen.
engine::Handle<engine::SceneObject> rangeCrate(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.loadTemplate(kRangeCrateTemplate)) return existing;
  engine::SceneObject& crate = resources.addTemplate(kRangeCrateTemplate, "Crate");
  crate.addComponent<engine::Renderer>(engine::PlaceholderShape{engine::ShapeKind::Box, kCrateSize},
                                       kit::material(scene, "Range/Crate", kCrateBrown));
  crate.addComponent<engine::Rigidbody>();
  kit::boxCollider(crate, kCrateSize);
  return crate.handle();
}

// A slider on the settings screen that hands its value to one setter of the gun.
void gunSlider(engine::Scene& scene, engine::SceneObject& screen, std::string name, engine::Vec2 at, float lo,
               float hi, float start, void (game::ProjectileGun::*setter)(float),
               engine::Handle<game::ProjectileGun> gun) {
  engine::SceneObject& bar = kit::panel(scene, std::move(name), screen, at, {300.0f, 24.0f});
  auto& slider = bar.addComponent<engine::Slider>();
  // The range goes in before the value, so that the value is placed within the slider's final
  // range.
  slider.setRange(lo, hi);
  // This places the knob without calling the gun's setter. The gun keeps the numbers rangeLauncher
  // gave it until the slider is moved.
  slider.setValueWithoutNotify(start);
  // The handler keeps a handle and asks it for the gun at each change, so a gun that is gone is
  // skipped. The setter is a member pointer, which lets this one function serve every slider on
  // the screen.
  slider.onValueChanged.add([gun, setter](float v) {
    if (game::ProjectileGun* g = gun.get()) (g->*setter)(v);
  });
}

// What the pieces after the player hang on him.
struct RangePlayer {
  // Plain references serve here because the struct only passes from one builder to the next while
  // the scene is built. What a component has to keep is turned into a handle first.
  engine::SceneObject& player;
  engine::SceneObject& cam;
  engine::Camera& camera;
  game::playerMovement& runner;
};

// The floor, the walls to run along and the ladder.
void rangeGround(engine::Scene& scene) {
  // One unit thick and centred at -0.5, so the top is at y = 0 and the other heights can be
  // counted from there.
  solid(scene, "Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, engine::kDefaultLayer);
  // The soldiers walk the whole floor.
  scene.createObject("RangeGround").addComponent<engine::NavigationArea>().settings =
      engine::NavBuildSettings::forWalkers(kSoldierRadius, kSoldierHeight);
  // The inner faces are at x = -3.75 and 3.75, which is 4 less half the thickness of 0.5. That
  // leaves a lane 7.5 wide, from z = 0 to z = 20, between walls 6 high.
  solid(scene, "RunWallLeft", {-4.0f, 3.0f, 10.0f}, {0.5f, 6.0f, 20.0f}, kRangeWallLayer);
  solid(scene, "RunWallRight", {4.0f, 3.0f, 10.0f}, {0.5f, 6.0f, 20.0f}, kRangeWallLayer);
  solid(scene, "Ladder", {0.0f, 4.0f, 24.0f}, {2.0f, 8.0f, 0.5f}, kRangeLadderLayer);
}

// The parkour runner with his camera, energy bar and ammo count, and the hitscan gun in his hand.
RangePlayer rangePlayer(engine::Scene& scene) {
  engine::SceneObject& player = scene.createObject("PlayerObj");
  player.setTag(std::string(game::tags::kPlayer));
  player.setLayer(kRangePlayerLayer);
  player.setPosition({0.0f, 1.0f, 0.0f});
  player.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
  // Collisions may push the body but not turn it; without this the capsule could tip over and take
  // the camera below it along.
  player.addComponent<engine::Rigidbody>().setConstraints(engine::Freeze::Rotation);
  engine::SceneObject& orientation = scene.createObject("Orientation", &player);
  // CamShake goes on this holder, while the runner is given the camera underneath as playerCam, so
  // the two components are handed different objects.
  engine::SceneObject& holder = scene.createObject("CameraHolder", &player);
  // The eye is 1.6 above the floor: the player's centre at 1.0 plus 0.6.
  holder.setLocalPosition({0.0f, 0.6f, 0.0f});
  engine::SceneObject& cam = scene.createObject("fps cam", &holder);
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<engine::Camera>();
  auto& shake = holder.addComponent<game::CamShake>();

  engine::SceneObject& ui = kit::canvas(scene, "RangeCanvas");
  engine::SceneObject& energy = kit::panel(scene, "EnergyBar", ui, {0.0f, -300.0f}, {300.0f, 20.0f});
  engine::SceneObject& ammo = kit::label(scene, "Ammo", ui, {500.0f, -300.0f}, {200.0f, 40.0f}, "");

  auto& runner = player.addComponent<game::playerMovement>();
  runner.playerCam = cam.handle();
  runner.orientation = orientation.handle();
  runner.energyBar = engine::Handle<engine::HealthBar>(&energy.addComponent<engine::HealthBar>());
  // The ladder is in this mask as well as in whatIsLadder, so it counts as ground too. The run
  // walls are in whatIsWall alone.
  runner.whatIsGround = engine::layerBit(engine::kDefaultLayer) | engine::layerBit(kRangeLadderLayer);
  runner.whatIsWall = engine::layerBit(kRangeWallLayer);
  runner.whatIsLadder = engine::layerBit(kRangeLadderLayer);
  runner.energy = 100.0f;
  runner.energyRegen = 10.0f;
  runner.wallrunForce = 3000.0f;
  runner.wallrunUpwardForce = 800.0f;
  runner.maxWallSpeed = 20.0f;
  runner.wallJumps = 1;
  runner.maxWallRunCameraTilt = 15.0f;
  runner.climbForce = 2000.0f;
  runner.maxClimbSpeed = 5.0f;
  runner.dashForce = 2000.0f;

  auto& gun = cam.addComponent<game::Gun>();
  gun.fpsCam = engine::Handle<engine::Camera>(&camera);
  gun.attackPoint = cam.handle();
  gun.camShake = engine::Handle<game::CamShake>(&shake);
  gun.damage = 10;
  gun.range = 100.0f;
  gun.magazineSize = 12;
  gun.bulletsPerTap = 3;
  gun.timeBetweenShooting = 0.4f;
  // Three bullets spaced like this take 2 * 0.0625 = 0.125 seconds from first to last, well within
  // the 0.4 between taps.
  gun.timeBetweenShots = 0.0625f;
  gun.reloadTime = 1.0f;
  gun.spread = 0.01f;
  // The camera sits inside the player's own capsule, so his layer is taken out of the mask, or a
  // shot could hit the shooter. The other default query layers stay in, which makes the mask wider
  // than enemies.
  gun.whatIsEnemy = engine::kDefaultQueryLayers & ~engine::layerBit(kRangePlayerLayer);
  gun.camShakeDuration = 0.1f;
  gun.camShakeMagnitude = 0.05f;
  gun.text = engine::Handle<engine::TextLabel>(ammo.getComponent<engine::TextLabel>());
  return {player, cam, camera, runner};
}

// A projectile gun on the floor ahead, to take with E, throw with Q and tune on the Tab screen.
void rangeLauncher(engine::Scene& scene, const RangePlayer& p) {
  engine::SceneObject& hand = scene.createObject("GunContainer", &p.cam);
  hand.setLocalPosition({0.3f, -0.25f, 0.6f});
  engine::SceneObject& launcher = kit::shape(scene, "Launcher", nullptr, {0.0f, 0.3f, 3.0f},
                                             engine::ShapeKind::Box, kLauncherSize, "Range/Gun", kGunGrey);
  kit::boxCollider(launcher, kLauncherSize);
  auto& launcherBody = launcher.addComponent<engine::Rigidbody>();
  engine::SceneObject& launcherMuzzle = scene.createObject("LauncherMuzzle", &launcher);
  // The box is 0.6 long, so its front face is at 0.3. A bullet of radius 0.1 centred at 0.4 just
  // meets that face and does not start inside the launcher's collider.
  launcherMuzzle.setLocalPosition({0.0f, 0.0f, 0.4f});
  auto& projectileGun = launcher.addComponent<game::ProjectileGun>();
  projectileGun.bullet = rangeBullet(scene);
  projectileGun.fpsCam = engine::Handle<engine::Camera>(&p.camera);
  projectileGun.attackPoint = launcherMuzzle.handle();
  // This is the player's body, not the launcher's own, which goes to the pick-up below.
  projectileGun.playerRb = engine::Handle<engine::Rigidbody>(p.player.getComponent<engine::Rigidbody>());
  projectileGun.shootForce = 30.0f;
  projectileGun.upwardForce = 2.0f;
  projectileGun.recoilForce = 2.0f;
  projectileGun.timeBetweenShooting = 0.5f;
  projectileGun.timeBetweenShots = 0.125f;
  projectileGun.reloadTime = 1.5f;
  projectileGun.magazineSize = 8;
  projectileGun.bulletsPerTap = 1;
  projectileGun.spread = 0.05f;
  auto& pickUp = launcher.addComponent<game::PickUpController>();
  pickUp.gunScript = engine::Handle<game::ProjectileGun>(&projectileGun);
  pickUp.rb = engine::Handle<engine::Rigidbody>(&launcherBody);
  pickUp.coll = engine::Handle<engine::BoxCollider>(launcher.getComponent<engine::BoxCollider>());
  pickUp.player = p.player.handle();
  pickUp.gunContainer = hand.handle();
  pickUp.fpsCam = p.cam.handle();
  // The launcher lies 3 along and 0.7 below the player's starting centre, about 3.08 away, so he
  // has to step forward before it is in range.
  pickUp.pickUpRange = 2.5f;
  pickUp.dropForwardForce = 6.0f;
  pickUp.dropUpwardForce = 3.0f;

  engine::SceneObject& settingsScreen = kit::canvas(scene, "GunSettingsCanvas");
  // The canvas component is switched off and not the object, because GunSettings is added to the
  // same object below and has to stay active.
  settingsScreen.getComponent<engine::Canvas>()->setEnabled(false);
  const engine::Handle<game::ProjectileGun> tuned(&projectileGun);
  kit::label(scene, "GunSettingsTitle", settingsScreen, {0.0f, 200.0f}, {400.0f, 40.0f}, "Gun settings");
  gunSlider(scene, settingsScreen, "FireRate", {0.0f, 120.0f}, 1.0f, 10.0f, 4.0f,
            &game::ProjectileGun::SetFireRate, tuned);
  // The start value repeats projectileGun.spread from above. The slider does not read the gun, so
  // change the two together.
  gunSlider(scene, settingsScreen, "Spread", {0.0f, 60.0f}, 0.0f, 0.5f, 0.05f,
            &game::ProjectileGun::SetSpread, tuned);
  gunSlider(scene, settingsScreen, "BulletsPerTap", {0.0f, 0.0f}, 1.0f, 5.0f, 1.0f,
            &game::ProjectileGun::SetBulletsPerTap, tuned);
  auto& settings = settingsScreen.addComponent<game::GunSettings>();
  settings.fpsMovement = engine::Handle<game::playerMovement>(&p.runner);
  settings.gun = tuned;
}

// Crates dropping now and then between the run walls, something to shoot at and bounce shots off.
void crateDrops(engine::Scene& scene) {
  auto& crates = scene.createObject("CrateSpawner").addComponent<game::SimpleSpawner>();
  crates.ObjectToSpawn.push_back(rangeCrate(scene));
  // Both points lie inside the lane, at x = -2 and 2 against faces at 3.75 either way, and 2 units
  // above the walls' tops, so the crates fall between the walls.
  for (const engine::Vec3& at : {engine::Vec3{-2.0f, 8.0f, 8.0f}, engine::Vec3{2.0f, 8.0f, 14.0f}}) {
    engine::SceneObject& point = scene.createObject("CrateDrop");
    point.setPosition(at);
    crates.SpawnPositions.push_back(point.handle());
  }
  crates.amount = 6;
  crates.minStartTime = 2.0f;
  crates.maxStartTime = 5.0f;
  crates.timeBetween = 1.0f;
}

// The turret's round: slow and straight, as the turret sends it (no gravity), drawn where it flies; tagged
// nothing the range counts, so it only shows the turret at work. It goes at its first contact, or once
// it has crossed the range.
engine::Handle<engine::SceneObject> turretRound(engine::Scene& scene) {
  return kit::roundProjectile(scene,
                              {.path = kTurretRoundTemplate,
                               .name = "TurretRound",
                               .tag = "",
                               .radius = kTurretRoundRadius,
                               .mass = kTurretRoundMass,
                               .gravity = false,
                               .materialPath = "Range/TurretRound",
                               .colour = kTurretRoundRed},
                              [](engine::SceneObject& round) {
                                auto& life = round.addComponent<game::TimedSelfDestruct>();
                                life.lifeTime = kTurretRoundLife;
                                life.removeOnContact = true;
                              });
}

// Two soldiers and a turret at the far end.
void rangeEnemies(engine::Scene& scene) {
  soldier(scene, "Soldier1", {-8.0f, 1.0f, 30.0f});
  soldier(scene, "Soldier2", {8.0f, 1.0f, 30.0f});

  engine::SceneObject& turret =
      solid(scene, "Turret", {0.0f, 1.0f, 40.0f}, {1.5f, 2.0f, 1.5f}, engine::kDefaultLayer);
  turret.setRotation(engine::quatFromEuler({0.0f, 180.0f, 0.0f}));
  engine::SceneObject& muzzle = scene.createObject("TurretMuzzle", &turret);
  // The turret is turned by 180 degrees, so 1.2 ahead of it is z = 40 - 1.2 = 38.8, on the
  // player's side. Its front face is 0.75 from the centre and the round's radius is 0.12, which
  // leaves a gap; a round goes at its first contact and must not start against the turret.
  muzzle.setLocalPosition({0.0f, 0.5f, 1.2f});
  auto& tower = turret.addComponent<game::EnnemisScript>();
  tower.spawnPoints.bullet = muzzle.handle();
  tower.prefabs.bullet = turretRound(scene);
}

// The gun range of the parkour kit: a floor, walls to run along, a ladder, two soldiers and a turret.
void buildPracticeRange(engine::Scene& scene) {
  rangeGround(scene);
  // The player has to exist before the launcher, whose container, camera and body handles come
  // from this struct.
  const RangePlayer player = rangePlayer(scene);
  rangeLauncher(scene, player);
  crateDrops(scene);
  rangeEnemies(scene);
}

}  // namespace

void registerPracticeRange(engine::SceneRegistry& registry) {
  // The function itself is handed over, so nothing is built at this point.
  registry.add(kPracticeRange, buildPracticeRange);
}

}  // namespace scenes
