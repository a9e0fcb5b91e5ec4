// The home world's wave mission, laid out around the gate: the mothership lands east of the ramp, beyond
// the story character; the first three waves walk from the ship to posts in front of the gate, the fourth
// steps off the terrace behind the open horizon; one post stands in the dial zone beside the console.
#include "scenes/worlds/home_wave_mission.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/scene_contract.h"
#include "game/shared/shader_names.h"
#include "game/shared/timed_self_destruct.h"
#include "game/story/story_soldier.h"
#include "game/story/take_damage.h"
#include "game/worlds/home/korvash_dialing.h"
#include "game/worlds/home/story1.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/worlds/home_world_layout.h"

namespace scenes {

namespace {
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

using home_layout::kGroundTop;
constexpr float kSoldierHalfHeight = 0.9f;
constexpr float kStanding = kGroundTop + kSoldierHalfHeight;  // a soldier's centre on the ground
constexpr float kSoldierRadius = 0.4f;

// The mothership moves in its site's frame; the site is scaled so that the ship parks 300 units up and
// lands on the ground beside the ramp's right side, short of the lookout the position reset leads to, and
// its hull is drawn at the size the site and the ship's own scale of 0.2 leave (about 36 by 9 by 54).
constexpr Vec3 kShipSite{26.848f, -76.53f, -103.964f};  // the ship lands at (80, 3, 25)
constexpr float kShipSiteScale = 0.3f;
constexpr Vec3 kHull{600.0f, 150.0f, 900.0f};

// Off the ship's left side, between it and the ramp.
constexpr Vec3 kShipSpawn{59.5f, kStanding, 5.0f};
constexpr float kShipSpawnYaw = -98.0f;  // towards the posts
// On the terrace just behind the horizon: the fourth wave seems to step out of it.
constexpr Vec3 kGateSpawn{home_layout::kGatePosition.x - 1.3f, home_layout::kTerraceTop + kSoldierHalfHeight,
                          home_layout::kGatePosition.z + 1.5f};
constexpr float kGateSpawnYaw = 90.0f;  // along the terrace to the ramp

constexpr float kConsoleZ = home_layout::kConsolePosition.z;

struct Point {
  const char* name;
  float x, z;
};
// The posts in front of the gate and what each soldier faces there (mostly the console's side). The
// third wave's first post is in the dial zone beside the console, facing it.
constexpr Point kPoints[] = {
    {"DevantPorte1", 28.0f, 4.0f},      {"DevantPorte11", 28.0f, -6.0f},
    {"DevantPorte2", 36.0f, 5.0f},      {"DevantPorte21", 36.0f, -5.0f},
    {"DevantPorte3", 44.0f, 4.0f},      {"DevantPorte31", 44.0f, -6.0f},
    {"DevantPorte4", 22.0f, 0.0f},      {"DevantPorte41", 22.0f, -10.0f},
    {"DevantPorte5", 50.0f, 0.0f},      {"DevantPorte51", 50.0f, -10.0f},
    {"DevantPorte6", 32.0f, -2.0f},     {"DevantPorte61", 32.0f, -12.0f},
    {"DevantPorte7", 31.5f, kConsoleZ}, {"DevantPorte71", home_layout::kConsolePosition.x, kConsoleZ},
    {"DevantPorte8", 40.0f, -2.0f},     {"DevantPorte81", 40.0f, -12.0f},
    {"DevantPorte9", 18.0f, 6.0f},      {"DevantPorte91", 18.0f, -4.0f},
    {"DevantPorte10", 54.0f, 6.0f},     {"DevantPorte111", 26.0f, 9.0f},
    {"DevantPorte12", 46.0f, 9.0f},     {"DevantPyramide", -5.0f, 85.0f},
};
// On the console's right as one faces its keys, clear of the start and of the way to the console.
constexpr Vec3 kDialZone{31.5f, kGroundTop + 1.5f, kConsoleZ};
constexpr Vec3 kDialZoneSize{4.0f, 3.0f, 4.0f};

constexpr const char* kSoldierTemplate = "Prefabs/Korvash";
constexpr const char* kSoldierBulletTemplate = "Prefabs/KorvashBullet";
constexpr float kSoldierBulletRadius = 0.12f;
constexpr float kSoldierBulletMass = 0.05f;
constexpr float kSoldierBulletLife = 6.0f;  // 24 units at their speed, twice the attack range
constexpr float kFallTime = 0.6f;
// Where the soldiers walk, with room to chase the player a little beyond: the sand in front of the gate
// from the ship's spawn point to the posts and the dial zone, the ramp and the terrace the fourth wave
// comes down, and the way round the ramp's left to the post before the pyramid. Their surface is built
// there alone, from the ground to the terrace's top.
constexpr float kWalkLow = kGroundTop - 0.5f;
constexpr float kWalkHigh = home_layout::kTerraceTop + 1.0f;
constexpr engine::NavBounds kSoldiersWalk[] = {
    {{10.0f, kWalkLow, -22.0f}, {82.0f, kWalkHigh, 40.0f}},
    {{15.0f, kWalkLow, 40.0f}, {60.0f, kWalkHigh, 92.0f}},
    {{-12.0f, kWalkLow, -22.0f}, {15.0f, kWalkHigh, 92.0f}},
};
// Tiles 15 cells (12 m) wide: the dearest, where the ramp and the terrace stand over the sand, costs
// about 3.5 M instructions to build, under ten frames' worth of a fight; at 16 cells one costs over 4 M.
constexpr int kWalkTileCells = 15;
constexpr float kPostReachMargin = 0.45f;  // the soldiers reach a point within 0.5 on each axis

// The wave panel: the mission shows it at local x -752.7 and hides it at -1752.7; the group, pinned to
// the top-left corner, puts the shown place 20 in from the left edge, between the objectives banner (to
// 180 down) and the planet list (from 250), and the hidden one off the screen's left edge whatever its
// width.
constexpr Vec2 kWavePanelGroup{1012.7f, -215.0f};
constexpr Vec2 kWaveButtonSize{480.0f, 50.0f};

void place(engine::SceneObject& o, float yaw) {
  o.setLocalEulerAngles({0.0f, yaw, 0.0f});
}

// A dying soldier falls backwards over the first part of its dying state and lies there.
class FallOver : public engine::StateBehaviourOf<FallOver> {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                    int /*layer*/) override {
    upright_ = animator.object().localRotation();
  }
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int /*layer*/) override {
    const float t = std::min(state.normalizedTime * state.length / kFallTime, 1.0f);
    animator.object().setLocalRotation(upright_ * engine::quatFromEuler({-80.0f * t, 0.0f, 0.0f}));
  }

