/*
 * Assembles the combat template's objects, the managers, the player, his weapons and the enemies,
 * from the kit's helpers and the game's components. Scene objects are made anew by each call,
 * while the mixer, the blaster, the enemy's shot and the loot are found by path and made once. The
 * calls meet through names and handles: templateWeapons looks for the camera that templatePlayer
 * names "Main Camera", so it comes after it. The player's weapon list and an enemy's gun both draw
 * on templateBlaster, and an enemy then adjusts its own copy.
 */
#include "scenes/kit/template_kit.h"

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/common/actors.h"
#include "game/combat/common/health.h"
#include "game/combat/enemies/enemy_controller.h"
#include "game/combat/enemies/enemy_manager.h"
#include "game/combat/enemies/enemy_mobile.h"
#include "game/combat/flow/game_flow_manager.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/hud/crosshair_manager.h"
#include "game/combat/hud/hud_objectives.h"
#include "game/combat/hud/hud_player.h"
#include "game/combat/hud/hud_widgets.h"
#include "game/combat/hud/in_game_menu.h"
#include "game/combat/hud/screen_feedback.h"
#include "game/combat/player/jetpack.h"
#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/player/player_input_handler.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/projectile_standard.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/ui_pictures.h"

namespace scenes::kit {

namespace {

constexpr float kPlayerRadius = 0.35f;
constexpr const char* kPlayerPhysicsMaterial = "Player";
constexpr float kPlayerHeight = 1.8f;
constexpr float kVictorySeconds = 2.5f;
constexpr float kPlayerSoundSeconds = 0.3f;
constexpr int kPlayerHealth = 100;
constexpr int kPlayerAffiliation = 0;
// Far larger than the canvas's 1200 x 900 reference, so that the fade also covers a wide window:
// at 900 units high it spans shapes up to 4000 / 900, about 4.4 to 1.
constexpr engine::Vec2 kFadeSize{4000.0f, 4000.0f};
constexpr const char* kBlasterPath = "Weapons/Blaster";
constexpr const char* kBlasterShotPath = "Projectiles/BlasterShot";
constexpr const char* kEnemyShotPath = "Projectiles/EnemyShot";
constexpr float kEnemyShotDelay = 0.8f;
// At one shot every 0.8 seconds, 4 damage comes to 5 a second, so the player's 100 health stands
// about 20 seconds of steady hits from one enemy, or 5 seconds from four.
constexpr float kEnemyShotDamage = 4.0f;
constexpr float kEnemyShotSpeed = 15.0f;
constexpr const char* kLootPath = "Pickups/EnemyLoot";
constexpr engine::Vec3 kWeaponOffset{0.3f, -0.3f, 0.5f};
// Differs from the held place in height alone, 0.7 lower, so a gun moved between the two goes
// straight up or down.
constexpr engine::Vec3 kWeaponDown{0.3f, -1.0f, 0.5f};
constexpr engine::Vec3 kMuzzleOffset{0.0f, 0.0f, 0.4f};
constexpr engine::Vec3 kBlasterModelAt{0.0f, 0.0f, 0.15f};
constexpr engine::Vec3 kBlasterModelSize{0.07f, 0.1f, 0.4f};
constexpr engine::Vec4 kBlasterColour{0.25f, 0.27f, 0.3f, 1.0f};
constexpr float kShotCorrectionDistance = 10.0f;
constexpr engine::Vec3 kEnemySize{1.0f, 2.0f, 1.0f};
constexpr float kEnemyHealth = 60.0f;
// Must differ from the player's affiliation, as this number is what sets the two sides apart.
constexpr int kEnemyAffiliation = 1;
constexpr float kEnemyDropRate = 0.5f;
constexpr engine::Vec2 kCrosshairSpriteSize{16.0f, 16.0f};
constexpr int kCrosshairSize = 12;
constexpr int kCrosshairTargetSize = 22;
constexpr engine::Vec2 kWeaponIconSize{40.0f, 28.0f};  // the weapon slot's icon
// An enemy's floating health bar: a board of canvas units a centimetre each, hung over its head.
constexpr engine::Vec3 kHealthBarAt{0.0f, 1.5f, 0.0f};
// At a centimetre a unit the board is 1.2 m wide and 0.16 m high.
constexpr engine::Vec2 kHealthBarUnits{120.0f, 16.0f};
constexpr float kHealthBarInset = 2.0f;
constexpr float kCentimetre = 0.01f;
constexpr engine::Vec4 kHealthBarBack{0.05f, 0.06f, 0.08f, 0.75f};
constexpr engine::Vec4 kHealthBarFill{0.9f, 0.2f, 0.15f, 1.0f};

engine::Handle<engine::AudioMixer> templateMixer(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.load<engine::AudioMixer>(kTemplateMixerPath)) return existing;
  auto mixer = std::make_unique<engine::AudioMixer>("TemplateMixer");
  // Counts up to and including HUDObjective, so it relies on that being the last kind and on the
  // values running from 0 without gaps. A kind added after it would get no group.
  for (int g = 0; g <= static_cast<int>(game::AudioUtility::AudioGroups::HUDObjective); ++g) {
    mixer->addGroup("Master/" +
                    std::string(game::AudioUtility::nameOf(static_cast<game::AudioUtility::AudioGroups>(g))));
  }
  return resources.add(kTemplateMixerPath, std::move(mixer));
}

// The bar's pivot turns its forward to the main camera; the board on it is turned half round, so that
// the camera, looking along the board's forward, reads it the right way round (the fill from the left).
void floatingHealthBar(engine::Scene& scene, engine::SceneObject& enemy) {
  // The enemy's body is 2 high around its centre, so its top is at 1.0 and the bar, at 1.5, hangs
  // half a metre above it.
  engine::SceneObject& pivot = group(scene, "HealthBarPivot", &enemy, kHealthBarAt);
  engine::SceneObject& board = group(scene, "HealthBarCanvas", &pivot);
  board.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  board.setLocalScale(engine::Vec3(kCentimetre));
  auto& canvas = board.addComponent<engine::Canvas>();
  canvas.space = engine::CanvasSpace::World;
  canvas.worldSize = kHealthBarUnits;
  panel(scene, "HealthBarBack", board, {0.0f, 0.0f}, kHealthBarUnits, kHealthBarBack);
  // The inset is taken off both sides, 120 - 4 by 16 - 4, so the 116 x 12 fill leaves a border of
  // 2 units of the back showing around it.
  engine::SceneObject& fill = panel(scene, "HealthBarFill", board, {0.0f, 0.0f},
                                    kHealthBarUnits - engine::Vec2(2.0f * kHealthBarInset), kHealthBarFill);
  fill.getComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
  auto& bar = enemy.addComponent<game::WorldspaceHealthBar>();
  // The health is looked up here and not made, so the enemy must have its Health component before
  // this function is called.
  bar.health = engine::Handle<game::Health>(enemy.getComponent<game::Health>());
  bar.healthBarImage = engine::Handle<engine::Image>(fill.getComponent<engine::Image>());
  bar.healthBarPivot = pivot.handle();
}

}  // namespace

