// The home base: a concrete gate room under the ground. The gate stands against the back wall facing
// into the room, its iris before the horizon; the player arrives in its mouth turned into the room, and
// the dialing console stands a few steps ahead of him and to his right, its keys turned to him, as every
// other world sets him down before its console. The villain's hologram appears between the gate and the
// console, clear of the way into the room; the commander speaks from the dialogue panel at the top of
// the screen. A door in the front wall leads out to the yard.
#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/autodial/auto_dial_haldor.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/core/picture_paths.h"
#include "game/extras/cloak_haldor.h"
#include "game/gate/gate_names.h"
#include "game/worlds/home_base/home_base_gate_row.h"
#include "game/worlds/home_base/manage_wayring_haldor.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
namespace names = game::gate_names;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The player's feet at the start point rest on the floor.
constexpr float kFloorTop = game::kHomeBaseStart.y - 0.8f;
// The gate stands on the floor against the back wall, its horizon facing the room (+z), the start point
// just in front of it.
constexpr Vec3 kGatePosition{-9.77f, kFloorTop + 3.3f, -59.68f};
// Where the push-out leaves the arriving player: 20 steps of 0.05 into the room.
constexpr Vec3 kArrival{game::kHomeBaseStart.x, game::kHomeBaseStart.y, game::kHomeBaseStart.z + 1.0f};
// Ahead of the arrival and far enough to the right that a walk straight on passes beside it.
constexpr Vec3 kConsolePosition{kArrival.x + 1.9f, kFloorTop + 0.9f, kArrival.z + 4.5f};
// The keys' face leans back from upright, so that they show to the standing player.
constexpr float kConsoleTilt = 35.0f;
constexpr Vec3 kHologramStand{kGatePosition.x - 3.4f, kFloorTop, kGatePosition.z + 4.2f};
constexpr float kRoomHalfWidth = 15.0f;
constexpr float kRoomBack = -62.5f;
constexpr float kRoomFront = -22.0f;
constexpr float kRoomHeight = 12.0f;
// Over the gate's end of the room; drawn mostly see-through, so what lies under it shows, to the eye as
// to a ray.
constexpr float kSkylightDepth = 16.0f;
constexpr Vec4 kSkylightGlass{0.75f, 0.9f, 1.0f, 0.1f};
constexpr engine::Vec2 kPortraitSize{150.0f, 150.0f};
// From the top-left corner; narrow enough to end before the module icons on a 4:3 window.
constexpr engine::Vec2 kDialogueAt{20.0f, -20.0f};
constexpr engine::Vec2 kDialogueSize{840.0f, 300.0f};
constexpr float kWall = 0.6f;
constexpr float kDoorWidth = 6.0f;
constexpr float kDoorHeight = 5.0f;
constexpr float kIrisClosedScale = 1.0f;
constexpr float kIrisOpenScale = 0.02f;  // drawn back into the rim
constexpr float kIrisSeconds = 3.0f;
constexpr Vec4 kConcrete{0.55f, 0.55f, 0.58f, 1.0f};
constexpr Vec4 kClearPanel{0.0f, 0.0f, 0.0f, 0.0f};

void solid(engine::Scene& scene, std::string name, Vec3 at, Vec3 size, std::string_view material,
           Vec4 colour) {
  kit::boxCollider(kit::shape(scene, std::move(name), nullptr, at, ShapeKind::Box, size, material, colour),
                   size);
}

