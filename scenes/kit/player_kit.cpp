#include "scenes/kit/player_kit.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/virtual_stick.h"
#include "game/core/scene_contract.h"
#include "game/gate/gate_names.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/controls/on_screen_controls.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/player/weapons/auto_rifle.h"
#include "game/player/weapons/pack_bullet.h"
#include "game/player/weapons/pack_helpers.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::kit {

namespace {
namespace names = game::gate_names;

using engine::Vec2;
using engine::Vec3;

constexpr float kPlayerMass = 10.0f;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 2.0f * kPlayerFeet;
constexpr Vec3 kEyeHeight{0.0f, 0.6f, 0.0f};
// Low in the view's right corner, clear of the console the start view faces; the muzzle stands out of
// the capsule, so a fresh bullet does not start inside the player.
constexpr Vec3 kRiflePlace{0.22f, -0.22f, 0.3f};
constexpr Vec3 kRifleSize{0.05f, 0.08f, 0.4f};
constexpr Vec3 kMuzzle{0.0f, 0.02f, 0.2f};
constexpr const char* kRifleName = "AutomaticRifle";
constexpr const char* kBulletTemplate = "Prefabs/PackBullet";
constexpr float kBulletRadius = 0.03f;
constexpr float kBulletMass = 0.02f;
constexpr float kShotSeconds = 0.25f;
constexpr float kReloadSeconds = 1.5f;

constexpr int kTouchFieldBelowUi = 1;  // sort orders below the scene's canvas
// In from the screen's bottom corners, whatever its shape: the stick under the left thumb, jump and fire
// under the right.
constexpr Vec2 kJoystickPlace{40.0f, 40.0f};
constexpr Vec2 kJoystickSize{260.0f, 260.0f};
constexpr Vec2 kJumpPlace{-40.0f, 40.0f};
constexpr Vec2 kFirePlace{-40.0f, 200.0f};
constexpr Vec2 kRoundButtonSize{140.0f, 140.0f};
// The rifle's weapon label on the fire button, round its caption: its name (or "OUT OF AMMO") above,
// the rounds left below.
constexpr Vec2 kWeaponNamePlace{0.0f, 48.0f};
constexpr Vec2 kWeaponNameSize{136.0f, 30.0f};
constexpr int kWeaponNameFont = 16;
constexpr Vec2 kRoundsPlace{0.0f, -44.0f};
constexpr Vec2 kRoundsSize{136.0f, 40.0f};
constexpr int kRoundsFont = 28;
// One mouse cannot drag the view and hold the fire button: this key holds it, beside R's reload.
constexpr engine::Key kFireKey = engine::Key::F;
// A drag of the mouse across the touch field turns the view this many degrees a pixel: a sweep across a
// window turns it about half round. The pause menu changes it.
constexpr float kLookDegreesPerPixel = 0.25f;

engine::Handle<engine::SceneObject> packBullet(engine::Scene& scene) {
  // Continuous: 400 units a second would step through a soldier.
  return roundProjectile(scene,
                         {.path = kBulletTemplate,
                          .name = "PackBullet",
                          .tag = game::tags::kBullet,
                          .layer = game::layers::kPlayerBullets,
                          .radius = kBulletRadius,
                          .mass = kBulletMass,
                          .continuous = true,
                          .materialPath = "Materials/Weapons/Bullet",
                          .colour = {0.8f, 0.65f, 0.2f, 1.0f}},
                         [](engine::SceneObject& bullet) { bullet.addComponent<game::BulletScript>(); });
}

engine::AnimatorGraph rifleStates() {
  using Gun = game::AutomaticGunScriptKavo;
  engine::AnimatorGraph graph;
  graph.states.push_back({.name = "Idle", .loop = true});
  graph.states.push_back({.name = Gun::kFireState, .length = 0.1f});
  graph.states.push_back({.name = Gun::kReloadOutOfAmmoState, .length = kReloadSeconds});
  graph.states.push_back({.name = Gun::kReloadAmmoLeftState, .length = kReloadSeconds});
  for (const char* state : {Gun::kFireState, Gun::kReloadOutOfAmmoState, Gun::kReloadAmmoLeftState}) {
    engine::StateTransition back;
    back.from = state;
    back.to = "Idle";
    back.exitTime = 1.0f;
    graph.transitions.push_back(std::move(back));
  }
  return graph;
}

void automaticRifle(engine::Scene& scene, engine::SceneObject& camera) {
  engine::SceneObject& rifle = shape(scene, kRifleName, &camera, kRiflePlace, engine::ShapeKind::Box,
                                     kRifleSize, "Materials/Weapons/Rifle", {0.2f, 0.2f, 0.22f, 1.0f});
  // Drawn with the player, so that a view that leaves him out (the console's close-up) leaves it out too.
  rifle.setLayer(game::layers::kPlayer);
  auto& gun = rifle.addComponent<game::AutomaticGunScriptKavo>();
  // A touch player has no R key: an empty magazine fills itself after the reload.
  gun.autoReload = true;
  gun.reloadDuration = kReloadSeconds;
  auto& anim = rifle.addComponent<engine::Animator>(rifleStates());
  // The reload sound comes from the arms' animation, as the pack's states play theirs.
  rifle.addComponent<engine::SoundSource>();
  for (const char* reload : {game::AutomaticGunScriptKavo::kReloadOutOfAmmoState,
                             game::AutomaticGunScriptKavo::kReloadAmmoLeftState}) {
    auto sound = std::make_unique<game::PlaySoundScript>();
    sound->soundClip = engine::registerClip(scene.engine().resources(), "Sounds/RifleReload", kReloadSeconds);
    anim.addBehaviour(reload, std::move(sound));
  }
  engine::SceneObject& muzzle = group(scene, "BulletSpawnPoint", &rifle, kMuzzle);
  engine::SceneObject& shot = sound(scene, "RifleShot", &rifle, kShotSeconds);
  gun.anim = engine::Handle<engine::Animator>(&anim);
  gun.bulletPrefab = packBullet(scene);
  gun.bulletSpawnPoint = muzzle.handle();
  gun.shootAudioSource = engine::Handle<engine::SoundSource>(shot.getComponent<engine::SoundSource>());
}

engine::UiRect& place(engine::SceneObject& o, Vec2 position, Vec2 size) {
  o.setLocalPosition({position.x, position.y, 0.0f});
  auto& rect = o.addComponent<engine::UiRect>();
  rect.size = size;
  return rect;
}

engine::SceneObject& control(engine::Scene& scene, std::string name, engine::SceneObject& canvas,
                             Vec2 position, Vec2 size, engine::Color colour) {
  engine::SceneObject& o = scene.createObject(std::move(name), &canvas);
  place(o, position, size);
  o.addComponent<engine::Image>().color = colour;
  return o;
}

// A caption on a control; it takes no taps, the control under it does.
void controlCaption(engine::Scene& scene, engine::SceneObject& control, std::string caption) {
  engine::SceneObject& text = label(scene, control.name() + " Caption", control, {0.0f, 0.0f},
                                    kRoundButtonSize, std::move(caption), 26);
  text.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
}

// The rifle's weapon label, written by the rifle every frame: on the button that fires it, so that it
// covers nothing more of the view. Captions: they take no taps, the button under them does.
void weaponLabel(engine::Scene& scene, engine::SceneObject& fireButton) {
  engine::SceneObject* rifle = scene.findAny(kRifleName);
  auto* gun = rifle != nullptr ? rifle->getComponent<game::AutomaticGunScriptKavo>() : nullptr;
  if (gun == nullptr) return;
  auto text = [&](const char* name, Vec2 at, Vec2 size, int font) {
    auto* l = label(scene, name, fireButton, at, size, "", font).getComponent<engine::TextLabel>();
    l->alignment = engine::TextAlignment::MiddleCenter;
    return engine::Handle<engine::TextLabel>(l);
  };
  gun->currentWeaponText = text("CurrentWeaponText", kWeaponNamePlace, kWeaponNameSize, kWeaponNameFont);
  gun->currentAmmoText = text("CurrentAmmoText", kRoundsPlace, kRoundsSize, kRoundsFont);
}

}  // namespace

