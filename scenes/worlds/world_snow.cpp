// The snow world: a snowfield high on a plateau, the gate by its console, ice rocks and firs, the story
// character by the console, the bomber that waits to crash, and a camp where the position reset leads.
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/core/scene_contract.h"
#include "game/gate/gate_names.h"
#include "game/story/take_damage.h"
#include "game/worlds/snow/manage_wayring_snow.h"
#include "game/worlds/snow/snow_gate_row.h"
#include "game/worlds/snow/story2.h"
#include "game/worlds/snow/swarm_machines.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"
#include "scenes/worlds/home_wave_mission.h"

namespace scenes {

namespace {
namespace names = game::gate_names;
using engine::ShapeKind;
using engine::Vec3;
using engine::Vec4;

// The plateau's top, where the position reset's height puts the player's feet (his origin stands 0.81
// above the ground).
constexpr float kGroundTop = 32.32421f;
constexpr float kPlayerAboveGround = 0.81f;
// The player starts in the mouth of the gate, inside the arrival zone, so every visit begins with the
// push-out (20 frames to clear x = 181) while the horizon closes behind him. He faces the way the
// push-out takes him, toward the console.
constexpr Vec3 kStart{180.02f, kGroundTop + kPlayerAboveGround, 90.0f};
constexpr float kStartYaw = 135.0f;
// The horizon faces the ring's turning axis, which the ring's angles (ro2, 58.5, 90) put at yaw
// 58.5 - 90 from -z; the gate stands 2.5 behind the start along it.
constexpr float kGateYaw = -31.5f;
constexpr float kGateBehindStart = 2.5f;
constexpr float kGateAboveGround = 3.9f;
// The console stands ahead and to the right of the way the push-out takes the player, turned to him: he
// sees its keys on arrival and walks straight on past it.
constexpr float kConsoleAhead = 5.0f;
constexpr float kConsoleRight = 1.6f;
constexpr float kConsoleAboveGround = 1.2f;
constexpr float kAway = -2000.0f;

constexpr Vec4 kSnow{0.93f, 0.95f, 1.0f, 1.0f};
constexpr Vec4 kIce{0.62f, 0.78f, 0.9f, 1.0f};
constexpr Vec4 kFir{0.12f, 0.3f, 0.2f, 1.0f};
constexpr Vec4 kBark{0.35f, 0.25f, 0.18f, 1.0f};

Vec3 alongYaw(float yawDegrees) {
  const float a = glm::radians(yawDegrees);
  return {std::sin(a), 0.0f, std::cos(a)};
}
Vec3 onGround(float x, float z, float height) {
  return {x, kGroundTop + height, z};
}
Vec3 consolePosition() {
  return kStart + kConsoleAhead * alongYaw(kStartYaw) + kConsoleRight * alongYaw(kStartYaw + 90.0f) +
         Vec3(0.0f, kConsoleAboveGround - kPlayerAboveGround, 0.0f);
}
// Its keys' face (local -z) towards the start.
float consoleYaw() {
  const Vec3 to = consolePosition() - kStart;
  return glm::degrees(std::atan2(to.x, to.z));
}

void skyAndSun(engine::Scene& scene) {
  if (engine::RenderSettings* settings = engine::renderSettings(scene)) {
    settings->skyMaterial = kit::material(scene, "Skies/Snow", {0.72f, 0.8f, 0.9f, 1.0f});
    settings->ambientColour = {0.42f, 0.45f, 0.52f, 1.0f};
  }
  engine::SceneObject& sun = kit::group(scene, "Sun", nullptr, onGround(180.0f, 90.0f, 120.0f));
  sun.setEulerAngles({50.0f, -40.0f, 0.0f});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.setIntensity(0.9f);
  light.setColour({1.0f, 0.96f, 0.9f, 1.0f});
}

void landscape(engine::Scene& scene) {
  constexpr Vec3 kGround{800.0f, 1.0f, 800.0f};
  engine::SceneObject& ground = kit::shape(scene, "Ground", nullptr, {200.0f, kGroundTop - 0.5f, 200.0f},
                                           ShapeKind::Box, kGround, "Materials/Ground/Snow_Scene_01", kSnow);
  kit::boxCollider(ground, kGround);
  struct Rock {
    Vec3 at;
    Vec3 size;
  };
  const Rock rocks[] = {{onGround(150.0f, 132.0f, 8.0f), {18.0f, 26.0f, 14.0f}},
                        {onGround(232.0f, 52.0f, 5.0f), {12.0f, 16.0f, 12.0f}},
                        {onGround(205.0f, 150.0f, 3.0f), {9.0f, 9.0f, 7.0f}},
                        {onGround(250.0f, 300.0f, 10.0f), {24.0f, 30.0f, 20.0f}}};
  for (const Rock& r : rocks) {
    kit::boxCollider(kit::shape(scene, "IceRock", nullptr, r.at, ShapeKind::Sphere, r.size,
                                "Materials/Landmarks/IceRock", kIce),
                     r.size * 0.8f);
  }
  // The plateau's rim: far peaks all round.
  for (auto [x, z, size] : {std::tuple{-120.0f, 260.0f, 140.0f}, std::tuple{420.0f, -160.0f, 180.0f},
                            std::tuple{520.0f, 260.0f, 150.0f}, std::tuple{80.0f, -220.0f, 160.0f},
                            std::tuple{260.0f, 620.0f, 200.0f}, std::tuple{-160.0f, -40.0f, 120.0f}}) {
    const Vec3 extent{size, 0.9f * size, size};
    kit::boxCollider(kit::shape(scene, "Peak", nullptr, onGround(x, z, 0.0f), ShapeKind::Sphere, extent,
                                "Materials/Landmarks/Peak", {0.8f, 0.84f, 0.9f, 1.0f}),
                     extent * 0.7f);
  }
  // Drifts the player walks over.
  for (Vec3 at :
       {onGround(196.0f, 96.0f, 0.0f), onGround(168.0f, 70.0f, 0.0f), onGround(215.0f, 120.0f, 0.0f)}) {
    kit::shape(scene, "SnowDrift", nullptr, at, ShapeKind::Sphere, {9.0f, 1.2f, 6.0f},
               "Materials/Landmarks/SnowDrift", kSnow);
  }
  for (Vec3 at :
       {onGround(165.0f, 105.0f, 0.0f), onGround(172.0f, 112.0f, 0.0f), onGround(198.0f, 70.0f, 0.0f),
        onGround(205.0f, 112.0f, 0.0f), onGround(160.0f, 84.0f, 0.0f), onGround(222.0f, 96.0f, 0.0f)}) {
    kit::boxCollider(kit::shape(scene, "FirTrunk", nullptr, at + Vec3(0.0f, 1.0f, 0.0f), ShapeKind::Cylinder,
                                {0.5f, 2.0f, 0.5f}, "Materials/Landmarks/FirTrunk", kBark),
                     {0.5f, 2.0f, 0.5f});
    kit::shape(scene, "Fir", nullptr, at + Vec3(0.0f, 4.5f, 0.0f), ShapeKind::Capsule, {2.6f, 6.0f, 2.6f},
               "Materials/Landmarks/Fir", kFir);
  }
}

// The camp where the position reset puts the player: far out on the plateau, its hut beside the spot.
void camp(engine::Scene& scene) {
  const Vec3 reset = game::kSnowWorldGate.panels.resetPosition;
  const Vec3 hut{reset.x + 6.0f, kGroundTop + 1.5f, reset.z + 4.0f};
  kit::boxCollider(kit::shape(scene, "CampHut", nullptr, hut, ShapeKind::Box, {4.0f, 3.0f, 5.0f},
                              "Materials/Landmarks/CampHut", {0.55f, 0.32f, 0.2f, 1.0f}),
                   {4.0f, 3.0f, 5.0f});
}

// The gate's centre: behind the start, its horizon facing it.
Vec3 gatePosition() {
  return kStart - kGateBehindStart * alongYaw(kGateYaw + 180.0f) +
         Vec3(0.0f, kGateAboveGround - kPlayerAboveGround, 0.0f);
}

engine::SceneObject& gateAndConsole(engine::Scene& scene) {
  const Vec3 gateAt = gatePosition();
  // The kit stands the ring along the axis its angles turn it about; the horizon faces the start.
  engine::SceneObject& gate =
      kit::firstStyleGate(scene, "FinalGateV2 1", gateAt, game::kSnowWorldGate.ring, kGateYaw);
  kit::gateTravel(scene, gate, game::World::Snow);
  // The second style's gate waits out of sight until the style switch brings it.
  kit::shape(scene, "Corvane_Wayring", nullptr, gateAt + Vec3(0.0f, kAway, 0.0f), ShapeKind::Ring,
             {7.0f, 7.0f, 0.6f}, "Materials/Other/TessanGate", {0.3f, 0.3f, 0.35f, 1.0f});

  const Vec3 consoleAt = consolePosition();
  kit::firstStyleConsole(scene, "FinalKelpadV3", consoleAt, {.yawDegrees = consoleYaw()});
  kit::consoleStand(scene, consoleAt, kGroundTop, consoleYaw());
  return gate;
}

engine::SceneObject& camera(engine::Scene& scene, std::string name, Vec3 at, Vec3 euler, bool enabled) {
  engine::SceneObject& o = kit::group(scene, std::move(name), nullptr, at);
  o.setLocalEulerAngles(euler);
  o.addComponent<engine::Camera>().setEnabled(enabled);
  return o;
}

// The bomber crashes at the foot of the far rock; the follow camera, drawn under the player's view until
// the mission raises it, watches the spot.
void crashSite(engine::Scene& scene) {
  const Vec3 site = onGround(226.0f, 62.0f, 1.0f);
  engine::SceneObject& bomber =
      kit::shape(scene, std::string(names::kDrevan), nullptr, site, ShapeKind::Capsule, {4.0f, 2.0f, 12.0f},
                 "Materials/Story/Drevan", {0.25f, 0.24f, 0.28f, 1.0f});
  auto& crash = bomber.addComponent<engine::AnimationPlayer>();
  engine::AnimationClip clip;
  clip.name = "Drevancrash";
  for (auto [time, offset] : {std::pair{0.0f, Vec3(-60.0f, 70.0f, 40.0f)}, std::pair{6.0f, Vec3(0.0f)}}) {
    engine::TransformKey key;
    key.time = time;
    key.localPosition = site + offset;
    clip.keys.push_back(key);
  }
  crash.addClip(std::move(clip));
  // The wreck's smoke and fire burn from the start; the manager's start step puts them out until the crash.
  kit::group(scene, std::string(names::kDrevanSmoke), &bomber, {0.0f, 1.5f, 0.0f})
      .addComponent<engine::ParticleSystem>()
      .playOnLoad = true;
  kit::group(scene, std::string(names::kDrevanFire), &bomber, {0.0f, 0.5f, 2.0f})
      .addComponent<engine::ParticleSystem>()
      .playOnLoad = true;
  // Looking down on the spot from above the slope, so that the wreck sits above the dialogue panel.
  camera(scene, std::string(names::kFollowCamera), site + Vec3(-14.0f, 8.0f, 10.0f), {30.0f, 125.0f, 0.0f},
         true)
      .getComponent<engine::Camera>()
      ->depth = -3.0f;
}

// The second story character beside the console, its quest marker over it.
void storyCharacter(engine::Scene& scene) {
  engine::SceneObject& quenby = kit::shape(
      scene, std::string(names::kQuenbyOk), nullptr, onGround(187.0f, 85.8f, 0.9f), ShapeKind::Capsule,
      {0.8f, 1.8f, 0.8f}, "Materials/Story/Quenby", {0.55f, 0.25f, 0.45f, 1.0f});
  kit::boxCollider(quenby, {0.8f, 1.8f, 0.8f});
  kit::shape(scene, std::string(names::kExclamationMark), &quenby, {-0.48f, 1.25f, 0.0f}, ShapeKind::Box,
             {0.15f, 0.5f, 0.15f}, "Materials/Story/Marker", {1.0f, 0.85f, 0.1f, 1.0f});
}

// The third view, over the gate; the console's close-up comes with the gate world's pieces.
void cameras(engine::Scene& scene) {
  camera(scene, std::string(names::kThridCamera), onGround(200.0f, 70.0f, 14.0f), {25.0f, -55.0f, 0.0f},
         false);
}

void dialoguePanel(engine::Scene& scene) {
  engine::SceneObject& ui = *scene.findAny("UI");
  // Placed on screen; the start step moves it 2000 to the left until the mission shows it. Over the
  // on-screen controls, between the planet list and the view button on every window shape, and tall
  // enough for the four paragraphs of the third dialogue over its continue button.
  engine::SceneObject& dialogue =
      kit::pin(kit::sheet(scene, std::string(names::kDialogue), ui, kit::kDialoguePanelAt,
                          {kit::kDialoguePanelWidth, 300.0f}),
               kit::edge::kBottom);
  kit::label(scene, std::string(names::kQuenbyDialogue), dialogue, {0.0f, 30.0f},
             {kit::kDialoguePanelWidth - 40.0f, 220.0f}, "", 20)
      .getComponent<engine::TextLabel>()
      ->wrap = true;
  kit::button(scene, std::string(names::kContinueDialogue), dialogue, {330.0f, -115.0f}, {140.0f, 50.0f},
              "Continue");
}

// The snow world's mission: the story, the swarm's templates and spawn points by the wreck, its sounds,
// the counter panel and the player's hit points. The mother comes down beside the wreck; its units come
// out of the wreck itself and walk over the snow at the player.
namespace swarm {
constexpr Vec3 kMotherPoint{214.0f, kGroundTop + 1.6f, 70.0f};
constexpr float kMotherYaw = -120.0f;  // towards the gate
constexpr Vec3 kUnitsOut{220.0f, kGroundTop + 0.6f, 66.0f};
constexpr float kMotherRadius = 1.6f;
constexpr float kMotherDeath = 2.0f;  // seconds of its collapse
constexpr float kUnitHalfHeight = 0.6f;
constexpr float kUnitRadius = 0.6f;
constexpr int kUnitLegs = 8;
constexpr float kRemainsSize = 1.4f;
// Where the swarm walks: from the wreck to the player, over the snow between the wreck, the gate and the
// character, with room round them; its surface is built there alone, and a unit whose player has gone
// farther waits at its edge.
constexpr engine::NavBounds kSwarmWalk{{150.0f, kGroundTop - 0.5f, 30.0f},
                                       {260.0f, kGroundTop + 1.0f, 140.0f}};
constexpr Vec4 kShell{0.3f, 0.32f, 0.36f, 1.0f};
constexpr Vec4 kEye{1.0f, 0.2f, 0.15f, 1.0f};

// The shot-down mother sinks into the snow over its death state.
class Collapse : public engine::StateBehaviourOf<Collapse> {
 public:
  void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                    int /*layer*/) override {
    size_ = animator.object().localScale();
  }
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int /*layer*/) override {
    animator.object().setLocalScale(size_ * std::max(0.05f, 1.0f - state.normalizedTime));
  }

