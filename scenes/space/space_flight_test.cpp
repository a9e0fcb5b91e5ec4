/*
 * Builds a playable flight scene in one pass: the backdrop first, then the dock, fighter and
 * pilot, then the player's agent and camera, and last the HUD on one canvas. The helpers hang
 * their objects under root objects and hand those roots to shiftedWithTheOrigin, so that the
 * floating origin can move them. buildSpaceFlightTest joins the parts by passing references and
 * handles along, and in a few places by looking an object up by name, so its later calls depend on
 * what the earlier ones made. registerSpaceFlightTest pairs the scene's name with the builder.
 */
#include "scenes/space/space_flight_test.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "game/combat/hud/hud_menus.h"
#include "game/space/framework/cameras/camera_orbiter.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/cameras/floating_origin.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/spawning/object_pool.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_combat_kit.h"
#include "scenes/space/space_enemy_kit.h"
#include "scenes/space/space_fighter_kit.h"
#include "scenes/space/space_kit.h"
#include "scenes/space/space_pilot_controls.h"
#include "scenes/space/space_radar_hud.h"

namespace scenes {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using space::asset;
using space::glowShape;
using space::hudText;
using space::kExteriorView;
using space::shiftedWithTheOrigin;
using space::viewPoint;

constexpr const char* kOnFootClass = "Space/VehicleClasses/OnFoot";

// The sun disc (2500 away) and the planet (about 1570 away) both lie within the 4000 of
// kFighterFarClip, which the camera rig uses here; placed beyond it they would be clipped.
constexpr space::SpaceSky kSky{.skyPath = "Skies/SpaceFlightTest",
                               .skyColour = {0.02f, 0.03f, 0.08f, 1.0f},
                               .ambient = {0.28f, 0.28f, 0.34f, 1.0f},
                               .sunAngles = {35.0f, -40.0f, 0.0f},
                               .sunIntensity = 1.1f,
                               .sunDistance = 2500.0f,
                               .sunDiameter = 120.0f,
                               .sunPath = "SpaceFlightTest/Sun",
                               .planetAt = {420.0f, -220.0f, 1500.0f},
                               .planetDiameter = 600.0f,
                               .planetPath = "SpaceFlightTest/Planet",
                               .planetColour = {0.25f, 0.45f, 0.7f, 1.0f}};

// With kDockSize this puts the deck's top at y = -1.5 + 0.5 = -1 and its ends at z = -18 and z =
// 26. The pilot's height and the first lamps of the lane follow from these.
constexpr Vec3 kDockAt{0.0f, -1.5f, 4.0f};
constexpr Vec3 kDockSize{30.0f, 1.0f, 44.0f};
constexpr Vec3 kShipAt{0.0f, 0.2f, 0.0f};
// The capsule's middle stands half of kPilotHeight above the deck: -1 + 0.9 = -0.1. Change the
// dock's height or the pilot's and this y must change too, or the pilot starts sunk in the deck or
// above it.
constexpr Vec3 kPilotAt{-4.5f, -0.1f, -1.0f};
constexpr float kPilotRadius = 0.4f;
constexpr float kPilotHeight = 1.8f;
constexpr Vec3 kPilotChasePoint{1.5f, 1.6f, -6.0f};
constexpr Vec3 kPilotChaseTilt{6.0f, -8.0f, 0.0f};
// Above the lane ahead, clear of the fighter's way out: the fighter lifts its nose a little to take it on.
constexpr Vec3 kSentryAt{0.0f, 7.0f, 40.0f};
// Raiders warp in ahead of the camera once the fighter first flies out past the sentry, and patrol until
// it comes near.
constexpr int kRaiders = 3;
constexpr float kRaidersCallDistance = 150.0f;  // from the dock

constexpr int kAsteroids = 28;
// Each rock is turned this far on from the one before, so neighbours never line up and the field
// shows no spokes.
constexpr float kGoldenAngle = 137.5f;
constexpr int kBeaconPairs = 20;
constexpr float kBeaconSpacing = 40.0f;
constexpr float kBeaconHalfWidth = 14.0f;
// A station five kilometres down the lane, where the floating origin has shifted the scene a few times.
constexpr float kWaystationZ = 5000.0f;
constexpr int kWaystationBeaconPairs = 10;

// Pairs of green lamps either side of the lane, one pair every kBeaconSpacing from `firstZ` on.
engine::SceneObject& beaconLane(engine::Scene& scene, const std::string& name, float firstZ, int pairs) {
  // The lamps are children of this one group, so the caller has a single object to hand to the
  // floating origin.
  engine::SceneObject& lane = kit::group(scene, name);
  for (int i = 0; i < pairs; ++i) {
    const float z = firstZ + kBeaconSpacing * static_cast<float>(i);
    for (const float side : {-1.0f, 1.0f}) {
      glowShape(scene, fmt::format("{}Beacon{}{}", name, i, side < 0.0f ? "L" : "R"), &lane,
                {side * kBeaconHalfWidth, 0.0f, z}, engine::ShapeKind::Sphere, Vec3(1.6f),
                "SpaceFlightTest/Beacon", {0.3f, 1.0f, 0.6f, 1.0f});
    }
  }
  return lane;
}

// Rocks spiralling out ahead of the dock, and pairs of lamps along the lane, so that speed shows.
void scenery(engine::Scene& scene) {
  engine::SceneObject& field = kit::group(scene, "AsteroidField");
  for (int i = 0; i < kAsteroids; ++i) {
    // Rock 1, for example, has angle 137.5 degrees and radius 40, which puts it at about (-29.5,
    // 10.8, 112). The height is squashed to 0.4 of the radius, so the spiral is a wide oval; its
    // centres still keep at least 0.4 * 35 = 14 from the lane's middle line.
    const float angle = glm::radians(kGoldenAngle * static_cast<float>(i));
    const float radius = 35.0f + 5.0f * static_cast<float>(i);
    const Vec3 at{radius * std::cos(angle), radius * 0.4f * std::sin(angle),
                  90.0f + 22.0f * static_cast<float>(i)};
    // Sizes repeat every four rocks: 3, 5.5, 8 and 10.5.
    const Vec3 size = Vec3(3.0f + static_cast<float>(i % 4) * 2.5f);
    engine::SceneObject& rock =
        kit::shape(scene, "Asteroid" + std::to_string(i), &field, at, engine::ShapeKind::Box, size,
                   "SpaceFlightTest/Rock", {0.5f, 0.45f, 0.4f, 1.0f});
    rock.setEulerAngles({17.0f * static_cast<float>(i), 31.0f * static_cast<float>(i), 0.0f});
    kit::boxCollider(rock, size);
  }
  // The first pair stands one spacing past the dock's front edge, at 4 + 22 + 40 = 66, and the
  // twentieth at 66 + 19 * 40 = 826.
  engine::SceneObject& lane =
      beaconLane(scene, "Lane", kDockAt.z + kDockSize.z * 0.5f + kBeaconSpacing, kBeaconPairs);
  shiftedWithTheOrigin({&field, &lane});
}

// A hub with a lit ring of pods beside the lane's far end, and lamps leading up to it.
void waystation(engine::Scene& scene) {
  // Off to the left so that the lane stays open: the pods reach 16 + 2 = 18 from the station's
  // middle, so nothing of it comes nearer than x = -27, while the lamps stand at x = -14.
  engine::SceneObject& station = kit::group(scene, "Waystation", nullptr, {-45.0f, 0.0f, kWaystationZ});
  engine::SceneObject& hub =
      kit::shape(scene, "WaystationHub", &station, Vec3(0.0f), engine::ShapeKind::Cylinder,
                 {18.0f, 18.0f, 60.0f}, "SpaceFlightTest/Station", {0.6f, 0.62f, 0.68f, 1.0f});
  kit::boxCollider(hub, {18.0f, 18.0f, 60.0f});
  constexpr int kPods = 8;
  for (int i = 0; i < kPods; ++i) {
    // Eight pods stand 45 degrees apart. The count is even, so the two colours still alternate
    // where the ring closes.
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kPods);
    const Vec3 at{16.0f * std::cos(angle), 16.0f * std::sin(angle), 0.0f};
    const bool amber = i % 2 == 0;
    kit::shape(scene, fmt::format("WaystationPod{}", i), &station, at, engine::ShapeKind::Box, Vec3(4.0f),
               amber ? "SpaceFlightTest/PodAmber" : "SpaceFlightTest/PodBlue",
               amber ? Vec4{0.95f, 0.55f, 0.15f, 1.0f} : Vec4{0.25f, 0.55f, 0.95f, 1.0f});
  }
  // Ten pairs lead up to the station from z = 4600; the two extra ones stand level with its middle
  // at 5000 and just past it at 5040.
  engine::SceneObject& lamps =
      beaconLane(scene, "FarLane", kWaystationZ - kBeaconSpacing * static_cast<float>(kWaystationBeaconPairs),
                 kWaystationBeaconPairs + 2);
  shiftedWithTheOrigin({&station, &lamps});
}