engine::SceneObject& templateAudio(engine::Scene& scene) {
  engine::SceneObject& audio = group(scene, "AudioManager");
  // The mixer belongs to the resources, so the managers of several scenes hold the same one, and a
  // change to its groups reaches them together.
  audio.addComponent<game::AudioManager>().audioMixers.push_back(templateMixer(scene));
  return audio;
}

engine::SceneObject& templateManagers(engine::Scene& scene) {
  engine::SceneObject& managers = group(scene, "GameManager");
  managers.addComponent<game::ActorsManager>();
  managers.addComponent<game::ObjectiveManager>();
  managers.addComponent<game::EnemyManager>();
  auto& flow = managers.addComponent<game::GameFlowManager>();
  flow.victorySound = engine::registerClip(scene.engine().resources(), "Sounds/Victory", kVictorySeconds);

  engine::SceneObject& overlay = canvas(scene, "EndGameCanvas");
  engine::SceneObject& fade =
      panel(scene, "EndGameFade", overlay, {0.0f, 0.0f}, kFadeSize, {0.0f, 0.0f, 0.0f, 1.0f});
  // From here to the end of the function `group` means this component and hides the helper of that
  // name, so further objects have to be made above this line.
  auto& group = fade.addComponent<game::FadeGroup>();
  // The panel itself is opaque black; this alpha is what makes it clear, and raising it from 0 to
  // 1 brings the black in.
  group.alpha = 0.0f;
  flow.endGameFadeCanvasGroup = engine::Handle<game::FadeGroup>(&group);
  // The overlay starts switched off as well as clear, so whatever plays the fade has to activate
  // the object besides raising its alpha.
  fade.setActive(false);
  return managers;
}