 private:
  Vec3 size_{1.0f};
};

engine::AnimatorGraph motherStates() {
  engine::AnimatorGraph graph;
  graph.parameters.push_back({.name = "Die", .kind = engine::ParameterKind::Bool});
  graph.states.push_back({.name = "Alive", .loop = true});
  graph.states.push_back({.name = "Die", .length = kMotherDeath});
  engine::StateTransition dying;
  dying.to = "Die";
  dying.conditions.push_back({.parameter = "Die"});
  graph.transitions.push_back(std::move(dying));
  return graph;
}

engine::AnimatorGraph unitStates() {
  engine::AnimatorGraph graph;
  for (const char* parameter : {"isAttack", "ismoving"}) {
    graph.parameters.push_back({.name = parameter, .kind = engine::ParameterKind::Bool});
  }
  graph.states.push_back({.name = "Alive", .loop = true});
  return graph;
}

// Both machines are struck by trigger contacts, on a kinematic body that their own motion carries.
void struckByTriggers(engine::SceneObject& root, engine::Collider& collider) {
  root.setTag(std::string(game::tags::kEnemy));
  root.setLayer(game::layers::kSoldiers);
  root.addComponent<engine::Rigidbody>().setKinematic(true);
  collider.setTrigger(true);
}

// A template drawn as one placeholder shape, with the parts `finish` adds; made once and kept.
struct Look {
  const char* path;
  const char* name;
  ShapeKind shape;
  Vec3 size;
  const char* material;
  Vec4 colour;
};
engine::Handle<engine::SceneObject> madeOnce(engine::Scene& scene, const Look& look,
                                             void (*finish)(engine::Scene&, engine::SceneObject&)) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.loadTemplate(look.path)) return existing;
  engine::SceneObject& root = resources.addTemplate(look.path, look.name);
  root.addComponent<engine::Renderer>(engine::PlaceholderShape{look.shape, look.size},
                                      kit::material(scene, look.material, look.colour));
  finish(scene, root);
  return root.handle();
}