engine::SceneObject& mobilePlayer(engine::Scene& scene, Vec3 position, float yawDegrees) {
  engine::SceneObject& player = group(scene, std::string(names::kPlayer), nullptr, position);
  player.setTag(std::string(game::tags::kPlayer));
  player.setLayer(game::layers::kPlayer);
  player.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  auto& body = player.addComponent<engine::Rigidbody>();
  body.setMass(kPlayerMass);
  body.setConstraints(engine::Freeze::Rotation);
  player.addComponent<engine::CapsuleCollider>(kCapsuleRadius, kCapsuleHeight);
  engine::SceneObject& pivot = group(scene, std::string(names::kViewPivot), &player, kEyeHeight);
  engine::SceneObject& camera = group(scene, std::string(names::kMainCamera), &pivot);
  camera.setTag("MainCamera");
  auto& view = camera.addComponent<engine::Camera>();
  automaticRifle(scene, camera);
  auto& controller = player.addComponent<game::RigidbodyFirstPersonController>();
  controller.cam = engine::Handle<engine::Camera>(&view);
  // Played by touch: the pointer stays free and visible, for the keys and the buttons on the screen.
  controller.mouseLook.lockCursor = false;
  controller.mouseLook.XSensitivity = kLookDegreesPerPixel;
  controller.mouseLook.YSensitivity = kLookDegreesPerPixel;
  player.addComponent<game::ManageControler>();
  return player;
}

