// The home world, a desert with a pyramid: the first-style gate and its console, the options and
// tutorial panels, the address book, the objectives banner and the dialogue panels, the gate ship's
// seat and door, the story character, the wave mission, and the mobile player at the start point.
#include "scenes/worlds/home_world.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home/manage_skarvel.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/home_wave_mission.h"

namespace scenes {

namespace {
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The start view looks level over the console's top at the gate: the console stands low and a few steps
// ahead, the gate high on its plinth, so both the keys and the whole ring with its horizon are in sight.
// The console's upper keys stay above the player's head height so that walking up to it does not bump them.
constexpr Vec3 kConsolePosition{36.0f, -0.3f, -11.6f};
constexpr Vec3 kGatePosition{36.0f, 9.5f, 12.0f};
constexpr float kGroundTop = -1.5f;
constexpr Vec3 kModule{33.5f, kGroundTop + 0.45f, -7.0f};  // on the player's left, past the console
// Banners show their texts only: an empty banner must not hide the gate.
constexpr Vec4 kClearPanel{0.0f, 0.0f, 0.0f, 0.0f};

void world(engine::Scene& scene) {
  kit::shape(scene, "Ground", nullptr, {36.0f, -2.0f, 0.0f}, ShapeKind::Box, {400.0f, 1.0f, 400.0f},
             "Materials/Desert/Sand", {0.86f, 0.74f, 0.5f, 1.0f});
  kit::boxCollider(*scene.findAny("Ground"), {400.0f, 1.0f, 400.0f});
  kit::shape(scene, "Pyramid", nullptr, {-40.0f, 18.0f, 120.0f}, ShapeKind::Box, {60.0f, 40.0f, 60.0f},
             "Materials/Desert/PyramidStone", {0.8f, 0.68f, 0.45f, 1.0f});
  auto& sun = kit::group(scene, "Sun", nullptr, {0.0f, 80.0f, 0.0f}).addComponent<engine::Light>();
  sun.setIntensity(1.0f);
  sun.setRange(1000.0f);
}

// The raised gate is reached on foot: a terrace behind the horizon (the console's view of its face stays
// clear), at the height of its lower rim, and a ramp up to it from the east. Walking off the terrace
// into the horizon's back crosses it as well as its face.
void gateTerrace(engine::Scene& scene) {
  constexpr float kTerraceTop = kGatePosition.y - 2.9f;
  constexpr float kTerraceDepth = 5.0f;
  constexpr float kRampRun = 20.0f;
  const float rise = kTerraceTop - kGroundTop;
  const Vec3 terraceSize{16.0f, 0.5f, kTerraceDepth};
  const Vec3 terraceAt{kGatePosition.x, kTerraceTop - 0.25f, kGatePosition.z + 0.5f * kTerraceDepth + 0.3f};
  kit::boxCollider(kit::shape(scene, "GateTerrace", nullptr, terraceAt, ShapeKind::Box, terraceSize,
                              "Materials/Other/GatePlinth", {0.62f, 0.55f, 0.45f, 1.0f}),
                   terraceSize);
  const float length = std::sqrt(kRampRun * kRampRun + rise * rise);
  const Vec3 rampSize{length, 0.5f, 4.0f};
  engine::SceneObject& ramp =
      kit::shape(scene, "GateRamp", nullptr,
                 {terraceAt.x + 0.5f * terraceSize.x + 0.5f * kRampRun, kGroundTop + 0.5f * rise - 0.25f, terraceAt.z},
                 ShapeKind::Box, rampSize, "Materials/Other/GatePlinth", {0.62f, 0.55f, 0.45f, 1.0f});
  ramp.setLocalEulerAngles({0.0f, 0.0f, -glm::degrees(std::atan2(rise, kRampRun))});  // high end at the terrace
  kit::boxCollider(ramp, rampSize);
}

void cameras(engine::Scene& scene) {
  // The console close-up and the third view; the manager's creation step decides which is on.
  engine::SceneObject& close = kit::group(scene, "SecondCamera", nullptr, kConsolePosition + Vec3(0.0f, 0.4f, -1.6f));
  close.addComponent<engine::Camera>().setEnabled(false);
  engine::SceneObject& third = kit::group(scene, "ThridCamera", nullptr, {20.0f, 12.0f, -30.0f});
  third.setLocalEulerAngles({15.0f, 30.0f, 0.0f});
  third.addComponent<engine::Camera>().setEnabled(false);
}

void story(engine::Scene& scene) {
  engine::SceneObject& mirek = kit::shape(scene, "MirekEOK", nullptr, {39.0f, -0.5f, -10.4f}, ShapeKind::Capsule,
                                          {0.8f, 1.8f, 0.8f}, "Materials/Story/Mirek", {0.3f, 0.5f, 0.3f, 1.0f});
  kit::boxCollider(mirek, {0.8f, 1.8f, 0.8f});
  kit::shape(scene, "VerticalIconExclamationMark3D", nullptr, {39.0f, 1.2f, -10.4f}, ShapeKind::Box,
             {0.15f, 0.5f, 0.15f}, "Materials/Story/Marker", {1.0f, 0.85f, 0.1f, 1.0f});
}

engine::TransformKey at(float time, Vec3 position) {
  engine::TransformKey key;
  key.time = time;
  key.localPosition = position;
  return key;
}
engine::TransformKey turned(float time, Vec3 degrees) {
  engine::TransformKey key;
  key.time = time;
  key.localEulerAngles = degrees;
  return key;
}

engine::AnimationClip clip(std::string name, std::vector<engine::TransformKey> keys) {
  engine::AnimationClip c;
  c.name = std::move(name);
  c.keys = std::move(keys);
  return c;
}

// The gate ship stands at the origin of the player's frame: its seat is where the seated player's local
// position (0, 0, 0) puts him, and the departure carries him into the gate's horizon after the ship's
// own dial has opened it (about 22 s).
engine::SceneObject& gateShip(engine::Scene& scene) {
  engine::SceneObject& ship = kit::shape(scene, "skarvelfbxv13", nullptr, {0.0f, 0.0f, 0.0f}, ShapeKind::Capsule,
                                         {3.0f, 2.2f, 7.0f}, "Materials/Skarvel/Hull", {0.5f, 0.55f, 0.6f, 1.0f});
  ship.addComponent<engine::Button>();
  auto& flight = ship.addComponent<engine::AnimationPlayer>();
  flight.addClip(clip("New Animation6", {at(0.0f, Vec3(0.0f)),
                                         at(8.0f, Vec3(0.0f, kGatePosition.y, 0.0f)),
                                         at(20.0f, kGatePosition - Vec3(0.0f, 0.0f, 8.0f)),
                                         at(26.0f, kGatePosition + Vec3(0.0f, 0.0f, 1.0f))}));
  flight.addClip(clip("New Animation8", {at(0.0f, Vec3(0.0f, 2.0f, 0.0f)),
                                         at(3.0f, Vec3(0.0f))}));

  engine::SceneObject& doors = kit::shape(scene, "Doors", &ship, {1.45f, 0.0f, 0.0f}, ShapeKind::Box, {0.1f, 1.6f, 1.4f},
                                          "Materials/Skarvel/Door", {0.4f, 0.45f, 0.5f, 1.0f});
  auto& doorMotion = doors.addComponent<engine::AnimationPlayer>();
  doorMotion.addClip(clip("New Animation", {at(0.0f, Vec3(1.45f, 0.0f, 0.0f)),
                                            at(1.0f, Vec3(1.45f, 0.0f, 1.5f))}));
  doorMotion.addClip(clip("New Animation2", {at(0.0f, Vec3(1.45f, 0.0f, 1.5f)),
                                             at(1.0f, Vec3(1.45f, 0.0f, 0.0f))}));
  for (auto [name, at] : {std::pair{"boutonporteskarvel", Vec3(1.6f, 0.2f, -0.9f)},
                          std::pair{"boutonporteskarvelInterieur", Vec3(1.2f, 0.2f, -0.9f)}}) {
    kit::boxCollider(kit::shape(scene, name, &ship, at, ShapeKind::Box, Vec3(0.15f), "Materials/Skarvel/Button",
                                {0.9f, 0.2f, 0.2f, 1.0f}),
                     Vec3(0.15f));
  }
  engine::SceneObject& seat = kit::group(scene, "Component25_1", &ship, {0.0f, -0.5f, 0.0f});
  auto& seatMotion = seat.addComponent<engine::AnimationPlayer>();
  seatMotion.addClip(clip("New Animation3", {turned(0.0f, Vec3(0.0f)),
                                             turned(1.0f, Vec3(0.0f, 180.0f, 0.0f))}));
  seatMotion.addClip(clip("New Animation4", {turned(0.0f, Vec3(0.0f, 180.0f, 0.0f)),
                                             turned(1.0f, Vec3(0.0f))}));
  for (auto [name, at, size] : {std::tuple{"Mesh4", Vec3(0.0f, 0.0f, 0.0f), Vec3(0.7f, 0.2f, 0.7f)},
                                std::tuple{"Mesh6", Vec3(0.0f, 0.5f, 0.35f), Vec3(0.7f, 0.9f, 0.15f)}}) {
    // Triggers: the pointer ray finds them, the seated player does not bump into them.
    kit::boxCollider(kit::shape(scene, name, &seat, at, ShapeKind::Box, size, "Materials/Skarvel/Seat",
                                {0.25f, 0.25f, 0.3f, 1.0f}),
                     size, /*trigger=*/true);
  }
  // The ship's own dial: seven buttons, each with a lit twin waiting below until its glyph is dialled.
  const char* buttons[] = {"Mesh22", "Mesh37", "Mesh44", "Mesh53", "Mesh27", "Mesh34", "Mesh49"};
  for (int k = 0; k < 7; ++k) {
    const Vec3 at{-0.45f + 0.15f * static_cast<float>(k), 0.3f, 1.1f};
    kit::shape(scene, buttons[k], &ship, at, ShapeKind::Box, Vec3(0.1f), "Materials/Skarvel/Button",
               {0.3f, 0.3f, 0.35f, 1.0f});
    kit::shape(scene, std::string(buttons[k]) + "OR", &ship, at - Vec3(0.0f, 50.0f, 0.0f), ShapeKind::Box, Vec3(0.1f),
               "Materials/Skarvel/ButtonLit", {1.0f, 0.5f, 0.1f, 1.0f});
  }
  kit::group(scene, "PositionSiegeSkarvel", nullptr, {0.6f, 0.0f, 0.6f});
  engine::SceneObject& sounds = *scene.findAny("Sounds");
  kit::sound(scene, "SkarvelStartUp", &sounds, 4.0f);
  kit::sound(scene, "SkarvelDoors", &sounds, 2.0f);
  kit::sound(scene, "glimskiffcloak2", &sounds, 2.0f);
  kit::sound(scene, "ring_transporter", &sounds, 3.0f);
  kit::sound(scene, "ShipLanding", &sounds, 5.0f);
  for (const char* music : {"Music1", "Music2", "Music3", "Music5"}) kit::sound(scene, music, &sounds, 120.0f, true);
  engine::SceneObject& crew = scene.createObject("Skarvel");
  crew.addComponent<game::ManageSkarvel>();
  crew.addComponent<game::ManageSkarvelReturn>();
  return ship;
}


void hud(engine::Scene& scene, engine::SceneObject& ui) {
  kit::button(scene, "Reglages", ui, {720.0f, 400.0f}, {80.0f, 80.0f}, "Options");
  kit::button(scene, "Oeil", ui, {1721.2f, 250.0f}, {90.0f, 90.0f}, "View");
  engine::SceneObject& banner = kit::panel(scene, "Style 2", ui, {-560.0f, 380.0f}, {420.0f, 110.0f}, kClearPanel);
  // Its animator comes with the world's extras.
  kit::label(scene, "ObjectifTitle", banner, {0.0f, 30.0f}, {400.0f, 40.0f}, "", 26);
  kit::label(scene, "ObjectifText", banner, {0.0f, -20.0f}, {400.0f, 60.0f}, "", 20);
  engine::SceneObject& quote = kit::panel(scene, "Style", ui, {0.0f, -380.0f}, {700.0f, 60.0f}, kClearPanel);
  engine::AnimatorGraph quoteStates;
  quoteStates.states.push_back({.name = "18-All", .length = 6.0f, .loop = true});
  quote.addComponent<engine::Animator>(std::move(quoteStates));
  engine::SceneObject& success = kit::panel(scene, "Style 2 Success", ui, {0.0f, 250.0f}, {700.0f, 80.0f}, kClearPanel);
  success.addComponent<engine::Animator>();
  kit::label(scene, "SuccessText", success, {0.0f, 0.0f}, {680.0f, 70.0f}, "", 28);

  kit::panel(scene, "Dialogue", ui, {0.0f, -250.0f}, {1000.0f, 220.0f});
  engine::SceneObject& dialogue = kit::panel(scene, "NewDialogue", ui, {0.0f, -250.0f}, {1000.0f, 220.0f});
  kit::label(scene, "NewMirekDialogue", dialogue, {0.0f, 20.0f}, {940.0f, 160.0f}, "", 26);
  // On the canvas, not the panel: it also shows the panel again for the sixth dialogue.
  kit::button(scene, "ButtonContinueDialogue", ui, {420.0f, -330.0f}, {140.0f, 50.0f}, "Continue");
}

}  // namespace

void buildHomeWorld(engine::Scene& scene) {
  // The gate manager comes first: its creation step runs before its companions'.
  engine::SceneObject& manager = scene.createObject("Wayring");
  auto& gate = manager.addComponent<game::ManageWayring>();
  auto& breath = kit::group(scene, "Souffle", &manager, kGatePosition).addComponent<engine::ParticleSystem>();
  gate.SouffleFX = engine::Handle<engine::ParticleSystem>(&breath);

  world(scene);
  kit::gateSounds(scene);
  engine::SceneObject& gateObject = kit::firstStyleGate(scene, "FinalGateV2 1", kGatePosition);
  kit::gatePlinth(scene, kGatePosition, kGroundTop);
  gateTerrace(scene);
  kit::consoleStand(scene, kConsolePosition, kGroundTop);
  kit::homeWorldTravel(scene, gateObject);
  auto& grey = kit::group(scene, "GreyLight", nullptr, kGatePosition + Vec3(0.0f, 0.0f, -2.0f)).addComponent<engine::Light>();
  grey.setIntensity(0.0f);
  kit::firstStyleConsole(scene, "FinalKelpadV3", kConsolePosition);
  engine::SceneObject& player = kit::mobilePlayer(scene, game::kHomeWorldStart, game::kHomeWorldStartEuler.y);
  cameras(scene);
  story(scene);
  // The player lives in the ship's frame (which stands at the origin until it flies), so that the
  // departure carries a seated player along.
  player.setParent(&gateShip(scene), false);
  engine::SceneObject& ui = kit::canvas(scene, "UI");
  kit::optionsPanel(scene, ui, {.tutorial = true, .earth = true});
  hud(scene, ui);
  kit::mobileControls(scene, ui);
  kit::planetList<game::AutoDialEgypt>(scene);
  homeWaveMission(scene, ui, player);
  // The aiming mark and the weapon arms the ship hides while the player is seated.
  if (scene.findAny("Target") == nullptr) kit::panel(scene, "Target", ui, {0.0f, 0.0f}, {12.0f, 12.0f}, {1.0f, 1.0f, 1.0f, 0.8f});
  if (scene.findAny("SMG_04_Arms") == nullptr) kit::group(scene, "SMG_04_Arms", scene.findAny("MainCamera"), {0.25f, -0.3f, 0.5f});
  kit::worldExtras(scene, game::World::HomeWorld, {.module = kModule});
  kit::secondStyleConsole<game::ManageWayringVelmorEgypt>(scene, game::Console::Egypt, kGatePosition);
}

}  // namespace scenes
