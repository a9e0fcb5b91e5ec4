/*
 * Builds the practice scene in one pass and offers it to the scene registry by name. Blocks come
 * first, then the player with its camera, the canvas with its bar and ammo label, and last the
 * soldiers and the turret. Scripts are wired through handles, so an object or component must exist
 * before the script that refers to it is filled in. What counts as ground, wall, ladder or player
 * is settled by layers, which the scripts receive as masks.
 */
#include "engine/camera/camera.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/health_bar.h"
#include "game/player/controls/parkour_movement.h"
#include "game/player/enemies/ennemis_script.h"
#include "game/player/enemies/enemy_gun.h"
#include "game/player/enemies/shooting_ai.h"
#include "game/player/weapons/hitscan_gun.h"
#include "scenes/scene_kit.h"
#include "scenes/travel_kit.h"

namespace scenes {

namespace {

// Objects are put on these layers and the scripts' masks are built from the same constants, so a
// number changed here changes on both sides.
constexpr int kRangeWallLayer = 8;
constexpr int kRangePlayerLayer = 9;
constexpr int kRangeLadderLayer = 10;
constexpr engine::Vec4 kStone{0.55f, 0.55f, 0.5f, 1.0f};
constexpr engine::Vec4 kSoldierRed{0.7f, 0.2f, 0.2f, 1.0f};

// One size serves the drawn box and its collider, which keeps them matched. The position is the
// box's centre: the floor, 1 high at y -0.5, has its top at y 0.
engine::SceneObject& solid(engine::Scene& scene, std::string name, engine::Vec3 at, engine::Vec3 size, int layer) {
  engine::SceneObject& o = kit::shape(scene, std::move(name), nullptr, at, engine::ShapeKind::Box, size,
                                      "Range/Stone", kStone);
  o.setLayer(layer);
  kit::boxCollider(o, size);
  return o;
}

void soldier(engine::Scene& scene, std::string name, engine::Vec3 at) {
  engine::SceneObject& body = kit::shape(scene, std::move(name), nullptr, at, engine::ShapeKind::Capsule,
                                         {1.0f, 2.0f, 1.0f}, "Range/Soldier", kSoldierRed);
  body.setTag(std::string(game::kEnemyTag));
  body.addComponent<engine::CharacterMover>(0.5f, 2.0f);
  auto& ai = body.addComponent<game::ShootingAi>();
  ai.agent = engine::Handle<engine::NavAgent>(&body.addComponent<engine::NavAgent>());
  // Looks up the mover added above, so that one has to be added first.
  ai.cc = engine::Handle<engine::CharacterMover>(body.getComponent<engine::CharacterMover>());
  ai.health = 30;
  ai.gravityMultiplier = 10.0f;
  ai.whatIsGround = engine::layerBit(engine::kDefaultLayer);
  ai.whatIsPlayer = engine::layerBit(kRangePlayerLayer);
  ai.walkPointRange = 6.0f;
  // Each soldier starts about 31 from the player, the root of 8² + 30², so outside both ranges.
  ai.sightRange = 15.0f;
  ai.attackRange = 8.0f;
  auto& gun = body.addComponent<game::EnemyGun>();
  gun.enemy = engine::Handle<game::ShootingAi>(&ai);
  gun.attackPos = body.handle();
  gun.timeBetweenShooting = 0.5f;
  gun.range = 30.0f;
  gun.magazineSize = 30;
  // Copied from the AI so that both look for the same layer; it must follow the AI's own
  // assignment.
  gun.whatIsPlayer = ai.whatIsPlayer;
}

// The gun range of the parkour kit: a floor, walls to run along, a ladder, two soldiers and a turret.
void buildPracticeRange(engine::Scene& scene) {
  solid(scene, "Ground", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, engine::kDefaultLayer);
  // The inner faces are at x -3.75 and 3.75, leaving a lane 7.5 wide from z 0 to 20, with the
  // ladder beyond its far end.
  solid(scene, "RunWallLeft", {-4.0f, 3.0f, 10.0f}, {0.5f, 6.0f, 20.0f}, kRangeWallLayer);
  solid(scene, "RunWallRight", {4.0f, 3.0f, 10.0f}, {0.5f, 6.0f, 20.0f}, kRangeWallLayer);
  solid(scene, "Ladder", {0.0f, 4.0f, 24.0f}, {2.0f, 8.0f, 0.5f}, kRangeLadderLayer);

  engine::SceneObject& player = scene.createObject("PlayerObj");
  player.setLayer(kRangePlayerLayer);
  player.setPosition({0.0f, 1.0f, 0.0f});
  player.addComponent<engine::CapsuleCollider>(0.5f, 2.0f);
  player.addComponent<engine::Rigidbody>().setConstraints(engine::Freeze::Rotation);
  engine::SceneObject& orientation = scene.createObject("Orientation", &player);
  engine::SceneObject& holder = scene.createObject("CameraHolder", &player);
  holder.setLocalPosition({0.0f, 0.6f, 0.0f});
  engine::SceneObject& cam = scene.createObject("fps cam", &holder);
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<engine::Camera>();
  // On the camera's parent, so moving the holder carries the camera without changing the camera's
  // own local pose.
  auto& shake = holder.addComponent<game::CamShake>();

  engine::SceneObject& ui = kit::canvas(scene, "RangeCanvas");
  engine::SceneObject& energy = kit::panel(scene, "EnergyBar", ui, {0.0f, -300.0f}, {300.0f, 20.0f});
  engine::SceneObject& ammo = kit::label(scene, "Ammo", ui, {500.0f, -300.0f}, {200.0f, 40.0f}, "");

  auto& runner = player.addComponent<game::playerMovement>();
  runner.playerCam = cam.handle();
  runner.orientation = orientation.handle();
  runner.energyBar = engine::Handle<engine::HealthBar>(&energy.addComponent<engine::HealthBar>());
  // The ladder's layer is in this mask as well as in whatIsLadder; the run walls are in neither.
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
  // Three bullets of 10 add up to a soldier's health of 30, and a magazine of 12 holds four such
  // bursts.
  gun.damage = 10;
  gun.range = 100.0f;
  gun.magazineSize = 12;
  gun.bulletsPerTap = 3;
  gun.timeBetweenShooting = 0.4f;
  gun.timeBetweenShots = 0.0625f;
  gun.reloadTime = 1.0f;
  gun.spread = 0.01f;
  // The attack point is the camera, inside the player's own capsule, so the player's layer is
  // taken out of the mask.
  gun.whatIsEnemy = engine::kDefaultQueryLayers & ~engine::layerBit(kRangePlayerLayer);
  gun.camShakeDuration = 0.1f;
  gun.camShakeMagnitude = 0.05f;
  gun.text = engine::Handle<engine::TextLabel>(ammo.getComponent<engine::TextLabel>());

  soldier(scene, "Soldier1", {-8.0f, 1.0f, 30.0f});
  soldier(scene, "Soldier2", {8.0f, 1.0f, 30.0f});

  engine::SceneObject& turret = solid(scene, "Turret", {0.0f, 1.0f, 40.0f}, {1.5f, 2.0f, 1.5f}, engine::kDefaultLayer);
  // The half turn points local +z back towards the player's start, so the muzzle at local z 1.2
  // lies on that side, clear of the block's face at 0.75.
  turret.setRotation(engine::quatFromEuler({0.0f, 180.0f, 0.0f}));
  engine::SceneObject& muzzle = scene.createObject("TurretMuzzle", &turret);
  muzzle.setLocalPosition({0.0f, 0.5f, 1.2f});
  auto& tower = turret.addComponent<game::EnnemisScript>();
  tower.spawnPoints.bullet = muzzle.handle();
}

}  // namespace

void registerPracticeRange(engine::SceneRegistry& registry) { registry.add("PracticeRange", buildPracticeRange); }

}  // namespace scenes