 private:
  engine::Quat upright_{1.0f, 0.0f, 0.0f, 0.0f};
};

engine::AnimatorGraph soldierStates() {
  engine::AnimatorGraph graph;
  for (const char* parameter :
       {"Ispatrolling", "IsPatrolling", "IsHold", "IsAlert", "IsAttack", "IsDieSlowly"}) {
    graph.parameters.push_back({.name = parameter, .kind = engine::ParameterKind::Bool});
  }
  graph.states.push_back({.name = "Alive", .loop = true});
  graph.states.push_back({.name = "DieSlowly", .length = game::kStorySoldierRemovalDelay});
  engine::StateTransition dying;
  dying.to = "DieSlowly";
  dying.conditions.push_back({.parameter = "IsDieSlowly"});
  graph.transitions.push_back(std::move(dying));
  return graph;
}

}  // namespace

// Slow enough to see and step aside from; it strikes once.
engine::Handle<engine::SceneObject> storySoldierBullet(engine::Scene& scene) {
  auto glow = kit::material(scene, "Materials/Story/KorvashBullet", {1.0f, 0.35f, 0.1f, 1.0f});
  glow->properties().setColour(game::kEmissionColorProperty, Vec4(1.0f, 0.3f, 0.05f, 1.0f));
  return kit::roundProjectile(scene,
                              {.path = kSoldierBulletTemplate,
                               .name = "KorvashBullet",
                               .tag = game::tags::kKorvashBullet,
                               .layer = game::layers::kSoldierBullets,
                               .radius = kSoldierBulletRadius,
                               .mass = kSoldierBulletMass,
                               .gravity = false,
                               .materialPath = "Materials/Story/KorvashBullet"},
                              [](engine::SceneObject& bullet) {
                                auto& life = bullet.addComponent<game::TimedSelfDestruct>();
                                life.lifeTime = kSoldierBulletLife;
                                life.removeOnContact = true;
                              });
}