void mobileControls(engine::Scene& scene, engine::SceneObject& canvas) {
  const engine::Canvas* ui = canvas.getComponent<engine::Canvas>();
  engine::SceneObject& fieldCanvas = scene.createObject("TouchFieldCanvas");
  auto& below = fieldCanvas.addComponent<engine::Canvas>();
  if (ui != nullptr) {
    below.referenceHeight = ui->referenceHeight;
    below.sortOrder = ui->sortOrder - kTouchFieldBelowUi;
  }
  engine::SceneObject& field = scene.createObject(game::ManageControler::kTouchFieldName, &fieldCanvas);
  engine::UiRect& whole = place(field, {0.0f, 0.0f}, {0.0f, 0.0f});
  whole.anchorMin = Vec2(0.0f);
  whole.anchorMax = Vec2(1.0f);
  field.addComponent<game::FixedTouchField>();

  engine::SceneObject& stick = control(scene, game::ManageControler::kJoystickName, canvas, kJoystickPlace,
                                       kJoystickSize, {1.0f, 1.0f, 1.0f, 0.25f});
  pin(stick, edge::kBottomLeft);
  stick.addComponent<engine::VirtualStick>();
  engine::SceneObject& jump = control(scene, game::ManageControler::kJumpButtonName, canvas, kJumpPlace,
                                      kRoundButtonSize, {0.6f, 0.8f, 1.0f, 0.5f});
  pin(jump, edge::kBottomRight);
  jump.addComponent<game::FixedButton>();
  controlCaption(scene, jump, "Jump");
  engine::SceneObject& fire =
      control(scene, "FireButton", canvas, kFirePlace, kRoundButtonSize, {1.0f, 0.45f, 0.35f, 0.5f});
  pin(fire, edge::kBottomRight);
  fire.addComponent<game::FixedShoot>().holdKey = kFireKey;
  controlCaption(scene, fire, "Fire");
  weaponLabel(scene, fire);
}

}  // namespace scenes::kit
