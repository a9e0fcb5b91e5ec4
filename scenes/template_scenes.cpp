/*
 * Registers the template's win, lose and practice scenes and holds their builders. The win and
 * lose scenes are just a camera and a message. The practice level lays the template kit's audio,
 * managers, player, weapons and HUD on a flat ground, then adds props, enemies, three objectives
 * and pickups. The player comes before the lever and sign that refer to it, and the enemies before
 * the kill objective that counts them.
 */
#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "game/core/world_table.h"
#include "game/player/template/actors.h"
#include "game/player/template/enemy_manager.h"
#include "game/player/template/health.h"
#include "game/player/template/jetpack.h"
#include "game/player/template/objectives.h"
#include "game/player/template/pickup.h"
#include "game/player/template/player_character_controller.h"
#include "scenes/scene_kit.h"
#include "scenes/template_kit.h"
#include "scenes/travel_kit.h"
#include "game/player/props/frustum_culling.h"
#include "game/player/props/levers.h"
#include "game/player/props/scene_effects.h"
#include "game/player/props/world_props.h"

namespace scenes {

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kGroundColour{0.35f, 0.38f, 0.34f, 1.0f};
constexpr Vec4 kTargetColour{0.8f, 0.2f, 0.15f, 1.0f};
constexpr Vec4 kGoalColour{0.2f, 0.7f, 0.3f, 0.6f};
constexpr Vec4 kItemColour{0.9f, 0.8f, 0.2f, 1.0f};
constexpr Vec4 kHealColour{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Vec3 kGroundSize{60.0f, 1.0f, 60.0f};
constexpr Vec3 kTargetSize{1.0f, 2.0f, 1.0f};
constexpr Vec3 kPlayerStart{0.0f, 0.0f, -20.0f};
constexpr int kTargetAffiliation = 1;
constexpr float kTargetHealth = 1.0f;
constexpr float kHealAmount = 40.0f;
constexpr engine::Vec2 kMessageSize{900.0f, 120.0f};
constexpr Vec4 kPropColour{0.5f, 0.45f, 0.4f, 1.0f};
constexpr Vec4 kPromptColour{1.0f, 1.0f, 1.0f, 0.8f};
constexpr Vec3 kLeverAt{-10.0f, 0.0f, -20.0f};
constexpr Vec3 kLeverSize{0.3f, 1.2f, 0.3f};
constexpr Vec3 kLeverReach{4.0f, 3.0f, 4.0f};  // the trigger the player stands in to use the lever
constexpr Vec3 kSpikesAt{-10.0f, 4.0f, -10.0f};
constexpr Vec3 kSpikesSize{3.0f, 0.5f, 3.0f};
constexpr Vec3 kSpikesTrigger{3.0f, 4.0f, 3.0f};
constexpr Vec3 kDayNightLeverAt{10.0f, 0.6f, -20.0f};
constexpr Vec3 kSignAt{0.0f, 3.0f, -14.0f};
constexpr Vec3 kSignSize{2.0f, 1.0f, 0.1f};

// A stand-in enemy until the template's own enemies arrive: it registers like one and goes down when
// the player runs into it, so the kill objective can be played.
class PracticeTarget : public engine::ComponentOf<PracticeTarget> {
 public:
  // Finds the manager by searching the scene, so a manager must be there by the time this runs for
  // the target to count as an enemy. Without one the target still works and can die, as the handle
  // is checked before both uses.
  void onStart() override {
    manager_ = engine::Handle<game::EnemyManager>(scene().findComponent<game::EnemyManager>());
    if (game::EnemyManager* manager = manager_.get()) manager->RegisterEnemy(*this);
    if (auto* health = object().getComponent<game::Health>()) {
      health->onDie.subscribe(*this, [this] {
        // Unregisters before asking for the object's removal, so the manager is told while the
        // target still exists.
        if (game::EnemyManager* manager = manager_.get()) manager->UnregisterEnemy(*this);
        scene().destroy(object());
      });
    }
  }
  // Reacts only to an object that carries the player's controller, so other colliders passing
  // through do nothing. The damage goes through Damageable and equals maxHealth, so a change to
  // kTargetHealth needs no change here.
  void onTriggerEnter(engine::Collider& other) override {
    if (other.object().getComponent<game::PlayerCharacterController>() == nullptr) return;
    auto* part = object().getComponent<game::Damageable>();
    if (part != nullptr && part->health) part->InflictDamage(part->health->maxHealth, false, &other.object());
  }

 private:
  engine::Handle<game::EnemyManager> manager_;
};

// The scene gets its own camera, since it has no player to bring one.
void endScene(engine::Scene& scene, const std::string& message) {
  engine::SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  engine::SceneObject& overlay = kit::canvas(scene, "Canvas");
  kit::label(scene, "Message", overlay, {0.0f, 0.0f}, kMessageSize, message, 64);
}

void buildWin(engine::Scene& scene) { endScene(scene, "Victory"); }
void buildLose(engine::Scene& scene) { endScene(scene, "Defeat"); }

void target(engine::Scene& scene, std::string name, Vec3 position) {
  engine::SceneObject& t =
      kit::shape(scene, std::move(name), nullptr, position, engine::ShapeKind::Capsule, kTargetSize,
                 "Materials/PracticeTarget", kTargetColour);
  // Must stay a trigger: PracticeTarget does its work in onTriggerEnter, which a solid collider
  // would not call.
  kit::boxCollider(t, kTargetSize, true);
  t.addComponent<game::Health>().maxHealth = kTargetHealth;
  t.addComponent<game::Damageable>();
  // Differs from the player's affiliation of 0 set in templatePlayer, which keeps the two on
  // separate sides.
  t.addComponent<game::Actor>().affiliation = kTargetAffiliation;
  t.addComponent<PracticeTarget>();
}

// Makes only the body and the bobbing; the caller adds the component that decides what picking it
// up does. The trigger is 1.0 wide around a 0.6 box, so it reaches 0.2 past the visible box on
// each side.
engine::SceneObject& pickupAt(engine::Scene& scene, std::string name, Vec3 position, std::string_view material,
                              Vec4 colour) {
  engine::SceneObject& p =
      kit::shape(scene, std::move(name), nullptr, position, engine::ShapeKind::Box, Vec3(0.6f), material, colour);
  kit::boxCollider(p, Vec3(1.0f), true);
  p.addComponent<game::Pickup>().bobbingAmount = 0.3f;
  return p;
}

// The lever raises nothing here; its lamp beside it shows where it stands.
void leverWithLamp(engine::Scene& scene, engine::SceneObject& player) {
  engine::SceneObject& lever = kit::shape(scene, "Lever", nullptr, kLeverAt, engine::ShapeKind::Box, kLeverSize,
                                          "Materials/PracticeProp", kPropColour);
  kit::boxCollider(lever, kLeverReach, true);
  engine::SceneObject& prompt = kit::shape(scene, "LeverPrompt", &lever, {0.0f, 1.5f, 0.0f}, engine::ShapeKind::Box,
                                           Vec3(0.4f), "Materials/PracticePrompt", kPromptColour);
  // Hides the prompt by its renderer alone; the object itself stays active for the lever logic
  // that holds it.
  if (auto* r = prompt.getComponent<engine::Renderer>()) r->setEnabled(false);
  auto& logic = lever.addComponent<game::LeverLogic>();
  logic.Player = player.handle();
  logic.PopUp = prompt.handle();
  engine::SceneObject& lamp = kit::shape(scene, "LeverLamp", &lever, {0.6f, 0.8f, 0.0f}, engine::ShapeKind::Box,
                                         Vec3(0.3f), "Materials/PracticeLamp", kPropColour);
  auto& light = lamp.addComponent<game::ButtonLamp>();
  light.lamp = lamp.handle();
  light.lightColor = game::eColor::Green;
  light.on = true;
}

void ceilingSpikes(engine::Scene& scene) {
  engine::SceneObject& spikes = kit::shape(scene, "SpikesCeiling", nullptr, kSpikesAt, engine::ShapeKind::Box,
                                           kSpikesSize, "Materials/PracticeProp", kPropColour);
  // The zone hangs 2 below the slab, at 4 - 2 = 2, and is 4 high, so it covers 0 to 4: from the
  // ground up to the slab's centre.
  engine::SceneObject& zone = kit::group(scene, "SpikesTrigger", &spikes, {0.0f, -2.0f, 0.0f});
  kit::boxCollider(zone, kSpikesTrigger, true);
  zone.addComponent<game::SpikesCeiling>();
}

// The starting state is set in three places that must agree: Day is left active, Night is switched
// off, and the lever's isDay is true.
void dayNightLever(engine::Scene& scene) {
  engine::SceneObject& sky = kit::group(scene, "DayNight");
  auto& manager = sky.addComponent<game::DayNight_Manager>();
  manager.day = kit::group(scene, "Day", &sky).handle();
  engine::SceneObject& night = kit::group(scene, "Night", &sky);
  night.setActive(false);
  manager.night = night.handle();
  engine::SceneObject& lever = kit::shape(scene, "DayNightLever", nullptr, kDayNightLeverAt, engine::ShapeKind::Box,
                                          kLeverSize, "Materials/PracticeProp", kPropColour);
  // Fits the lever's visible size and is no trigger, unlike the first lever's wide reach zone.
  kit::boxCollider(lever, kLeverSize);
  auto& tap = lever.addComponent<game::DayNightLever>();
  tap.manager = engine::Handle<game::DayNight_Manager>(&manager);
  tap.isDay = true;
}

// The sign looks for a "PlayerCamera"; the template player's camera goes by "Main Camera", so an
// empty point riding on it lends the sign its facing.
void cameraFacingSign(engine::Scene& scene, engine::SceneObject& player) {
  engine::SceneObject* camera = player.findChild("Main Camera");
  // With no "Main Camera" child the point rides on the player itself, so an object of this name
  // exists either way.
  kit::group(scene, game::kPlayerCameraName, camera != nullptr ? camera : &player);
  kit::shape(scene, "Sign", nullptr, kSignAt, engine::ShapeKind::Box, kSignSize, "Materials/PracticeSign",
             kItemColour)
      .addComponent<game::LookAtCam>();
}

// Managers go in before the targets, which search for the enemy manager when they start. The
// player is made before the weapons, lever and sign, which take it as an argument.
void buildPractice(engine::Scene& scene) {
  kit::templateAudio(scene);
  kit::templateManagers(scene);
  // One unit thick and centred at -0.5, so its top lies at height 0, the height of the player's
  // start.
  engine::SceneObject& ground = kit::shape(scene, "Ground", nullptr, {0.0f, -0.5f, 0.0f}, engine::ShapeKind::Box,
                                           kGroundSize, "Materials/PracticeGround", kGroundColour);
  kit::boxCollider(ground, kGroundSize);
  engine::SceneObject& player = kit::templatePlayer(scene, kPlayerStart);
  // Used without a null check because templatePlayer adds the controller itself.
  player.getComponent<game::PlayerCharacterController>()->recievesFallDamage = true;
  kit::templateWeapons(scene, player);
  kit::templateHud(scene);
  leverWithLamp(scene, player);
  ceilingSpikes(scene);
  dayNightLever(scene);
  cameraFacingSign(scene, player);

  // Enemies before the kill objective, so its start step counts them all.
  target(scene, "Target1", {-6.0f, 0.0f, 0.0f});
  target(scene, "Target2", {0.0f, 0.0f, 4.0f});
  target(scene, "Target3", {6.0f, 0.0f, 0.0f});
  // Stands at z 26, behind the goal box, which ends at 21.5, and still on the ground, which ends
  // at 30.
  kit::templateEnemy(scene, "Sentinel", {0.0f, 1.0f, 26.0f});

  // An objective is a general Objective plus a component for its own condition, both on one
  // object; the next two follow the same pattern.
  engine::SceneObject& kill = kit::group(scene, "ObjectiveKill");
  kill.addComponent<game::Objective>();
  kill.addComponent<game::ObjectiveKillEnemies>();

  // Three units high around y 1, so it spans -0.5 to 2.5 and its trigger leaves no gap above the
  // ground.
  engine::SceneObject& goal = kit::shape(scene, "ObjectiveReach", nullptr, {0.0f, 1.0f, 20.0f},
                                         engine::ShapeKind::Box, Vec3(3.0f), "Materials/PracticeGoal", kGoalColour);
  kit::boxCollider(goal, Vec3(3.0f), true);
  goal.addComponent<game::Objective>().title = "Reach the far end";
  goal.addComponent<game::ObjectiveReachPoint>();

  engine::SceneObject& item = pickupAt(scene, "ObjectiveItem", {12.0f, 0.5f, 10.0f}, "Materials/PracticeItem", kItemColour);
  item.addComponent<game::Objective>().title = "Pick up the crate";
  item.addComponent<game::ObjectivePickupItem>();

  engine::SceneObject& heal = pickupAt(scene, "HealthPickup", {-12.0f, 0.5f, 10.0f}, "Materials/PracticeHeal", kHealColour);
  heal.addComponent<game::HealthPickup>().healAmount = kHealAmount;
  engine::SceneObject& door = kit::shape(scene, "ExitDoor", nullptr, {25.0f, 1.5f, -25.0f}, engine::ShapeKind::Box,
                                         Vec3(2.0f, 3.0f, 0.5f), "Materials/PracticeDoor", kGoalColour);
  // The trigger is 1.0 deep around a 0.5 door, so it reaches 0.25 out of either face and can be
  // entered from both sides.
  kit::boxCollider(door, Vec3(2.0f, 3.0f, 1.0f), true);
  // The index is looked up by name while the level is built, so the order of registration may
  // change freely. If the name is not registered, the door falls back to scene 0.
  door.addComponent<game::Door_SceneChange>().level_id =
      scene.engine().scenes().indexOf(game::scenes::kWin).value_or(0);
  kit::shape(scene, "FarCrate", nullptr, {-25.0f, 0.5f, 25.0f}, engine::ShapeKind::Box, Vec3(1.0f),
             "Materials/PracticeItem", kItemColour)
      .addComponent<game::FrustumCulling>();
  // Lies 8 units from the player's start at z -20, on the same x. The player already carries a
  // Jetpack component from templatePlayer.
  pickupAt(scene, "JetpackPickup", {0.0f, 0.5f, -12.0f}, "Materials/PracticeJetpack", kTargetColour).addComponent<game::JetpackPickup>();
}

}  // namespace

// Win is registered under the same constant the practice level's exit door looks up, so the two
// cannot drift apart.
void registerTemplateScenes(engine::SceneRegistry& registry) {
  registry.add(std::string(game::scenes::kWin), buildWin);
  registry.add(std::string(game::scenes::kLose), buildLose);
  registry.add(kTemplatePractice, buildPractice);
}

}  // namespace scenes