// The deck's name matters: buildSpaceFlightTest finds "Dock" by name to measure how far the
// fighter has flown out. The edge lights are the deck's children, placed from its middle, so
// handing over the deck alone moves them as well.
void dock(engine::Scene& scene) {
  engine::SceneObject& deck = kit::shape(scene, "Dock", nullptr, kDockAt, engine::ShapeKind::Box, kDockSize,
                                         "SpaceFlightTest/Deck", {0.45f, 0.47f, 0.5f, 1.0f});
  kit::boxCollider(deck, kDockSize);
  shiftedWithTheOrigin({&deck});
  for (const float side : {-1.0f, 1.0f}) {
    glowShape(scene, side < 0.0f ? "DockEdgeLeft" : "DockEdgeRight", &deck,
              {side * kDockSize.x * 0.5f, kDockSize.y * 0.5f, 0.0f}, engine::ShapeKind::Box,
              {0.4f, 0.2f, kDockSize.z}, "SpaceFlightTest/DockLight", {1.0f, 0.55f, 0.15f, 1.0f});
  }
}

// The pilot's body is a Vehicle like the fighter, so the agent can sit in either and boarding is a
// change of vehicle. The caller fetches the Vehicle and the VehicleEnterExitManager from the
// returned object, so both have to be on it.
engine::SceneObject& pilotOnFoot(engine::Scene& scene) {
  engine::SceneObject& pilot = kit::shape(scene, "Pilot", nullptr, kPilotAt, engine::ShapeKind::Capsule,
                                          {2.0f * kPilotRadius, kPilotHeight, 2.0f * kPilotRadius},
                                          "SpaceFlightTest/Suit", {0.95f, 0.55f, 0.15f, 1.0f});
  // Takes the same radius and height as the capsule drawn above, so that what is seen and what
  // walks agree.
  space::walkingPilot(pilot, kPilotRadius, kPilotHeight);
  shiftedWithTheOrigin({&pilot});
  pilot.addComponent<zeltra::CameraTarget>();
  viewPoint(scene, "PilotView", pilot, kPilotChasePoint, kPilotChaseTilt, kExteriorView, 0);
  auto& vehicle = pilot.addComponent<zeltra::Vehicle>();
  vehicle.label = "Pilot";
  vehicle.vehicleClass = asset<zeltra::VehicleClass>(scene.engine().resources(), kOnFootClass);
  pilot.addComponent<zeltra::VehicleEnterExitManager>();
  return pilot;
}

}  // namespace

