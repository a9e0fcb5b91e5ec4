// The snow world: a snowfield high on a plateau, the gate by its console, ice rocks and firs, the story
// character by the console, the bomber that waits to crash, and a camp where the position reset leads.
#include <cmath>
#include <tuple>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "game/autodial/auto_dial.h"
#include "engine/ui/image.h"
#include "game/worlds/snow/manage_wayring_snow.h"
#include "game/worlds/snow/snow_gate_row.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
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
constexpr float kConsoleAhead = 5.0f;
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

// The placeholder ring is a tube about its own z; the ring's angles turn the model about the axis that
// (ro2, 58.5, 90) keeps still, its local y. The tube goes on a child standing along y, and the ring
// starts at the angle the start step gives it.
void ringAboutItsAxis(engine::Scene& scene, engine::SceneObject& gate) {
  engine::SceneObject* ring = gate.findChild("Ring.001");
  if (ring == nullptr) return;
  auto* renderer = ring->getComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  renderer->setEnabled(false);
  engine::SceneObject& face = kit::group(scene, "RingFace", ring);
  face.setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  face.addComponent<engine::Renderer>(renderer->shape, renderer->material());
  const game::RingPolicy& angles = game::kSnowWorldGate.ring;
  ring->setEulerAngles({angles.pitchSign * angles.startAngle, angles.yaw, angles.roll});
}

// The gate's centre: behind the start, its horizon facing it.
Vec3 gatePosition() {
  return kStart - kGateBehindStart * alongYaw(kGateYaw + 180.0f) +
         Vec3(0.0f, kGateAboveGround - kPlayerAboveGround, 0.0f);
}

engine::SceneObject& gateAndConsole(engine::Scene& scene) {
  const Vec3 gateAt = gatePosition();
  engine::SceneObject& gate = kit::firstStyleGate(scene, "FinalGateV2 1", gateAt);
  gate.setLocalEulerAngles({0.0f, kGateYaw, 0.0f});
  ringAboutItsAxis(scene, gate);
  kit::gatePlinth(scene, gateAt, kGroundTop).setLocalEulerAngles({0.0f, kGateYaw, 0.0f});
  kit::gateTravel(scene, gate, game::World::Snow);
  // The second style's gate waits out of sight until the style switch brings it.
  kit::shape(scene, "Corvane_Wayring", nullptr, gateAt + Vec3(0.0f, kAway, 0.0f), ShapeKind::Ring,
             {7.0f, 7.0f, 0.6f}, "Materials/Other/TessanGate", {0.3f, 0.3f, 0.35f, 1.0f});

  const Vec3 consoleAt = kStart + kConsoleAhead * alongYaw(kStartYaw) +
                         Vec3(0.0f, kConsoleAboveGround - kPlayerAboveGround, 0.0f);
  kit::firstStyleConsole(scene, "FinalKelpadV3", consoleAt).setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
  kit::consoleStand(scene, consoleAt, kGroundTop).setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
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
      kit::shape(scene, "Drevan", nullptr, site, ShapeKind::Capsule, {4.0f, 2.0f, 12.0f},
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
  kit::group(scene, "Particle System", &bomber, {0.0f, 1.5f, 0.0f})
      .addComponent<engine::ParticleSystem>()
      .playOnLoad = true;
  kit::group(scene, "fireFx", &bomber, {0.0f, 0.5f, 2.0f}).addComponent<engine::ParticleSystem>().playOnLoad =
      true;
  camera(scene, "FollowCamera", site + Vec3(-20.0f, 8.0f, 14.0f), {15.0f, 125.0f, 0.0f}, true)
      .getComponent<engine::Camera>()
      ->depth = -3.0f;
}

// The second story character beside the console, its quest marker over it.
void storyCharacter(engine::Scene& scene) {
  engine::SceneObject& quenby =
      kit::shape(scene, "QuenbyOK", nullptr, onGround(187.0f, 85.8f, 0.9f), ShapeKind::Capsule,
                 {0.8f, 1.8f, 0.8f}, "Materials/Story/Quenby", {0.55f, 0.25f, 0.45f, 1.0f});
  kit::boxCollider(quenby, {0.8f, 1.8f, 0.8f});
  kit::shape(scene, "VerticalIconExclamationMark3D", &quenby, {-0.48f, 1.25f, 0.0f}, ShapeKind::Box,
             {0.15f, 0.5f, 0.15f}, "Materials/Story/Marker", {1.0f, 0.85f, 0.1f, 1.0f});
}

void cameras(engine::Scene& scene) {
  // The console close-up, in front of its keys, and the third view over the gate.
  engine::SceneObject* console = scene.findAny("FinalKelpadV3");
  engine::SceneObject* close = scene.findAny("SecondCamera");
  if (console != nullptr && close != nullptr) {
    close->setLocalPosition(console->position() - 1.6f * alongYaw(kStartYaw) + Vec3(0.0f, 0.4f, 0.0f));
    close->setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
  }
  camera(scene, "ThridCamera", onGround(200.0f, 70.0f, 14.0f), {25.0f, -55.0f, 0.0f}, false);
}

void dialoguePanel(engine::Scene& scene) {
  engine::SceneObject& ui = *scene.findAny("UI");
  // Placed on screen; the start step moves it 2000 to the left until the mission shows it.
  engine::SceneObject& dialogue = kit::panel(scene, "Dialogue", ui, {0.0f, -250.0f}, {1000.0f, 220.0f});
  kit::label(scene, "QuenbyDialogue", dialogue, {0.0f, 20.0f}, {940.0f, 160.0f}, "", 26);
  kit::button(scene, "ButtonContinueDialogue", dialogue, {420.0f, -80.0f}, {140.0f, 50.0f}, "Continue");
}
}  // namespace

void buildSnowWorld(engine::Scene& scene) {
  // The gate manager comes first: its creation step runs before its companions'.
  const kit::GateWorldLayout layout{.world = game::World::Snow,
                                    .gatePosition = gatePosition(),
                                    .startPoint = kStart,
                                    .startYaw = kStartYaw,
                                    .groundColour = kSnow};
  kit::gateManager<game::ManageWayringSnow>(scene, layout.gatePosition);

  skyAndSun(scene);
  landscape(scene);
  kit::gateSounds(scene);
  kit::sound(scene, "CrashShip", scene.findAny("Sounds"), 4.0f);
  engine::SceneObject& gate = gateAndConsole(scene);
  kit::group(scene, "StartPoint", nullptr, kStart).setLocalEulerAngles({0.0f, kStartYaw, 0.0f});
  kit::mobilePlayer(scene, kStart, kStartYaw);
  engine::SceneObject& ui = kit::canvas(scene, "UI");
  kit::mobileControls(scene, ui);
  kit::gateWorldManagerPieces(scene, layout);
  kit::planetList<game::AutoDialSnow>(scene);
  // Banners show their texts only: an empty one must not hide the view.
  for (const char* banner : {"Style 2", "Style 2 Success"}) {
    if (engine::SceneObject* o = scene.findAny(banner)) {
      if (auto* image = o->getComponent<engine::Image>()) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    }
  }
  // The pieces' second-style light belongs in front of this gate's horizon.
  if (engine::SceneObject* grey = scene.findAny("GreyLight")) {
    grey->setLocalPosition(gate.position() + 2.0f * alongYaw(kGateYaw + 180.0f));
  }
  cameras(scene);
  crashSite(scene);
  storyCharacter(scene);
  dialoguePanel(scene);
  camp(scene);
  kit::worldExtras(scene, game::World::Snow, {.module = onGround(184.0f, 95.0f, 0.45f)});
}

}  // namespace scenes