namespace {

// The wave soldier: an armoured capsule with a visor and a rifle whose muzzle is its third child, on a
// kinematic body the navigation agent carries.
engine::Handle<engine::SceneObject> soldier(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.loadTemplate(kSoldierTemplate)) return existing;
  engine::Scene& templates = resources.templateScene();
  engine::SceneObject& root = resources.addTemplate(kSoldierTemplate, "Korvash");
  root.setTag(std::string(game::tags::kEnemy));
  root.setLayer(game::layers::kSoldiers);
  root.addComponent<engine::Renderer>(
      engine::PlaceholderShape{ShapeKind::Capsule,
                               {2.0f * kSoldierRadius, 2.0f * kSoldierHalfHeight, 2.0f * kSoldierRadius}},
      kit::material(scene, "Materials/Story/KorvashArmour", {0.45f, 0.2f, 0.15f, 1.0f}));
  root.addComponent<engine::Rigidbody>().setKinematic(true);
  root.addComponent<engine::CapsuleCollider>(kSoldierRadius, 2.0f * kSoldierHalfHeight);
  auto visor = kit::material(scene, "Materials/Story/KorvashVisor", {0.3f, 0.9f, 1.0f, 1.0f});
  visor->properties().setColour(game::kEmissionColorProperty, Vec4(0.2f, 0.8f, 1.0f, 1.0f));
  kit::shape(templates, "Visor", &root, {0.0f, 0.55f, 0.34f}, ShapeKind::Box, {0.5f, 0.14f, 0.12f},
             "Materials/Story/KorvashVisor", {0.3f, 0.9f, 1.0f, 1.0f});
  kit::shape(templates, "KorvashRifle", &root, {0.3f, 0.2f, 0.45f}, ShapeKind::Box, {0.1f, 0.12f, 0.7f},
             "Materials/Story/KorvashRifle", {0.15f, 0.15f, 0.18f, 1.0f});
  kit::group(templates, "Bullet Spawn Point", &root, {0.3f, 0.2f, 0.9f});

  auto& tut = root.addComponent<game::ShootingAiTut>();
  tut.whatIsPlayer = engine::layerBit(game::layers::kPlayer);
  tut.whatIsBullet = engine::layerBit(game::layers::kPlayerBullets);
  tut.green = kit::material(scene, "Materials/Story/KorvashPatrol", {0.35f, 0.55f, 0.25f, 1.0f});
  tut.yellow = kit::material(scene, "Materials/Story/KorvashChase", {0.9f, 0.75f, 0.2f, 1.0f});
  tut.Prefabs.bulletPrefab = storySoldierBullet(scene);
  auto& agent = root.addComponent<engine::NavAgent>();
  agent.baseOffset = kSoldierHalfHeight;
  // Short of the point by a little less than the soldier's reach, so that it stands where it turned to
  // face its look-at point instead of walking on and turning with its last steps.
  agent.stoppingDistance = kPostReachMargin;
  auto& states = root.addComponent<engine::Animator>(soldierStates());
  states.addBehaviour("DieSlowly", std::make_unique<FallOver>());
  return root.handle();
}

void mothership(engine::Scene& scene) {
  engine::SceneObject& site = kit::group(scene, "PyrmothSite", nullptr, kShipSite);
  site.setLocalScale(Vec3(kShipSiteScale));
  // The mission hides it (scale 0) at its parking point before the first frame. Its parts are sized in
  // its own units, as the hull is.
  engine::SceneObject& ship =
      kit::shape(scene, "Pyrmoth", &site, {177.1748f, 1265.1f, 429.8812f}, ShapeKind::Box, kHull,
                 "Materials/Story/Pyrmoth", {0.45f, 0.45f, 0.52f, 1.0f});
  kit::shape(scene, "PyrmothBridge", &ship, {0.0f, 110.0f, -150.0f}, ShapeKind::Sphere,
             {260.0f, 140.0f, 320.0f}, "Materials/Story/PyrmothBridge", {0.35f, 0.3f, 0.45f, 1.0f});
  auto engines = kit::material(scene, "Materials/Story/PyrmothEngines", {1.0f, 0.45f, 0.2f, 1.0f});
  engines->properties().setColour(game::kEmissionColorProperty, Vec4(1.0f, 0.4f, 0.1f, 1.0f));
  for (float x : {-200.0f, 200.0f}) {
    kit::shape(scene, x < 0.0f ? "PyrmothEngineL" : "PyrmothEngineR", &ship, {x, -20.0f, 470.0f},
               ShapeKind::Cylinder, {80.0f, 80.0f, 60.0f}, "Materials/Story/PyrmothEngines",
               {1.0f, 0.45f, 0.2f, 1.0f});
  }
}

void posts(engine::Scene& scene) {
  engine::SceneObject& group = kit::group(scene, "KorvashPosts");
  for (const Point& p : kPoints) kit::group(scene, p.name, &group, {p.x, kStanding, p.z});
}