// The floor reaches out past the room into the yard, where the position reset's lookout stands high over
// it; the gate's end of the ceiling is glass, so that the gate shows from there.
void room(engine::Scene& scene) {
  solid(scene, "Ground", {40.0f, kFloorTop - 0.5f, 20.0f}, {300.0f, 1.0f, 300.0f}, "Materials/Base/Floor",
        {0.42f, 0.42f, 0.45f, 1.0f});
  const float midZ = 0.5f * (kRoomBack + kRoomFront);
  const float depth = kRoomFront - kRoomBack;
  const float wallY = kFloorTop + 0.5f * kRoomHeight;
  const float x = kGatePosition.x;
  solid(scene, "BackWall", {x, wallY, kRoomBack}, {2.0f * kRoomHalfWidth, kRoomHeight, kWall},
        "Materials/Base/Wall", kConcrete);
  solid(scene, "LeftWall", {x - kRoomHalfWidth, wallY, midZ}, {kWall, kRoomHeight, depth},
        "Materials/Base/Wall", kConcrete);
  solid(scene, "RightWall", {x + kRoomHalfWidth, wallY, midZ}, {kWall, kRoomHeight, depth},
        "Materials/Base/Wall", kConcrete);
  // The front wall in three pieces round the door.
  const float side = kRoomHalfWidth - 0.5f * kDoorWidth;
  for (float sign : {-1.0f, 1.0f}) {
    solid(scene, sign < 0.0f ? "FrontWallLeft" : "FrontWallRight",
          {x + sign * (0.5f * kDoorWidth + 0.5f * side), wallY, kRoomFront}, {side, kRoomHeight, kWall},
          "Materials/Base/Wall", kConcrete);
  }
  solid(scene, "FrontWallLintel",
        {x, kFloorTop + kDoorHeight + 0.5f * (kRoomHeight - kDoorHeight), kRoomFront},
        {kDoorWidth, kRoomHeight - kDoorHeight, kWall}, "Materials/Base/Wall", kConcrete);
  const float ceilingY = kFloorTop + kRoomHeight;
  const float skylightFront = kRoomBack + kSkylightDepth;
  solid(scene, "Ceiling", {x, ceilingY, 0.5f * (skylightFront + kRoomFront)},
        {2.0f * kRoomHalfWidth, kWall, kRoomFront - skylightFront}, "Materials/Base/Ceiling",
        {0.35f, 0.35f, 0.38f, 1.0f});
  solid(scene, "Skylight", {x, ceilingY, 0.5f * (kRoomBack + skylightFront)},
        {2.0f * kRoomHalfWidth, kWall, kSkylightDepth}, "Materials/Base/Skylight", kSkylightGlass);
  // Stripes on the floor mark the way out of the gate.
  kit::shape(scene, "GateRamp", nullptr, {x, kFloorTop + 0.01f, kGatePosition.z + 6.0f}, ShapeKind::Box,
             {6.0f, 0.02f, 10.0f}, "Materials/Base/Walkway", {0.5f, 0.46f, 0.3f, 1.0f});
  int n = 1;
  for (float z : {-55.0f, -42.0f, -30.0f}) {
    auto& lamp =
        kit::group(scene, fmt::format("BaseLight{}", n++), nullptr, {x, kFloorTop + kRoomHeight - 1.0f, z})
            .addComponent<engine::Light>();
    lamp.setRange(30.0f);
    lamp.setIntensity(1.2f);
    lamp.setColour({1.0f, 0.95f, 0.85f, 1.0f});
  }
  auto& yard = kit::group(scene, "YardLight", nullptr, {40.0f, 60.0f, 40.0f}).addComponent<engine::Light>();
  yard.setRange(400.0f);
}

// The iris: "Iris_Mesh (1)" blocks the horizon with its collider (the manager switches it); its blades
// close over the horizon from the rim and draw back into it, on the clips the manager plays.
engine::AnimationPlayer& iris(engine::Scene& scene, engine::SceneObject& gate) {
  engine::SceneObject& mesh = kit::group(scene, std::string(names::kIrisMesh), &gate, {0.0f, 0.0f, -0.35f});
  mesh.addComponent<engine::BoxCollider>(Vec3(6.4f, 6.4f, 0.2f));
  engine::SceneObject& blades =
      kit::shape(scene, "IrisBlades", &mesh, Vec3(0.0f), ShapeKind::Cylinder, {6.4f, 6.4f, 0.12f},
                 "Materials/Base/Iris", {0.62f, 0.64f, 0.68f, 1.0f});
  blades.setLocalScale({kIrisOpenScale, kIrisOpenScale, 1.0f});
  auto scaled = [](float time, float s) {
    engine::TransformKey key;
    key.time = time;
    key.localScale = Vec3(s, s, 1.0f);
    return key;
  };
  auto& anim = blades.addComponent<engine::AnimationPlayer>();
  anim.addClip({"Irisclose2write", {scaled(0.0f, kIrisOpenScale), scaled(kIrisSeconds, kIrisClosedScale)}});
  anim.addClip({"irisopen2write", {scaled(0.0f, kIrisClosedScale), scaled(kIrisSeconds, kIrisOpenScale)}});
  return anim;
}

void gateRoomSounds(engine::Scene& scene) {
  kit::gateSounds(scene);
  engine::SceneObject* sounds = scene.findAny("Sounds");
  const names::Numbered& numbered = names::numbered();
  for (std::size_t k = 1; k <= game::kFullDial; ++k)
    kit::sound(scene, numbered.chevronLocked[k], sounds, 1.0f);
  kit::sound(scene, std::string(names::kAlarm), sounds, 2.0f, true);
  for (std::string_view music :
       {names::kMusic1, names::kMusic2, names::kMusic3, names::kMusic4, names::kMusic7})
    kit::sound(scene, std::string(music), sounds, 120.0f, true);
  kit::sound(scene, std::string(names::kIrisOpen), sounds, 2.5f);
  kit::sound(scene, std::string(names::kIrisClose), sounds, 2.5f);
  kit::sound(scene, std::string(names::kUlmariHologram), sounds, 2.0f);
  kit::sound(scene, std::string(names::kBacksoundhologram), sounds, 6.0f, true);
  kit::sound(scene, std::string(names::kZorvath), sounds, 4.0f);
  for (std::string_view unused : {names::kSkarvelStartUp, names::kSkarvelDoors, names::kRingTransporter})
    kit::sound(scene, std::string(unused), sounds, 2.0f);
}