engine::SceneObject& templatePlayer(engine::Scene& scene, engine::Vec3 position) {
  engine::SceneObject& player = group(scene, "Player", nullptr, position);
  player.setTag("Player");
  // The capsule's centre is lifted by half its height, 0.9 of 1.8, which puts the object's
  // position at the player's feet: callers pass a point on the ground.
  auto& mover = player.addComponent<engine::CharacterMover>(kPlayerRadius, kPlayerHeight,
                                                            engine::Vec3(0.0f, kPlayerHeight * 0.5f, 0.0f));
  // Zones that go by what touches them rather than by tag (the darkening zone) know the player by this.
  mover.setMaterial({.name = kPlayerPhysicsMaterial});
  auto& controller = player.addComponent<game::PlayerCharacterController>();
  player.addComponent<game::PlayerInputHandler>();
  auto& jetpack = player.addComponent<game::Jetpack>();
  player.addComponent<game::Health>().maxHealth = kPlayerHealth;
  player.addComponent<game::Damageable>();  // the capsule is what enemy shots hit
  auto& actor = player.addComponent<game::Actor>();
  actor.affiliation = kPlayerAffiliation;

  // templateWeapons finds the camera by this name, so a change here has to be made there too.
  engine::SceneObject& camera = group(scene, "Main Camera", &player);
  camera.setTag("MainCamera");
  controller.playerCamera = engine::Handle<engine::Camera>(&camera.addComponent<engine::Camera>());
  camera.addComponent<engine::SoundListener>();
  actor.aimPoint = group(scene, "AimPoint", &player).handle();

  engine::Resources& resources = scene.engine().resources();
  auto& voice = sound(scene, "PlayerAudio", &player, kPlayerSoundSeconds);
  controller.audioSource = engine::Handle<engine::SoundSource>(voice.getComponent<engine::SoundSource>());
  controller.footstepSFX = engine::registerClip(resources, "Sounds/Footstep", kPlayerSoundSeconds);
  controller.jumpSFX = engine::registerClip(resources, "Sounds/Jump", kPlayerSoundSeconds);
  controller.landSFX = engine::registerClip(resources, "Sounds/Land", kPlayerSoundSeconds);
  controller.fallDamageSFX = engine::registerClip(resources, "Sounds/FallDamage", kPlayerSoundSeconds);
  // The last argument makes the source loop, so one short clip can last as long as the thrust
  // does. It does not play on load.
  auto& thrust = sound(scene, "JetpackAudio", &player, kPlayerSoundSeconds, true);
  jetpack.audioSource = engine::Handle<engine::SoundSource>(thrust.getComponent<engine::SoundSource>());
  // Takes the clip that sound has just given the source, so the jetpack and its source share one
  // clip and no second path is needed.
  jetpack.jetpackSFX = thrust.getComponent<engine::SoundSource>()->clip();
  return player;
}

// Needs the resources alone, since it makes a template and puts nothing in a scene. It sets its
// own damage and speed, while the blaster's shot keeps the component's values for both.
engine::Handle<engine::SceneObject> enemyShot(engine::Resources& resources) {
  if (auto existing = resources.loadTemplate(kEnemyShotPath)) return existing;
  engine::SceneObject& shot = resources.addTemplate(kEnemyShotPath, "EnemyShot");
  shot.addComponent<game::ProjectileBase>();
  auto& flight = shot.addComponent<game::ProjectileStandard>();
  flight.damage = kEnemyShotDamage;
  flight.speed = kEnemyShotSpeed;
  return shot.handle();
}

engine::Handle<engine::SceneObject> templateBlaster(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  // One check covers both templates: the shot is made in the same pass as the blaster, so a
  // blaster that is found already has its shot.
  if (auto existing = resources.loadTemplate(kBlasterPath)) return existing;
  engine::SceneObject& shot = resources.addTemplate(kBlasterShotPath, "BlasterShot");
  shot.addComponent<game::ProjectileBase>();
  shot.addComponent<game::ProjectileStandard>().trajectoryCorrectionDistance = kShotCorrectionDistance;

  engine::SceneObject& blaster = resources.addTemplate(kBlasterPath, "Blaster");
  auto& weapon = blaster.addComponent<game::WeaponController>();
  weapon.weaponName = "Blaster";
  weapon.shootType = game::WeaponShootType::Automatic;
  weapon.delayBetweenShots = 0.2f;
  weapon.projectilePrefab = shot.handle();
  // What shows and hides is the gun's model, so a holstered blaster still cools down.
  engine::SceneObject& model = blaster.scene().createObject("BlasterModel", &blaster);
  model.setLocalPosition(kBlasterModelAt);
  model.addComponent<engine::Renderer>(engine::PlaceholderShape{engine::ShapeKind::Box, kBlasterModelSize},
                                       material(scene, "Materials/Blaster", kBlasterColour));
  weapon.weaponRoot = model.handle();
  // The aim mark grows and turns red over an enemy; the slot shows the gun's picture.
  const auto dot = sprite(resources, kCrosshairPicture, kCrosshairSpriteSize);
  weapon.crosshairDataDefault = {dot, kCrosshairSize, engine::kWhite};
  weapon.crosshairDataTargetInSight = {dot, kCrosshairTargetSize, {1.0f, 0.25f, 0.2f, 1.0f}};
  weapon.weaponIcon = sprite(resources, kBlasterPicture, kWeaponIconSize);
  // Template parts are made beside the template root, then hung under it.
  engine::SceneObject& muzzle = blaster.scene().createObject("Muzzle", &blaster);
  // The model is 0.4 long with its centre at 0.15, so its front end is at 0.35; the muzzle, at
  // 0.4, lets shots start 0.05 ahead of it.
  muzzle.setLocalPosition(kMuzzleOffset);
  weapon.weaponMuzzle = muzzle.handle();
  return blaster.handle();
}