void buildSpaceFlightTest(engine::Scene& scene) {
  // First, so that everything the floating origin moves finds it when it comes to life.
  scene.createObject("FloatingOrigin").addComponent<zeltra::FloatingOriginManager>();
  scene.createObject("Pools").addComponent<zeltra::PoolManager>();
  space::radar(scene);
  const space::SkyObjects sky = space::sky(scene, kSky);
  // The sun's light is left out: a directional light shines the same from wherever it stands.
  shiftedWithTheOrigin({&sky.sunDisc, &sky.planet});
  scenery(scene);
  waystation(scene);
  dock(scene);
  engine::SceneObject& ship = space::fighter(scene, "TestShip", kShipAt, "Test Fighter");
  engine::SceneObject& pilotBody = pilotOnFoot(scene);
  // Read from the ship itself, so that the agent and the flight controls get the very class the
  // fighter carries.
  const engine::Handle<zeltra::VehicleClass> fighterClass =
      ship.getComponent<zeltra::Vehicle>()->vehicleClass;

  zeltra::GameAgent& agent = space::playerAgent(scene, fighterClass);
  engine::SceneObject& player = agent.object();
  // The seat is the pilot's body, not the ship, so play starts on foot on the dock.
  auto& seat = player.addComponent<space::BoardAtStart>();
  seat.agent = engine::Handle<zeltra::GameAgent>(&agent);
  seat.vehicle = engine::Handle<zeltra::Vehicle>(pilotBody.getComponent<zeltra::Vehicle>());

  scene.createObject("Rumble").addComponent<zeltra::TamrikRumbleManager>();
  // From the dock the waystation, 5000 away, is beyond the default far clip of 4000; it comes into
  // range only after about a kilometre of flight.
  zeltra::VehicleCamera& rig = space::cameraRig(scene, agent);

  engine::SceneObject& canvas = kit::canvas(scene, "FlightHud");
  zeltra::PlayerSpaceVehicleFlightControls& flight =
      space::pilotControls(scene, player, ship, canvas, rig, fighterClass);
  space::armFighter(scene, ship, canvas);  // its hit flash first, under the rest of the HUD
  space::readoutPlate(scene, canvas);
  engine::SceneObject& target = space::sentry(scene, kSentryAt, ship);
  // The sentry is a root object of its own, apart from the dock, so it has to be handed over
  // separately or it would stay behind when the origin shifts.
  shiftedWithTheOrigin({&target});
  space::combatReadout(scene, canvas, ship, target);
  space::playerOnRadar(scene, ship);
  zeltra::WaveController& raiders = space::enemyWave(scene, "Raider", kSentryAt, kRaiders);
  space::warpInWhenFlownOut(raiders, *ship.getComponent<zeltra::Vehicle>(), *scene.findAny("Dock"),
                            kRaidersCallDistance);
  space::waveReadout(scene, canvas, raiders, {560.0f, 286.0f});
  // The camera is looked up by name and used at once, so this has to come after the camera rig is
  // set up.
  space::radarHud(scene, ship, canvas, *scene.findAny("Main Camera"), target);
  // Filled in here and not where the flight controls are made, because "Reticle" must already
  // exist, with its HUDCursor, when it is looked up.
  flight.hudCursor =
      engine::Handle<zeltra::HUDCursor>(scene.findAny("Reticle")->getComponent<zeltra::HUDCursor>());
  scene.createObject("MenuSelection").addComponent<game::MenuSelection>();
  zeltra::TamrikText& prompt = hudText(scene, "Prompt", canvas, {0.0f, -300.0f}, {800.0f, 50.0f}, 30,
                                       engine::TextAlignment::MiddleCenter);
  // Ship and pilot share one prompt line, whichever of them the player is in.
  for (engine::SceneObject* o : {&ship, &pilotBody}) {
    o->getComponent<zeltra::VehicleEnterExitManager>()->promptText =
        engine::Handle<zeltra::TamrikText>(&prompt);
  }
  // Range is measured from the fighter's starting place, not from the dock's middle as the
  // raiders' call is.
  space::flightReadout(scene, canvas, agent, kShipAt);
  space::controlHints(scene, canvas);
  space::fighterBars(scene, canvas, ship);
  space::controlsMenu(scene, canvas, player);
}

void registerSpaceFlightTest(engine::SceneRegistry& registry) {
  registry.add(kSpaceFlightTestScene, buildSpaceFlightTest);
}

}  // namespace scenes