// The villain's hologram stands at the floor of its stand; the story raises it to its height and puts
// it away below. Its fader starts it fully transparent and fades it in and out when the story asks.
void hologram(engine::Scene& scene) {
  constexpr float g = game::Invisibility_CloakHaldor::kGrey;
  engine::SceneObject& stand = kit::group(scene, "HologramStand", nullptr, kHologramStand);
  kit::shape(scene, "HologramPad", &stand, {0.0f, 0.02f, 0.0f}, ShapeKind::Cylinder, {1.6f, 1.6f, 0.04f},
             "Materials/Base/HologramPad", {0.25f, 0.4f, 0.5f, 1.0f})
      .setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  engine::SceneObject& weeper =
      kit::shape(scene, std::string(names::kZorvathHologram), &stand,
                 {0.0f, game::ManageWayringHaldor::kHologramAway, 0.0f}, ShapeKind::Capsule,
                 {0.6f, 1.56f, 0.6f}, "Materials/Story/ZorvathHologram", {g, g, g, 0.0f});
  weeper.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  weeper.addComponent<game::Invisibility_CloakHaldor>().cloakMaterial =
      weeper.getComponent<engine::Renderer>()->material();
  auto& ground = kit::group(scene, std::string(names::kGroundParticles), &stand, {0.0f, 0.1f, 0.0f})
                     .addComponent<engine::ParticleSystem>();
  ground.startColour = {0.4f, 0.8f, 1.0f, 0.8f};
  ground.emissionRate = 30.0f;
  ground.lifetime = 0.8f;
  kit::shape(scene, std::string(names::kZorvathHologramTwin), &stand, {0.0f, -2000.0f, 0.0f},
             ShapeKind::Capsule, {0.6f, 1.56f, 0.6f}, "Materials/Story/ZorvathHologramTwin", {g, g, g, 0.0f});
}

// Air blasts at the gate's foot, played while the base's own dial sequence runs.
void airBlasts(engine::Scene& scene, engine::SceneObject& gate) {
  const Vec3 at[] = {{-3.8f, -3.0f, -0.6f}, {3.8f, -3.0f, -0.6f}, {-4.4f, 0.0f, -0.6f}, {4.4f, 0.0f, -0.6f}};
  const names::Numbered& numbered = names::numbered();
  for (std::size_t k = 1; k <= names::kAirGates; ++k) {
    auto& blast =
        kit::group(scene, numbered.airGate[k], &gate, at[k - 1]).addComponent<engine::ParticleSystem>();
    blast.startColour = {0.9f, 0.95f, 1.0f, 0.5f};
  }
}

void dialoguePanel(engine::Scene& scene, engine::SceneObject& parent) {
  engine::Resources& res = scene.engine().resources();
  const auto callory = kit::sprite(res, game::pictures::kCalloryPortrait, kPortraitSize);
  kit::sprite(res, game::pictures::kZorvathPortrait, kPortraitSize);
  // In view where the scene puts it: the start step moves it away, the story brings it back. It keeps
  // left of the module icons in the top-right corner on every window shape, and holds its own button.
  engine::SceneObject& panel = kit::pin(kit::sheet(scene, std::string(names::kDialogue), parent, kDialogueAt,
                                                   kDialogueSize, {0.1f, 0.12f, 0.16f, 0.92f}),
                                        kit::edge::kTopLeft);
  engine::SceneObject& portrait =
      kit::panel(scene, std::string(names::kImagePortrait), panel, {-330.0f, 10.0f}, {140.0f, 140.0f});
  auto* image = portrait.getComponent<engine::Image>();
  image->sprite = callory;
  image->color = engine::kWhite;
  // The text breaks its long lines within the panel, above its button.
  kit::label(scene, std::string(names::kCalloryDialogue), panel, {90.0f, 30.0f}, {620.0f, 220.0f}, "", 20)
      .getComponent<engine::TextLabel>()
      ->wrap = true;
  kit::button(scene, std::string(names::kContinueDialogue), panel, {310.0f, -118.0f}, {160.0f, 50.0f},
              "Continue");
}