constexpr Look kRemains{"Prefabs/SkelderRemains",
                        "SkelderRemains",
                        ShapeKind::Sphere,
                        {kRemainsSize, 0.3f, kRemainsSize},
                        "Materials/Story/SkelderRemains",
                        {0.12f, 0.12f, 0.14f, 1.0f}};
constexpr Look kUnit{"Prefabs/Skelder",
                     "Skelder",
                     ShapeKind::Sphere,
                     {2.0f * kUnitRadius, 2.0f * kUnitHalfHeight, 2.4f * kUnitRadius},
                     "Materials/Story/SkelderShell",
                     kShell};
constexpr Look kMother{"Prefabs/MotherSkelder",
                       "MotherSkelder",
                       ShapeKind::Sphere,
                       {2.0f * kMotherRadius, 1.6f * kMotherRadius, 2.0f * kMotherRadius},
                       "Materials/Story/SkelderMother",
                       {0.38f, 0.3f, 0.4f, 1.0f}};

void remainsParts(engine::Scene& /*scene*/, engine::SceneObject& root) {
  root.addComponent<game::ManageDieSkelder>();
}

// A crawling machine: a shell on eight legs, two red eyes, a cannon and a tail; its muzzle is child 13 and
// the point its remains are left at child 14.
void unitParts(engine::Scene& scene, engine::SceneObject& root) {
  engine::Scene& templates = scene.engine().resources().templateScene();
  struckByTriggers(root, root.addComponent<engine::SphereCollider>(kUnitRadius));
  for (int i = 0; i < kUnitLegs; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float along = -0.45f + 0.3f * static_cast<float>(i / 2);
    kit::shape(templates, "Leg", &root, {side * 0.65f, -0.35f, along}, ShapeKind::Box, {0.5f, 0.08f, 0.08f},
               kUnit.material, kShell)
        .setLocalEulerAngles({0.0f, 0.0f, side * -30.0f});
  }
  for (float x : {-0.18f, 0.18f}) {
    kit::shape(templates, "Eye", &root, {x, 0.25f, 0.62f}, ShapeKind::Sphere, Vec3(0.16f),
               "Materials/Story/SkelderEye", kEye);
  }
  kit::shape(templates, "Cannon", &root, {0.0f, 0.1f, 0.7f}, ShapeKind::Cylinder, {0.12f, 0.12f, 0.5f},
             "Materials/Story/SkelderCannon", {0.15f, 0.15f, 0.17f, 1.0f})
      .setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  kit::shape(templates, "Back", &root, {0.0f, 0.45f, -0.2f}, ShapeKind::Box, {0.5f, 0.15f, 0.6f},
             kUnit.material, kShell);
  kit::shape(templates, "Tail", &root, {0.0f, 0.1f, -0.7f}, ShapeKind::Cylinder, {0.08f, 0.08f, 0.4f},
             kUnit.material, kShell)
      .setLocalEulerAngles({-60.0f, 0.0f, 0.0f});
  kit::group(templates, "BulletSpawnPoint", &root, {0.0f, 0.1f, 1.1f});
  kit::group(templates, "RemainsPoint", &root, {0.0f, -kUnitHalfHeight, 0.0f});

  auto& machine = root.addComponent<game::ManageSkelder>();
  machine.whatIsPlayer = engine::layerBit(game::layers::kPlayer);
  machine.Prefabs.bulletPrefab = storySoldierBullet(scene);
  machine.Prefabs.SkelderPrefab = madeOnce(scene, kRemains, &remainsParts);
  // The machine finds its animator and agent on its own object (a handle set here would point into the
  // template).
  root.addComponent<engine::Animator>(unitStates());
  root.addComponent<engine::NavAgent>().baseOffset = kUnitHalfHeight;
}