void dialZone(engine::Scene& scene) {
  engine::SceneObject& zone = kit::group(scene, "KorvashDialing", nullptr, kDialZone);
  kit::boxCollider(zone, kDialZoneSize, /*trigger=*/true);
  // An unseen volume over its pad: a tap aimed past it (at the gate ship beyond) goes through.
  zone.setLayer(engine::kIgnoreRaycastLayer);
  zone.addComponent<game::KorvashDialing>();
  // A dark pad on the sand shows where it is.
  kit::shape(scene, "KorvashDialingPad", &zone, {0.0f, -1.45f, 0.0f}, ShapeKind::Box,
             {kDialZoneSize.x, 0.04f, kDialZoneSize.z}, "Materials/Story/DialZone",
             {0.45f, 0.3f, 0.22f, 1.0f});
}

void sounds(engine::Scene& scene) {
  engine::SceneObject& group = *scene.findAny("Sounds");
  kit::sound(scene, "KorvashTir", &group, 0.4f);
  kit::sound(scene, "KorvashCharge", &group, 1.5f);
  kit::sound(scene, "KorvashImpact", &group, 0.3f);
}

void mission(engine::Scene& scene) {
  engine::SceneObject& shipSpawn = kit::group(scene, "KorvashSpawnPoint", nullptr, kShipSpawn);
  place(shipSpawn, kShipSpawnYaw);
  engine::SceneObject& gateSpawn = kit::group(scene, "KorvashGateSpawnPoint", nullptr, kGateSpawn);
  place(gateSpawn, kGateSpawnYaw);
  auto& story = scene.createObject("Story1").addComponent<game::Story1>();
  story.Prefabs.KorvashPrefab = soldier(scene);
  story.Spawnpoints.KorvashSpawnPoint = shipSpawn.handle();
  story.Spawnpoints2.KorvashSpawnPoint = gateSpawn.handle();
}

}  // namespace

void wavePanel(engine::Scene& scene, engine::SceneObject& ui) {
  engine::SceneObject& group = kit::pinnedGroup(scene, "WavePanel", ui, kit::edge::kTopLeft, kWavePanelGroup);
  engine::SceneObject& button =
      kit::button(scene, "WaveButton", group, {-1752.7f, 0.0f}, kWaveButtonSize, "");
  button.getComponent<engine::Image>()->color = {0.1f, 0.12f, 0.16f, 0.8f};
  engine::SceneObject& text =
      kit::label(scene, "WaveNumberText", button, {0.0f, 0.0f}, kWaveButtonSize, "", 22);
  text.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
}

namespace {
engine::Image& fullScreen(engine::Scene& scene, const char* name, engine::SceneObject& canvas,
                          engine::Color colour) {
  engine::SceneObject& o = scene.createObject(name, &canvas);
  auto& rect = o.addComponent<engine::UiRect>();
  rect.anchorMin = Vec2(0.0f);
  rect.anchorMax = Vec2(1.0f);
  auto& image = o.addComponent<engine::Image>();
  image.color = colour;
  image.pointerTarget = false;
  return image;
}

}  // namespace

// The hit flash and the two vignettes over the view and under the buttons; the hit points set the
// vignettes' alpha, starting clear.
void damageScreen(engine::Scene& scene, engine::SceneObject& ui) {
  engine::SceneObject& canvas = kit::canvas(scene, "DamageCanvas");
  if (const auto* over = ui.getComponent<engine::Canvas>())
    canvas.getComponent<engine::Canvas>()->sortOrder = over->sortOrder - 1;
  fullScreen(scene, "VignetteImage", canvas, {0.0f, 0.0f, 0.0f, 0.0f});
  fullScreen(scene, "PulseImage", canvas, {0.35f, 0.0f, 0.0f, 0.0f});
  fullScreen(scene, "FlashImage", canvas, {1.0f, 0.1f, 0.05f, 0.35f});
}

void homeWaveMission(engine::Scene& scene, engine::SceneObject& ui, engine::SceneObject& player) {
  auto& walk = scene.createObject("KorvashGround").addComponent<engine::NavigationArea>();
  walk.settings = engine::NavBuildSettings::forWalkers(kSoldierRadius, 2.0f * kSoldierHalfHeight);
  walk.areas.assign(std::begin(kSoldiersWalk), std::end(kSoldiersWalk));
  // The home world is where the program starts, and its soldiers come well into the mission: their
  // surface is built over the 72 frames after the load (1.2 s), a tile a frame.
  walk.overFrames = true;
  walk.settings.tileCells = kWalkTileCells;
  mothership(scene);
  posts(scene);
  dialZone(scene);
  sounds(scene);
  mission(scene);
  wavePanel(scene, ui);
  damageScreen(scene, ui);
  player.addComponent<game::TakeDamage>();
}

}  // namespace scenes
