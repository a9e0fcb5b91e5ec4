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
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/autodial/auto_dial.h"
#include "game/consoles/manage_wayring_velmor.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_states.h"
#include "game/shared/shown_while.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/home/manage_skarvel.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/kit/console_kit.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/planet_list_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/home_wave_mission.h"
#include "scenes/worlds/home_world_layout.h"

namespace scenes {

namespace {
namespace names = game::gate_names;
using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

using namespace home_layout;  // the positions the world is laid out around

// The dialogue panel's text above the continue button's strip, which is the canvas's own.
constexpr Vec2 kDialoguePanelSize{kit::kDialoguePanelWidth, 320.0f};
constexpr Vec2 kDialogueTextAt{0.0f, 35.0f};
constexpr Vec2 kDialogueTextSize{kit::kDialoguePanelWidth - 40.0f, 230.0f};
constexpr Vec2 kContinueAt{330.0f, kit::kDialoguePanelAt.y + 15.0f};
constexpr Vec2 kContinueSize{160.0f, 50.0f};

constexpr Vec3 kMirekPosition{39.0f, -0.5f, -10.4f};
constexpr float kMirekRadius = 0.4f;
constexpr float kMirekHeight = 1.8f;
constexpr Vec3 kPyramidPosition{-40.0f, 18.0f, 120.0f};
// Ruins out in the sand the other way, where the arrival point looks.
constexpr Vec3 kRuinsPosition{58.0f, kGroundTop, -95.0f};
constexpr Vec3 kThirdCameraPosition{20.0f, 12.0f, -30.0f};
// The gate ship stands at the origin of the player's frame: his local (0, 0, 0) is its seat, and his
// release point beside it, (-1, -0.46, 1.3), is clear of its hull, which lies to the seat's right.
constexpr Vec3 kShipHullCentre{0.8f, -0.7f, 0.0f};
constexpr Vec3 kShipHullSize{2.4f, 1.2f, 6.5f};
constexpr Vec4 kSand{0.86f, 0.74f, 0.5f, 1.0f};
constexpr Vec4 kTerraceStone{0.7f, 0.6f, 0.45f, 1.0f};
constexpr Vec4 kEdgeStone{0.55f, 0.45f, 0.33f, 1.0f};
// Ahead to the right of the start, past the story character, clear of the console and of the walk.
constexpr Vec3 kModule{40.5f, kGroundTop + 0.45f, -4.0f};
constexpr float kAway = -2000.0f;

void world(engine::Scene& scene) {
  constexpr Vec3 kGround{400.0f, 1.0f, 400.0f};
  kit::boxCollider(kit::shape(scene, "Ground", nullptr, {36.0f, kGroundTop - 0.5f * kGround.y, 0.0f},
                              ShapeKind::Box, kGround, "Materials/Desert/Sand", kSand),
                   kGround);
  kit::shape(scene, "Pyramid", nullptr, kPyramidPosition, ShapeKind::Box, {60.0f, 40.0f, 60.0f},
             "Materials/Desert/PyramidStone", {0.8f, 0.68f, 0.45f, 1.0f});
  kit::sun(scene);
  constexpr Vec4 kRuinStone{0.78f, 0.66f, 0.46f, 1.0f};
  for (int n = 0; n < 6; ++n) {
    const Vec3 foot = kRuinsPosition + Vec3(-10.0f + 4.0f * static_cast<float>(n), 0.0f, 0.0f);
    const float height = n == 4 ? 4.0f : 9.0f;  // one column has fallen short
    kit::shape(scene, fmt::format("RuinColumn{}", n + 1), nullptr, foot + Vec3(0.0f, 0.5f * height, 0.0f),
               ShapeKind::Cylinder, {1.4f, height, 1.4f}, "Materials/Desert/Ruins", kRuinStone);
  }
  kit::shape(scene, "RuinLintel", nullptr, kRuinsPosition + Vec3(-6.0f, 9.6f, 0.0f), ShapeKind::Box,
             {12.5f, 1.2f, 2.0f}, "Materials/Desert/Ruins", kRuinStone);
}

struct Stone {
  const char* material;
  Vec4 colour;
};
constexpr Stone kTerrace{"Materials/Desert/Terrace", kTerraceStone};
constexpr Stone kEdge{"Materials/Desert/TerraceEdge", kEdgeStone};
constexpr float kEdgeMarkHeight = 0.02f;
constexpr float kEdgeMarkWidth = 0.3f;

engine::SceneObject& solid(engine::Scene& scene, std::string name, Vec3 centre, Vec3 size, const Stone& stone,
                           float pitch = 0.0f) {
  engine::SceneObject& o =
      kit::shape(scene, std::move(name), nullptr, centre, ShapeKind::Box, size, stone.material, stone.colour);
  o.setLocalEulerAngles({pitch, 0.0f, 0.0f});
  kit::boxCollider(o, size);
  return o;
}

// A darker strip along an edge, drawn only: nothing there stops a player, so nothing holds one pressed
// against it where he stands.
void edgeMark(engine::Scene& scene, std::string name, Vec3 centre, Vec3 size, float pitch = 0.0f) {
  kit::shape(scene, std::move(name), nullptr, centre, ShapeKind::Box, size, kEdge.material, kEdge.colour)
      .setLocalEulerAngles({pitch, 0.0f, 0.0f});
}

// The terrace the gate stands on and the ramp up to it across the terrace's whole front, their edges
// marked and open: a player who walks or strafes past one steps off onto the sand. The terrace reaches
// behind the gate: walking off it into the horizon's back crosses it too.
void terraceAndRamp(engine::Scene& scene) {
  const float rise = kTerraceTop - kGroundTop;
  const Vec3 terraceSize{kTerraceRight - kTerraceLeft, rise, kTerraceBack - kTerraceFront};
  solid(scene, "GateTerrace",
        {0.5f * (kTerraceLeft + kTerraceRight), kGroundTop + 0.5f * rise,
         0.5f * (kTerraceFront + kTerraceBack)},
        terraceSize, kTerrace);
  const float markY = kTerraceTop + 0.5f * kEdgeMarkHeight;
  const float rampLeft = kRampX - 0.5f * kRampWidth;
  const float rampRight = kRampX + 0.5f * kRampWidth;
  struct Edge {
    const char* name;
    float fromX, toX, fromZ, toZ;
  };
  const float w = kEdgeMarkWidth;
  for (const Edge& e :
       {Edge{"TerraceEdgeBack", kTerraceLeft, kTerraceRight, kTerraceBack - w, kTerraceBack},
        Edge{"TerraceEdgeLeft", kTerraceLeft, kTerraceLeft + w, kTerraceFront, kTerraceBack},
        Edge{"TerraceEdgeRight", kTerraceRight - w, kTerraceRight, kTerraceFront, kTerraceBack}}) {
    edgeMark(scene, e.name, {0.5f * (e.fromX + e.toX), markY, 0.5f * (e.fromZ + e.toZ)},
             {e.toX - e.fromX, kEdgeMarkHeight, e.toZ - e.fromZ});
  }

  // The ramp's top runs from the sand at its foot to the terrace's edge; positive pitch tips the far end
  // down, so it is pitched the other way.
  const float run = kTerraceFront - kRampFoot;
  const float length = std::sqrt(run * run + rise * rise);
  const float pitch = -glm::degrees(std::atan2(rise, run));
  const engine::Quat tilt = engine::quatFromEuler({pitch, 0.0f, 0.0f});
  const Vec3 topMiddle{kRampX, kGroundTop + 0.5f * rise, 0.5f * (kRampFoot + kTerraceFront)};
  constexpr float kRampThickness = 0.5f;
  solid(scene, "GateRamp", topMiddle - tilt * Vec3(0.0f, 0.5f * kRampThickness, 0.0f),
        {kRampWidth, kRampThickness, length}, kTerrace, pitch);
  // Solid stone under it down to the sand (its lower end sinks into the ground and the terrace), so
  // that nothing walks in under the ramp from its side and ends against the terrace's front.
  const float fill = rise * run / length + kRampThickness;
  solid(scene, "GateRampBase", topMiddle - tilt * Vec3(0.0f, kRampThickness + 0.5f * fill, 0.0f),
        {kRampWidth, fill, length}, kTerrace, pitch);
  for (const auto& [name, x] : {std::pair{"GateRampEdgeLeft", rampLeft + 0.5f * w},
                                std::pair{"GateRampEdgeRight", rampRight - 0.5f * w}}) {
    edgeMark(scene, name, Vec3(x, topMiddle.y, topMiddle.z) + tilt * Vec3(0.0f, 0.5f * kEdgeMarkHeight, 0.0f),
             {w, kEdgeMarkHeight, length}, pitch);
  }
}

void cameras(engine::Scene& scene) {
  // The console close-up and the third view; the manager's creation step decides which is on.
  kit::consoleCloseUp(scene, kConsolePosition, kConsoleYaw);
  engine::SceneObject& third =
      kit::group(scene, std::string(names::kThridCamera), nullptr, kThirdCameraPosition);
  third.setLocalEulerAngles({15.0f, 30.0f, 0.0f});
  third.addComponent<engine::Camera>().setEnabled(false);
}

void story(engine::Scene& scene) {
  engine::SceneObject& mirek = kit::shape(scene, "MirekEOK", nullptr, kMirekPosition, ShapeKind::Capsule,
                                          {2.0f * kMirekRadius, kMirekHeight, 2.0f * kMirekRadius},
                                          "Materials/Story/Mirek", {0.3f, 0.5f, 0.3f, 1.0f});
  // Round as he is drawn: a player who walks on past him slides round him instead of stopping.
  mirek.addComponent<engine::CapsuleCollider>(kMirekRadius, kMirekHeight);
  kit::shape(scene, std::string(names::kExclamationMark), nullptr, kMirekPosition + Vec3(0.0f, 1.7f, 0.0f),
             ShapeKind::Box, {0.15f, 0.5f, 0.15f}, "Materials/Story/Marker", {1.0f, 0.85f, 0.1f, 1.0f});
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
  engine::SceneObject& ship = kit::group(scene, std::string(names::kShipDoor), nullptr, Vec3(0.0f));
  ship.addComponent<engine::Button>();
  // An open cockpit: the hull lies below the seated player's eyes, so the flight and the arrival are seen.
  kit::shape(scene, "SkarvelHull", &ship, kShipHullCentre, ShapeKind::Capsule, kShipHullSize,
             "Materials/Skarvel/Hull", {0.5f, 0.55f, 0.6f, 1.0f});
  kit::shape(scene, "SkarvelScreen", &ship, {0.2f, 0.1f, 1.4f}, ShapeKind::Quad, {1.4f, 0.5f, 0.0f},
             "Materials/Skarvel/Screen", {0.6f, 0.8f, 0.9f, 0.3f})
      .setLocalEulerAngles({-30.0f, 0.0f, 0.0f});
  auto& flight = ship.addComponent<engine::AnimationPlayer>();
  flight.addClip(clip("New Animation6", {at(0.0f, Vec3(0.0f)), at(8.0f, Vec3(0.0f, kGatePosition.y, 0.0f)),
                                         at(20.0f, kGatePosition - Vec3(0.0f, 0.0f, 10.0f)),
                                         at(26.0f, kGatePosition + Vec3(0.0f, 0.0f, 2.0f))}));
  flight.addClip(clip("New Animation8", {at(0.0f, Vec3(0.0f, 2.0f, 0.0f)), at(3.0f, Vec3(0.0f))}));

  // The door is on the hull's left side, where the player boards and where he is let out.
  const float side = kShipHullCentre.x - 0.5f * kShipHullSize.x;
  engine::SceneObject& doors =
      kit::shape(scene, "Doors", &ship, {side, -0.3f, 0.0f}, ShapeKind::Box, {0.1f, 1.0f, 1.4f},
                 "Materials/Skarvel/Door", {0.4f, 0.45f, 0.5f, 1.0f});
  auto& doorMotion = doors.addComponent<engine::AnimationPlayer>();
  doorMotion.addClip(
      clip("New Animation", {at(0.0f, Vec3(side, -0.3f, 0.0f)), at(1.0f, Vec3(side, -0.3f, 1.5f))}));
  doorMotion.addClip(
      clip("New Animation2", {at(0.0f, Vec3(side, -0.3f, 1.5f)), at(1.0f, Vec3(side, -0.3f, 0.0f))}));
  for (auto [name, where] : {std::pair{"boutonporteskarvel", Vec3(side - 0.1f, 0.0f, -0.9f)},
                             std::pair{"boutonporteskarvelInterieur", Vec3(side + 0.3f, 0.0f, -0.9f)}}) {
    kit::boxCollider(kit::shape(scene, name, &ship, where, ShapeKind::Box, Vec3(0.15f),
                                "Materials/Skarvel/Button", {0.9f, 0.2f, 0.2f, 1.0f}),
                     Vec3(0.15f));
  }
  engine::SceneObject& seat = kit::group(scene, "Component25_1", &ship, {0.0f, -0.5f, 0.0f});
  auto& seatMotion = seat.addComponent<engine::AnimationPlayer>();
  seatMotion.addClip(
      clip("New Animation3", {turned(0.0f, Vec3(0.0f)), turned(1.0f, Vec3(0.0f, 180.0f, 0.0f))}));
  seatMotion.addClip(
      clip("New Animation4", {turned(0.0f, Vec3(0.0f, 180.0f, 0.0f)), turned(1.0f, Vec3(0.0f))}));
  for (auto [name, where, size] : {std::tuple{"Mesh4", Vec3(0.0f, 0.0f, 0.0f), Vec3(0.7f, 0.2f, 0.7f)},
                                   std::tuple{"Mesh6", Vec3(0.0f, 0.5f, 0.35f), Vec3(0.7f, 0.9f, 0.15f)}}) {
    // Triggers: the pointer ray finds them, the seated player does not bump into them.
    kit::boxCollider(kit::shape(scene, name, &seat, where, ShapeKind::Box, size, "Materials/Skarvel/Seat",
                                {0.25f, 0.25f, 0.3f, 1.0f}),
                     size, /*trigger=*/true);
  }
  // The ship's own dial: seven buttons, each with a lit twin waiting below until its glyph is dialled.
  const char* buttons[] = {"Mesh22", "Mesh37", "Mesh44", "Mesh53", "Mesh27", "Mesh34", "Mesh49"};
  for (int k = 0; k < 7; ++k) {
    const Vec3 where{-0.45f + 0.15f * static_cast<float>(k), 0.3f, 1.1f};
    kit::shape(scene, buttons[k], &ship, where, ShapeKind::Box, Vec3(0.1f), "Materials/Skarvel/DialButton",
               {0.3f, 0.3f, 0.35f, 1.0f});
    kit::shape(scene, std::string(buttons[k]) + "OR", &ship, where - Vec3(0.0f, 50.0f, 0.0f), ShapeKind::Box,
               Vec3(0.1f), "Materials/Skarvel/ButtonLit", {1.0f, 0.5f, 0.1f, 1.0f});
  }
  kit::group(scene, std::string(names::kShipSeat), nullptr, {0.6f, 0.0f, 0.6f});
  engine::SceneObject& sounds = *scene.findAny("Sounds");
  kit::sound(scene, std::string(names::kSkarvelStartUp), &sounds, 4.0f);
  kit::sound(scene, std::string(names::kSkarvelDoors), &sounds, 2.0f);
  kit::sound(scene, std::string(names::kGlimskiffcloak2), &sounds, 2.0f);
  kit::sound(scene, std::string(names::kRingTransporter), &sounds, 3.0f);
  kit::sound(scene, "ShipLanding", &sounds, 5.0f);
  for (std::string_view music : {names::kMusic1, names::kMusic2, names::kMusic3, names::kMusic5})
    kit::sound(scene, std::string(music), &sounds, 120.0f, true);
  engine::SceneObject& crew = scene.createObject("Skarvel");
  crew.addComponent<game::ManageSkarvel>();
  crew.addComponent<game::ManageSkarvelReturn>();
  return ship;
}

// A dialogue the continue button can start is pending: it is shown only then.
bool continueActs(const engine::SceneObject&) {
  const auto& pending = game::gateState(game::World::HomeWorld).story.DialogueInProgress;
  for (std::size_t n = 2; n <= 7 && n < pending.size(); ++n) {
    if (pending[n]) return true;
  }
  return false;
}

void hud(engine::Scene& scene, engine::SceneObject& ui) {
  kit::gateHud(scene, ui);
  engine::SceneObject& quote = kit::pin(kit::panel(scene, std::string(names::kQuote), ui, {0.0f, 20.0f},
                                                   {700.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.0f}),
                                        kit::edge::kBottom);
  engine::AnimatorGraph quoteStates;
  quoteStates.states.push_back({.name = "18-All", .length = 6.0f, .loop = true});
  quote.addComponent<engine::Animator>(std::move(quoteStates));

  // The dialogue panels stand over the controls, between the planet list and the view button, and hold
  // the most the dialogues type into them; the gate moves them by 2000 along x.
  for (std::string_view name : {names::kDialogue, names::kNewDialogue})
    kit::pin(kit::sheet(scene, std::string(name), ui, kit::kDialoguePanelAt, kDialoguePanelSize),
             kit::edge::kBottom);
  engine::SceneObject& dialogue = *scene.findAny(names::kNewDialogue);
  kit::label(scene, std::string(names::kNewMirekDialogue), dialogue, kDialogueTextAt, kDialogueTextSize, "",
             20)
      .getComponent<engine::TextLabel>()
      ->wrap = true;
  // On the canvas, not the panel: it also shows the panel again for the sixth dialogue. It stands in the
  // panel's lower corner, under the text.
  engine::SceneObject& next = kit::pin(
      kit::button(scene, std::string(names::kContinueDialogue), ui, kContinueAt, kContinueSize, "Continue"),
      kit::edge::kBottom);
  next.addComponent<game::ShownWhile>().condition = continueActs;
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
  engine::SceneObject& gateObject =
      kit::firstStyleGate(scene, "FinalGateV2 1", kGatePosition, game::kHomeWorldGate.ring);
  terraceAndRamp(scene);
  kit::resetLookout(scene, game::kHomeWorldGate.panels.resetPosition, kGatePosition, kGroundTop);
  kit::consoleStand(scene, kConsolePosition, kGroundTop, kConsoleYaw);
  kit::homeWorldTravel(scene, gateObject);
  auto& grey =
      kit::group(scene, std::string(names::kGreyLight), nullptr, kGatePosition + Vec3(0.0f, 0.0f, -2.0f))
          .addComponent<engine::Light>();
  grey.setIntensity(0.0f);
  kit::firstStyleConsole(scene, "FinalKelpadV3", kConsolePosition, {.yawDegrees = kConsoleYaw});
  // The scene seats the player in the gate ship: a return from the space level starts him there, and
  // every other start moves him to the start point or the arrival point.
  engine::SceneObject& player = kit::mobilePlayer(scene, Vec3(0.0f), 0.0f);
  cameras(scene);
  story(scene);
  // The player lives in the ship's frame (which stands at the origin until it flies), so that the
  // departure carries a seated player along.
  player.setParent(&gateShip(scene), false);
  engine::SceneObject& ui = kit::canvas(scene, "UI");
  kit::mobileControls(scene, ui);
  hud(scene, ui);
  kit::planetList<game::AutoDialEgypt>(scene);
  homeWaveMission(scene, ui, player);
  kit::aimingMark(scene, ui);
  // Last on the layer, so that it opens over everything else on it.
  kit::optionsPanel(scene, ui, {.tutorial = true, .earth = true});
  // The weapon arms the ship hides while the player is seated.
  if (scene.findAny("SMG_04_Arms") == nullptr)
    kit::group(scene, "SMG_04_Arms", scene.findAny(names::kMainCamera), {0.25f, -0.3f, 0.5f});
  kit::worldExtras(scene, game::World::HomeWorld, {.module = kModule});
  kit::secondStyleConsole<game::ManageWayringVelmorEgypt>(scene, game::Console::Egypt, kGatePosition);
  kit::pauseMenu(scene);
}

}  // namespace scenes