void hud(engine::Scene& scene, engine::SceneObject& ui) {
  kit::hudIcons(scene, ui);
  engine::SceneObject& root = kit::group(scene, std::string(names::kHomeBaseCanvas), &ui);
  kit::optionsPanel(scene, root, {.tutorial = false, .earth = true});
  scene.findAny(names::kEarthPlanetName)->setName(std::string(names::kEarthText));
  scene.findAny("AddressBook")->setName(std::string(names::kPanel2));
  kit::group(scene, std::string(names::kPanel1), scene.findAny(names::kOrvelOption));
  // The options button in the top-right corner as on every gate world, the iris button under its
  // caption.
  kit::pin(kit::button(scene, std::string(names::kOptionsButton), root, {-20.0f, -20.0f}, {120.0f, 70.0f},
                       "Options"),
           kit::edge::kTopRight);
  kit::pin(
      kit::button(scene, std::string(names::kIrisButton), root, {-40.0f, -125.0f}, {80.0f, 80.0f}, "Iris"),
      kit::edge::kTopRight);
  // Under the dialogue panel, which takes the top of the screen; tall enough for every line it lists.
  engine::SceneObject& banner = kit::pin(
      kit::panel(scene, std::string(names::kObjectifBanner), root,
                 {kDialogueAt.x, kDialogueAt.y - kDialogueSize.y - 15.0f}, {420.0f, 160.0f}, kClearPanel),
      kit::edge::kTopLeft);
  banner.addComponent<engine::Animator>();
  kit::label(scene, std::string(names::kObjectifTitle), banner, {0.0f, 52.0f}, {400.0f, 40.0f}, "", 26);
  kit::label(scene, std::string(names::kObjectifText), banner, {0.0f, -22.0f}, {400.0f, 108.0f}, "", 20);
  dialoguePanel(scene, root);
}
}  // namespace

void buildHomeBase(engine::Scene& scene) {
  // The gate manager comes first: its creation step runs before its companions'.
  auto& manager = kit::gateManager<game::ManageWayringHaldor>(scene, kGatePosition);

  room(scene);
  kit::resetLookout(scene, game::kHomeBaseGate.panels.resetPosition, kGatePosition, kFloorTop);
  gateRoomSounds(scene);
  kit::material(scene, names::kClearHorizon, {0.05f, 0.1f, 0.2f, 0.0f});
  engine::SceneObject& gate = kit::firstStyleGate(scene, "FinalGateV2 1", kGatePosition);
  gate.setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  gate.findChild(names::kBlueLight)
      ->getComponent<engine::Light>()
      ->setRange(80.0f);  // as behind an open iris
  kit::gateTravel(scene, gate, game::World::HomeBase);
  manager.IrisAnim = engine::Handle<engine::AnimationPlayer>(&iris(scene, gate));
  airBlasts(scene, gate);
  // The second style's gate waits out of sight; "Vortex1", a second burst other gates have, is not
  // part of this one.
  kit::shape(scene, "Corvane_Wayring", nullptr, kGatePosition + Vec3(0.0f, -2000.0f, 0.0f), ShapeKind::Ring,
             {7.0f, 7.0f, 0.6f}, "Materials/Other/TessanGate", {0.3f, 0.3f, 0.35f, 1.0f});
  auto& grey =
      kit::group(scene, std::string(names::kGreyLight), nullptr, kGatePosition + Vec3(0.0f, 0.0f, 2.0f))
          .addComponent<engine::Light>();
  grey.setIntensity(0.0f);
  grey.setRange(40.0f);  // as behind an open iris

  // Its face (local -z) towards the arrival point.
  const Vec3 toConsole = kConsolePosition - kArrival;
  const float consoleYaw = glm::degrees(std::atan2(toConsole.x, toConsole.z));
  engine::SceneObject& console = kit::firstStyleConsole(scene, "KelpadHaldor", kConsolePosition,
                                                        {.centreKey = false, .depthTable = false});
  console.setLocalEulerAngles({kConsoleTilt, consoleYaw, 0.0f});
  kit::consoleStand(scene, kConsolePosition, kFloorTop, consoleYaw);
  hologram(scene);

  kit::mobilePlayer(scene, game::kHomeBaseStart, game::kHomeBaseStartEuler.y);
  engine::SceneObject& ui = kit::canvas(scene, "UI");
  hud(scene, ui);
  kit::mobileControls(scene, ui);
  kit::pauseMenu(scene);
  // Along the bottom, between the controls, in two rows of four so that it fits there on every window
  // shape: the dialogue and the banner take the left of the screen.
  kit::planetList<game::AutoDialHaldor>(scene, {.first = {-195.0f, 72.0f},
                                                .step = {130.0f, 0.0f},
                                                .edge = kit::edge::kBottom,
                                                .perRow = 4,
                                                .rowStep = {0.0f, -52.0f}});
  kit::worldExtras(scene, game::World::HomeBase, {});
  kit::secondStyleConsole<game::ManageWayringVelmorHaldor>(scene, game::Console::Haldor, kGatePosition);
}

}  // namespace scenes