// The mother: a domed hive with a glowing eye ring.
void motherParts(engine::Scene& scene, engine::SceneObject& root) {
  struckByTriggers(root, root.addComponent<engine::SphereCollider>(kMotherRadius));
  kit::shape(scene.engine().resources().templateScene(), "MotherEyes", &root, {0.0f, 0.4f, 0.0f},
             ShapeKind::Ring, {2.1f * kMotherRadius, 2.1f * kMotherRadius, 0.2f},
             "Materials/Story/SkelderEye", kEye)
      .setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  root.addComponent<game::ManageMotherSkelder>().SkelderPrefab = madeOnce(scene, kUnit, &unitParts);
  root.addComponent<engine::Animator>(motherStates()).addBehaviour("Die", std::make_unique<Collapse>());
}
}  // namespace swarm

void snowMission(engine::Scene& scene, engine::SceneObject& ui, engine::SceneObject& player) {
  auto& walk = scene.createObject("SkelderGround").addComponent<engine::NavigationArea>();
  walk.settings = engine::NavBuildSettings::forWalkers(swarm::kUnitRadius, 2.0f * swarm::kUnitHalfHeight);
  walk.areas = {swarm::kSwarmWalk};
  engine::SceneObject& sounds = *scene.findAny("Sounds");
  kit::sound(scene, "SkelderComing", &sounds, 3.0f);
  kit::sound(scene, "SkelderRun", &sounds, 2.0f, /*loop=*/true);
  kit::sound(scene, "SkelderDeath", &sounds, 2.0f);
  kit::group(scene, "LieuCrash", nullptr, swarm::kUnitsOut)
      .setLocalEulerAngles({0.0f, swarm::kMotherYaw, 0.0f});
  engine::SceneObject& motherPoint = kit::group(scene, "SkelderMotherPoint", nullptr, swarm::kMotherPoint);
  motherPoint.setLocalEulerAngles({0.0f, swarm::kMotherYaw, 0.0f});
  auto& story = scene.createObject("Story2").addComponent<game::Story2>();
  story.SkelderSpawnPoint = motherPoint.handle();
  story.SkelderMotherPrefab = swarm::madeOnce(scene, swarm::kMother, &swarm::motherParts);
  wavePanel(scene, ui);
  damageScreen(scene, ui);
  player.addComponent<game::TakeDamage>();
}
}  // namespace