void templateWeapons(engine::Scene& scene, engine::SceneObject& player) {
  // Without a child of that name the three mounts hang on the player himself and weaponCamera is
  // left unset.
  engine::SceneObject* camera = player.findChild("Main Camera");
  engine::SceneObject& socket = group(scene, "WeaponSocket", camera != nullptr ? camera : &player);
  engine::SceneObject& hip = group(scene, "WeaponHip", camera != nullptr ? camera : &player, kWeaponOffset);
  engine::SceneObject& down = group(scene, "WeaponDown", camera != nullptr ? camera : &player, kWeaponDown);
  auto& weapons = player.addComponent<game::PlayerWeaponsManager>();
  weapons.weaponParentSocket = socket.handle();
  weapons.defaultWeaponPosition = hip.handle();
  // Aiming shares the hip's mount, so the gun keeps its place when the player aims. A separate
  // aiming pose needs a mount of its own here.
  weapons.aimingWeaponPosition = hip.handle();
  weapons.downWeaponPosition = down.handle();
  if (camera != nullptr)
    weapons.weaponCamera = engine::Handle<engine::Camera>(camera->getComponent<engine::Camera>());
  // The list takes the template's handle; no gun is created in the scene by this call.
  weapons.startingWeapons.push_back(templateBlaster(scene));
}

engine::SceneObject& templateEnemy(engine::Scene& scene, std::string name, engine::Vec3 position) {
  engine::Resources& resources = scene.engine().resources();
  auto loot = resources.loadTemplate(kLootPath);
  // The loot crate is one template for all enemies, made by the first of them. Later enemies find
  // it by its path and share the handle.
  if (!loot) {
    engine::SceneObject& crate = resources.addTemplate(kLootPath, "EnemyLoot");
    crate.addComponent<game::Pickup>();
    loot = crate.handle();
  }
  engine::SceneObject& enemy = shape(scene, std::move(name), nullptr, position, engine::ShapeKind::Capsule,
                                     kEnemySize, "Materials/TemplateEnemy", {0.6f, 0.1f, 0.5f, 1.0f});
  // The capsule is only what is drawn; what gets hit is a box with the same 1 x 2 x 1 bounds,
  // corners included.
  boxCollider(enemy, kEnemySize);
  enemy.addComponent<game::Health>().maxHealth = kEnemyHealth;
  enemy.addComponent<game::Damageable>();
  enemy.addComponent<game::Actor>().affiliation = kEnemyAffiliation;
  // With the body reaching 1.0 up and 0.5 forward of its centre, the eyes sit 0.2 below the top
  // and 0.1 behind the front.
  engine::SceneObject& eyes = group(scene, "Eyes", &enemy, {0.0f, 0.8f, 0.4f});
  enemy.addComponent<game::DetectionModule>().detectionSourcePoint = eyes.handle();
  auto& controller = enemy.addComponent<game::EnemyController>();
  controller.lootPrefab = loot;
  controller.dropRate = kEnemyDropRate;
  enemy.addComponent<game::EnemyMobile>();
  enemy.addComponent<game::CompassElement>().compassMarkerPrefab = compassEnemyMarker(resources);
  // Comes after Health was added above, because the bar looks that component up.
  floatingHealthBar(scene, enemy);
  // The gun hangs on the eyes, so it fires from where the enemy sees. Its muzzle lies 0.4 + 0.4 =
  // 0.8 ahead of the body's centre, 0.3 clear of the box's front at 0.5, so a shot starts outside
  // the enemy's own collider.
  engine::SceneObject& gun = scene.instantiate(*templateBlaster(scene), &eyes);
  gun.setLocalPosition(engine::Vec3(0.0f));
  // An enemy's blaster fires slower and lighter shots than the player's, so a few of them together
  // wear the player down rather than cut him down at once.
  auto& weapon = *gun.getComponent<game::WeaponController>();
  // Changes this copy alone: the template, and with it the player's blaster, keeps its 0.2 seconds
  // and its own shot. At 0.8 the enemy fires a quarter as often.
  weapon.delayBetweenShots = kEnemyShotDelay;
  weapon.projectilePrefab = enemyShot(resources);
  return enemy;
}

}  // namespace scenes::kit