void buildSnowWorld(engine::Scene& scene) {
  // The gate manager comes first: its creation step runs before its companions'.
  const kit::GateWorldLayout layout{.world = game::World::Snow,
                                    .gatePosition = gatePosition(),
                                    .startPoint = kStart,
                                    .startYaw = kStartYaw,
                                    .groundColour = kSnow,
                                    .groundTop = kGroundTop};
  kit::gateManager<game::ManageWayringSnow>(scene, layout.gatePosition);

  skyAndSun(scene);
  landscape(scene);
  kit::gateSounds(scene);
  kit::sound(scene, std::string(names::kCrashShip), scene.findAny("Sounds"), 4.0f);
  engine::SceneObject& gate = gateAndConsole(scene);
  kit::group(scene, "StartPoint", nullptr, kStart).setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
  engine::SceneObject& player = kit::mobilePlayer(scene, kStart, kStartYaw);
  engine::SceneObject& ui = kit::canvas(scene, "UI");
  kit::mobileControls(scene, ui);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialSnow>(scene);
  // The pieces' second-style light belongs in front of this gate's horizon.
  if (engine::SceneObject* grey = scene.findAny(names::kGreyLight)) {
    grey->setLocalPosition(gate.position() + 2.0f * alongYaw(kGateYaw + 180.0f));
  }
  cameras(scene);
  crashSite(scene);
  storyCharacter(scene);
  dialoguePanel(scene);
  camp(scene);
  kit::worldExtras(scene, game::World::Snow, {.module = onGround(184.0f, 95.0f, 0.45f)});
  kit::secondStyleConsole<game::ManageWayringVelmorSnow>(scene, game::Console::Snow, gate.position());
  snowMission(scene, ui, player);
}

}  // namespace scenes
