#include "scenes/space/space_flight_test.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/hud/hud_layout.h"
#include "game/combat/hud/hud_menus.h"
#include "game/props/scene_effects.h"
#include "game/shared/shader_names.h"
#include "game/space/framework/cameras/camera_orbiter.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/cameras/demo_camera_view_controls.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/controls/custom_input.h"
#include "game/space/framework/controls/custom_input_components.h"
#include "game/space/framework/controls/general_input.h"
#include "game/space/framework/controls/module_mount_input.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/controls/player_vehicle_enter_exit_input.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/effects/shaker.h"
#include "game/space/framework/hud/controls_menu.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/hud/resource_container_fill_bar.h"
#include "game/space/framework/hud/tamrik_text.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/spawning/object_pool.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"
#include "game/space/framework/weapons/triggerables_manager.h"
#include "game/space/framework/world/floating_origin.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_combat_kit.h"
#include "scenes/space/space_enemy_kit.h"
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

constexpr const char* kFighterClass = "Space/VehicleClasses/Fighter";
constexpr const char* kOnFootClass = "Space/VehicleClasses/OnFoot";
constexpr const char* kGunType = "Space/ModuleTypes/Gun";
constexpr const char* kControlsRowTemplate = "SpaceFlightTest/ControlsRow";
constexpr const char* kControlsHeadingTemplate = "SpaceFlightTest/ControlsHeading";
constexpr const char* kExteriorView = "Space/CameraViews/Exterior";
constexpr const char* kInteriorView = "Space/CameraViews/Interior";
constexpr const char* kGunsMountId = "Guns";

constexpr Vec4 kSpaceSky{0.02f, 0.03f, 0.08f, 1.0f};
constexpr Vec4 kSkyNeutralTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Vec4 kAmbient{0.28f, 0.28f, 0.34f, 1.0f};
constexpr Vec3 kSunAngles{35.0f, -40.0f, 0.0f};
constexpr float kSunIntensity = 1.1f;
constexpr float kFarClip = 4000.0f;

constexpr Vec3 kDockAt{0.0f, -1.5f, 4.0f};
constexpr Vec3 kDockSize{30.0f, 1.0f, 44.0f};
constexpr Vec3 kShipAt{0.0f, 0.2f, 0.0f};
constexpr Vec3 kHullSize{1.6f, 0.6f, 3.2f};
constexpr Vec3 kPilotAt{-4.5f, -0.1f, -1.0f};
constexpr float kPilotRadius = 0.4f;
constexpr float kPilotHeight = 1.8f;
constexpr float kBoardingRadius = 7.0f;
constexpr Vec3 kExitPoint{-3.5f, -0.3f, -1.0f};  // beside the left wing, on the ship's own axes
// The chase points look a little down, at a spot about twelve units ahead of what they follow.
constexpr Vec3 kChasePoint{0.0f, 1.7f, -8.0f};
constexpr Vec3 kChaseTilt{5.0f, 0.0f, 0.0f};
constexpr Vec3 kWidePoint{0.0f, 5.0f, -22.0f};
constexpr Vec3 kWideTilt{9.0f, 0.0f, 0.0f};
constexpr Vec3 kCockpitPoint{0.0f, 0.8f, 0.4f};
constexpr Vec3 kPilotChasePoint{1.5f, 1.6f, -6.0f};
constexpr Vec3 kPilotChaseTilt{6.0f, -8.0f, 0.0f};
// Above the lane ahead, clear of the fighter's way out: the fighter lifts its nose a little to take it on.
constexpr Vec3 kSentryAt{0.0f, 7.0f, 40.0f};
// Raiders warp in ahead of the camera once the fighter first flies out past the sentry, and patrol until
// it comes near.
constexpr int kRaiders = 3;
constexpr float kRaidersCallDistance = 150.0f;  // from the dock

// About four seconds of boost from a full tank (it refills while it burns), full again ten seconds after
// a short wait once it runs dry.
constexpr float kBoostBurnPerSecond = -35.0f;
constexpr float kBoostRefillPerSecond = 10.0f;
constexpr float kBoostDryPause = 1.5f;
constexpr float kPulseEnergyPerSecond = 25.0f;
constexpr float kRailRounds = 30.0f;
constexpr float kMenuRowHeight = 28.0f;
constexpr float kMenuHeadingHeight = 40.0f;

constexpr int kAsteroids = 28;
constexpr float kGoldenAngle = 137.5f;
constexpr int kBeaconPairs = 20;
constexpr float kBeaconSpacing = 40.0f;
constexpr float kBeaconHalfWidth = 14.0f;
// A station five kilometres down the lane, where the floating origin has shifted the scene a few times.
constexpr float kWaystationZ = 5000.0f;
constexpr int kWaystationBeaconPairs = 10;

// Seats the pilot in its first vehicle, as a spawn point will.
class BoardAtStart : public engine::ComponentOf<BoardAtStart> {
 public:
  engine::Handle<zeltra::GameAgent> agent;
  engine::Handle<zeltra::Vehicle> vehicle;
  void onStart() override { agent->EnterVehicle(vehicle.get()); }
};

// Stands in for the flight HUD: speed, throttle and the gun in use.
class FlightReadout : public engine::ComponentOf<FlightReadout> {
 public:
  engine::Handle<zeltra::GameAgent> agent;
  engine::Handle<zeltra::TamrikText> flight;
  engine::Handle<zeltra::TamrikText> weapon;
  engine::Handle<zeltra::TamrikText> range;
  void onFrame() override {
    zeltra::Vehicle* vehicle = agent ? agent->CurrentVehicle() : nullptr;
    const auto* engines =
        vehicle != nullptr ? vehicle->object().getComponent<zeltra::VehicleEngines3D>() : nullptr;
    const engine::Rigidbody* body = engines != nullptr ? engines->Body() : nullptr;
    std::string flightText;
    std::string weaponText;
    std::string rangeText;
    if (body != nullptr) {
      const bool boosting = engines->BoostInputs().z > 0.0f;
      // Measured in the scene's first coordinates, however often the floating origin has shifted it.
      const zeltra::FloatingOriginManager* origin = zeltra::FloatingOriginManager::Instance();
      const Vec3 shift = origin != nullptr ? origin->FloatingOriginPosition() : Vec3(0.0f);
      rangeText = fmt::format("RANGE {:.0f} M", glm::distance(vehicle->object().position() - shift, kShipAt));
      flightText = fmt::format("SPEED {:.0f} M/S   THROTTLE {:.0f}%{}", glm::length(body->velocity()),
                               engines->MovementInputs().z * 100.0f, boosting ? "   BOOST" : "");
      for (const auto& m : vehicle->ModuleMounts()) {
        if (m && m->ID() == kGunsMountId && m->MountedModule() != nullptr) {
          weaponText = "WEAPON " + m->MountedModule()->Label();
        }
      }
    }
    if (flight) flight->setText(flightText);
    if (weapon) weapon->setText(weaponText);
    if (range) range->setText(rangeText);
  }
};

zeltra::CameraViewTarget& viewPoint(engine::Scene& scene, const std::string& name, engine::SceneObject& on,
                                    Vec3 at, Vec3 tilt, const char* view, int sortingIndex) {
  engine::SceneObject& point = kit::group(scene, name, &on, at);
  point.setLocalEulerAngles(tilt);
  auto& target = point.addComponent<zeltra::CameraViewTarget>();
  target.cameraView = asset<zeltra::CameraView>(scene.engine().resources(), view);
  target.sortingIndex = sortingIndex;
  return target;
}

// Whatever the floating origin moves back when the camera strays too far.
void shiftedWithTheOrigin(std::initializer_list<engine::SceneObject*> objects) {
  for (engine::SceneObject* o : objects) o->addComponent<zeltra::FloatingOriginObject>();
}

void sky(engine::Scene& scene) {
  if (engine::RenderSettings* settings = engine::renderSettings(scene)) {
    engine::Handle<engine::Material> space = kit::material(scene, "Skies/SpaceFlightTest", kSpaceSky);
    space->properties().setColour(game::kSkyTint, kSkyNeutralTint);
    settings->skyMaterial = space;
    settings->ambientColour = kAmbient;
  }
  engine::SceneObject& sun = scene.createObject("Sun");
  sun.setEulerAngles(kSunAngles);
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.setIntensity(kSunIntensity);
  engine::SceneObject& disc =
      glowShape(scene, "SunDisc", nullptr, sun.rotation() * Vec3(0.0f, 0.0f, -2500.0f),
                engine::ShapeKind::Sphere, Vec3(120.0f), "SpaceFlightTest/Sun", {1.0f, 0.92f, 0.7f, 1.0f});
  engine::SceneObject& planet =
      kit::shape(scene, "Planet", nullptr, {420.0f, -220.0f, 1500.0f}, engine::ShapeKind::Sphere,
                 Vec3(600.0f), "SpaceFlightTest/Planet", {0.25f, 0.45f, 0.7f, 1.0f});
  shiftedWithTheOrigin({&disc, &planet});
}

// Pairs of green lamps either side of the lane, one pair every kBeaconSpacing from `firstZ` on.
engine::SceneObject& beaconLane(engine::Scene& scene, const std::string& name, float firstZ, int pairs) {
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
    const float angle = glm::radians(kGoldenAngle * static_cast<float>(i));
    const float radius = 35.0f + 5.0f * static_cast<float>(i);
    const Vec3 at{radius * std::cos(angle), radius * 0.4f * std::sin(angle),
                  90.0f + 22.0f * static_cast<float>(i)};
    const Vec3 size = Vec3(3.0f + static_cast<float>(i % 4) * 2.5f);
    engine::SceneObject& rock =
        kit::shape(scene, "Asteroid" + std::to_string(i), &field, at, engine::ShapeKind::Box, size,
                   "SpaceFlightTest/Rock", {0.5f, 0.45f, 0.4f, 1.0f});
    rock.setEulerAngles({17.0f * static_cast<float>(i), 31.0f * static_cast<float>(i), 0.0f});
    kit::boxCollider(rock, size);
  }
  engine::SceneObject& lane =
      beaconLane(scene, "Lane", kDockAt.z + kDockSize.z * 0.5f + kBeaconSpacing, kBeaconPairs);
  shiftedWithTheOrigin({&field, &lane});
}

// A hub with a lit ring of pods beside the lane's far end, and lamps leading up to it.
void waystation(engine::Scene& scene) {
  engine::SceneObject& station = kit::group(scene, "Waystation", nullptr, {-45.0f, 0.0f, kWaystationZ});
  engine::SceneObject& hub =
      kit::shape(scene, "WaystationHub", &station, Vec3(0.0f), engine::ShapeKind::Cylinder,
                 {18.0f, 18.0f, 60.0f}, "SpaceFlightTest/Station", {0.6f, 0.62f, 0.68f, 1.0f});
  kit::boxCollider(hub, {18.0f, 18.0f, 60.0f});
  constexpr int kPods = 8;
  for (int i = 0; i < kPods; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kPods);
    const Vec3 at{16.0f * std::cos(angle), 16.0f * std::sin(angle), 0.0f};
    const bool amber = i % 2 == 0;
    kit::shape(scene, fmt::format("WaystationPod{}", i), &station, at, engine::ShapeKind::Box, Vec3(4.0f),
               amber ? "SpaceFlightTest/PodAmber" : "SpaceFlightTest/PodBlue",
               amber ? Vec4{0.95f, 0.55f, 0.15f, 1.0f} : Vec4{0.25f, 0.55f, 0.95f, 1.0f});
  }
  engine::SceneObject& lamps =
      beaconLane(scene, "FarLane", kWaystationZ - kBeaconSpacing * static_cast<float>(kWaystationBeaconPairs),
                 kWaystationBeaconPairs + 2);
  shiftedWithTheOrigin({&station, &lamps});
}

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

zeltra::Module& gun(engine::Scene& scene, engine::SceneObject& mount, const char* name, const char* id,
                    engine::ShapeKind kind, Vec3 size, Vec4 colour, float capacity, float changeRate) {
  engine::SceneObject& o =
      kit::shape(scene, name, &mount, Vec3(0.0f), kind, size, std::string("SpaceFlightTest/") + id, colour);
  auto& module = o.addComponent<zeltra::Module>();
  module.label = name;
  module.m_ID = id;
  module.moduleType = asset<zeltra::ModuleType>(scene.engine().resources(), kGunType);
  auto& store = o.addComponent<zeltra::ResourceContainer>();
  store.capacity = capacity;
  store.startAmount = capacity;
  store.changeRate = changeRate;
  return module;
}

engine::SceneObject& fighter(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  engine::SceneObject& ship = scene.createObject("TestShip");
  ship.setPosition(kShipAt);
  auto& body = ship.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setAngularDrag(0.0f);
  ship.addComponent<engine::BoxCollider>(kHullSize);
  shiftedWithTheOrigin({&ship});
  kit::shape(scene, "Hull", &ship, Vec3(0.0f), engine::ShapeKind::Box, kHullSize, "SpaceFlightTest/Hull",
             {0.78f, 0.8f, 0.85f, 1.0f});
  kit::shape(scene, "Cockpit", &ship, {0.0f, 0.35f, 0.5f}, engine::ShapeKind::Sphere, {0.8f, 0.5f, 1.2f},
             "SpaceFlightTest/Canopy", {0.2f, 0.5f, 0.9f, 1.0f});
  for (const float side : {-1.0f, 1.0f}) {
    kit::shape(scene, side < 0.0f ? "LeftWing" : "RightWing", &ship, {side * 1.5f, 0.0f, -0.5f},
               engine::ShapeKind::Box, {1.6f, 0.12f, 1.5f}, "SpaceFlightTest/Wing",
               {0.85f, 0.3f, 0.2f, 1.0f});
  }
  glowShape(scene, "EngineGlow", &ship, {0.0f, 0.0f, -1.65f}, engine::ShapeKind::Cylinder,
            {0.45f, 0.45f, 0.1f}, "SpaceFlightTest/EngineGlow", {0.35f, 0.8f, 1.0f, 1.0f});
  ship.addComponent<zeltra::CameraTarget>();
  viewPoint(scene, "ChaseView", ship, kChasePoint, kChaseTilt, kExteriorView, 0);
  viewPoint(scene, "WideView", ship, kWidePoint, kWideTilt, kExteriorView, 1);
  // The seat holds the camera still in the cockpit, turning with the ship.
  zeltra::CameraViewTarget& seat =
      viewPoint(scene, "CockpitView", ship, kCockpitPoint, Vec3(0.0f), kInteriorView, 2);
  seat.lockPosition = true;
  seat.lockRotation = true;

  auto& vehicle = ship.addComponent<zeltra::Vehicle>();
  vehicle.label = "Test Fighter";
  vehicle.vehicleClass = asset<zeltra::VehicleClass>(resources, kFighterClass);

  engine::SceneObject& gunMount = kit::group(scene, "GunMount", &ship, {0.0f, -0.4f, 1.3f});
  auto& guns = gunMount.addComponent<zeltra::ModuleMount>();
  guns.label = "Guns";
  guns.m_ID = kGunsMountId;
  guns.specifyMountableTypes = true;
  guns.mountableTypes = {asset<zeltra::ModuleType>(resources, kGunType)};
  gun(scene, gunMount, "Pulse Cannon", "pulse", engine::ShapeKind::Box, {0.5f, 0.25f, 0.9f},
      {0.9f, 0.2f, 0.25f, 1.0f}, 100.0f, kPulseEnergyPerSecond);
  gun(scene, gunMount, "Rail Cannon", "rail", engine::ShapeKind::Cylinder, {0.25f, 0.25f, 1.8f},
      {0.3f, 0.6f, 1.0f, 1.0f}, kRailRounds, 0.0f);

  engine::SceneObject& utilityMount = kit::group(scene, "UtilityMount", &ship, {0.0f, 0.4f, -1.1f});
  auto& utility = utilityMount.addComponent<zeltra::ModuleMount>();
  utility.label = "Utility";
  utility.m_ID = "Utility";
  utility.sortingIndex = 1;
  engine::SceneObject& tank =
      kit::shape(scene, "Boost Tank", &utilityMount, Vec3(0.0f), engine::ShapeKind::Cylinder,
                 {0.5f, 0.5f, 0.9f}, "SpaceFlightTest/Tank", {0.95f, 0.8f, 0.2f, 1.0f});
  auto& tankModule = tank.addComponent<zeltra::Module>();
  tankModule.label = "Boost Tank";
  tankModule.m_ID = "boost-tank";
  auto& fuel = tank.addComponent<zeltra::ResourceContainer>();
  fuel.changeRate = kBoostRefillPerSecond;
  fuel.emptiedPause = kBoostDryPause;
  fuel.fillToCapacityAfterEmptiedPause = false;

  auto& engines = ship.addComponent<zeltra::VehicleEngines3D>();
  zeltra::ResourceHandler burn;
  burn.resourceContainer = engine::Handle<zeltra::ResourceContainerBase>(&fuel);
  burn.unitResourceChange = kBoostBurnPerSecond;
  burn.perSecond = true;
  engines.boostResourceHandlers.push_back(burn);

  auto& boarding = ship.addComponent<zeltra::VehicleEnterExitManager>();
  engine::SceneObject& zone = kit::group(scene, "BoardingZone", &ship);
  auto& trigger = zone.addComponent<engine::SphereCollider>(kBoardingRadius);
  trigger.setTrigger(true);
  boarding.enterTrigger = engine::Handle<engine::Collider>(&trigger);
  boarding.spawnPoint = kit::group(scene, "ExitPoint", &ship, kExitPoint).handle();
  return ship;
}

engine::SceneObject& pilotOnFoot(engine::Scene& scene) {
  engine::SceneObject& pilot = kit::shape(scene, "Pilot", nullptr, kPilotAt, engine::ShapeKind::Capsule,
                                          {2.0f * kPilotRadius, kPilotHeight, 2.0f * kPilotRadius},
                                          "SpaceFlightTest/Suit", {0.95f, 0.55f, 0.15f, 1.0f});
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

void fillBar(engine::Scene& scene, engine::SceneObject& canvas, const std::string& name, const char* caption,
             Vec2 at, Vec4 colour, zeltra::ModuleMount& mount) {
  hudText(scene, name + "Caption", canvas, at - Vec2(170.0f, 0.0f), {120.0f, 26.0f}, 20,
          engine::TextAlignment::MiddleLeft)
      .setText(caption);
  kit::panel(scene, name + "Back", canvas, at, {226.0f, 22.0f}, {0.1f, 0.1f, 0.14f, 0.9f});
  engine::SceneObject& bar = kit::panel(scene, name, canvas, at, {220.0f, 16.0f}, colour);
  auto& image = *bar.getComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Horizontal;
  auto& fill = bar.addComponent<zeltra::ResourceContainerFillBar>();
  fill.moduleMount = engine::Handle<zeltra::ModuleMount>(&mount);
  fill.fillBarImage = engine::Handle<engine::Image>(&image);
}

// The controls menu's row and heading, as object templates the menu copies.
void controlsTemplates(engine::Scene& scene, zeltra::ControlsMenuController& menu) {
  engine::Resources& resources = scene.engine().resources();
  if (!resources.loadTemplate(kControlsRowTemplate)) {
    engine::Scene& kept = resources.templateScene();
    engine::SceneObject& row = resources.addTemplate(kControlsRowTemplate, "ControlsRow");
    row.addComponent<engine::UiRect>().size = {600.0f, kMenuRowHeight};
    auto& item = row.addComponent<zeltra::ControlsMenuItem>();
    item.actionText = engine::Handle<zeltra::TamrikText>(&hudText(kept, "Action", row, {-140.0f, 0.0f},
                                                                  {320.0f, kMenuRowHeight}, 22,
                                                                  engine::TextAlignment::MiddleLeft));
    item.inputText = engine::Handle<zeltra::TamrikText>(
        &hudText(kept, "Input", row, {160.0f, 0.0f}, {280.0f, kMenuRowHeight}, 22,
                 engine::TextAlignment::MiddleRight, {1.0f, 0.85f, 0.4f, 1.0f}));
    engine::SceneObject& heading = resources.addTemplate(kControlsHeadingTemplate, "ControlsHeading");
    heading.addComponent<engine::UiRect>().size = {600.0f, kMenuHeadingHeight};
    auto& label = heading.addComponent<engine::TextLabel>();
    label.fontSize = 24;
    label.alignment = engine::TextAlignment::LowerLeft;  // the room above parts it from the group before
    label.color = {0.45f, 0.85f, 1.0f, 1.0f};
    heading.addComponent<zeltra::ControlsMenuGroupItem>().groupLabelText =
        engine::Handle<zeltra::TamrikText>(&heading.addComponent<zeltra::TamrikText>());
  }
  menu.controlsMenuItemTemplate = engine::Handle<zeltra::ControlsMenuItem>(
      resources.loadTemplate(kControlsRowTemplate)->getComponent<zeltra::ControlsMenuItem>());
  menu.controlsMenuGroupItemTemplate = engine::Handle<zeltra::ControlsMenuGroupItem>(
      resources.loadTemplate(kControlsHeadingTemplate)->getComponent<zeltra::ControlsMenuGroupItem>());
}

zeltra::ControlsMenuController& controlsMenu(engine::Scene& scene, engine::SceneObject& canvas) {
  // Above the prompt, which stays readable while the menu is open.
  engine::SceneObject& panel = kit::panel(scene, "ControlsPanel", canvas, {0.0f, 40.0f}, {680.0f, 560.0f},
                                          {0.08f, 0.1f, 0.14f, 0.96f});
  hudText(scene, "ControlsTitle", panel, {0.0f, 245.0f}, {600.0f, 44.0f}, 30,
          engine::TextAlignment::MiddleCenter)
      .setText("CONTROLS");
  engine::SceneObject& rows = kit::group(scene, "ControlsRows", &panel, {0.0f, 200.0f, 0.0f});
  rows.addComponent<engine::UiRect>().size = {600.0f, kMenuRowHeight};
  rows.addComponent<game::HudLayoutGroup>();
  engine::SceneObject& close =
      kit::button(scene, "CloseControls", panel, {0.0f, -225.0f}, {200.0f, 48.0f}, "Close");

  auto& menu = scene.createObject("ControlsMenu").addComponent<zeltra::ControlsMenuController>();
  menu.UIObjects = {panel.handle()};
  menu.firstSelected = close.handle();
  menu.controlsMenuItemsParent = engine::Handle<engine::UiRect>(rows.getComponent<engine::UiRect>());
  controlsTemplates(scene, menu);
  close.getComponent<engine::Button>()->addClickHandler([&menu] { menu.CloseMenu(); });
  return menu;
}

// The camera rig: it follows whatever the pilot climbs into, the arrow keys step through the views, and the
// eye shakes with the rumble.
zeltra::VehicleCamera& cameraRig(engine::Scene& scene, zeltra::GameAgent& agent) {
  engine::SceneObject& rigObject = scene.createObject("CameraRig");
  auto& rig = rigObject.addComponent<zeltra::VehicleCamera>();
  rigObject.addComponent<zeltra::VehicleDeathCameraController>();
  rigObject.addComponent<zeltra::DemoCameraViewControls>().cameraEntity =
      engine::Handle<zeltra::CameraEntity>(&rig);
  engine::SceneObject& eye = scene.createObject("Main Camera", &rigObject);
  eye.setTag(engine::kMainCameraTag);
  eye.addComponent<engine::Camera>().farClip = kFarClip;
  eye.addComponent<zeltra::RumbleShaker>();
  agent.onEnteredVehicle.subscribe(rig, [&rig](zeltra::Vehicle* vehicle) { rig.SetVehicle(vehicle); });
  return rig;
}

}  // namespace

void buildSpaceFlightTest(engine::Scene& scene) {
  // First, so that everything the floating origin moves finds it when it comes to life.
  scene.createObject("FloatingOrigin").addComponent<zeltra::FloatingOriginManager>();
  scene.createObject("Pools").addComponent<zeltra::PoolManager>();
  space::radar(scene);
  sky(scene);
  scenery(scene);
  waystation(scene);
  dock(scene);
  engine::SceneObject& ship = fighter(scene);
  engine::SceneObject& pilotBody = pilotOnFoot(scene);
  const engine::Handle<zeltra::VehicleClass> fighterClass =
      ship.getComponent<zeltra::Vehicle>()->vehicleClass;

  engine::SceneObject& player = scene.createObject("Player");
  auto& agent = player.addComponent<zeltra::GameAgent>();
  agent.isPlayer = true;
  auto& enterExit =
      scene.createObject("EnterExitInput", &player).addComponent<zeltra::PlayerVehicleEnterExitInput>();
  enterExit.gameAgent = engine::Handle<zeltra::GameAgent>(&agent);
  auto& guns = scene.createObject("GunInput", &player).addComponent<zeltra::ModuleMountInput>();
  guns.specifyCompatibleVehicleClasses = true;
  guns.compatibleVehicleClasses = {fighterClass};
  guns.moduleMountID = kGunsMountId;
  guns.cycleForwardInput = zeltra::CustomInput("Weapons", "Next Weapon", engine::Key::RightBracket);
  guns.cycleBackwardInput = zeltra::CustomInput("Weapons", "Previous Weapon", engine::Key::LeftBracket);
  guns.moduleSelectionInputs = {{0, zeltra::CustomInput("Weapons", "Pulse Cannon", engine::Key::Digit1)},
                                {1, zeltra::CustomInput("Weapons", "Rail Cannon", engine::Key::Digit2)}};
  auto& seat = player.addComponent<BoardAtStart>();
  seat.agent = engine::Handle<zeltra::GameAgent>(&agent);
  seat.vehicle = engine::Handle<zeltra::Vehicle>(pilotBody.getComponent<zeltra::Vehicle>());

  scene.createObject("Rumble").addComponent<zeltra::TamrikRumbleManager>();
  zeltra::VehicleCamera& rig = cameraRig(scene, agent);

  engine::SceneObject& canvas = kit::canvas(scene, "FlightHud");
  zeltra::PlayerSpaceVehicleFlightControls& flight =
      space::pilotControls(scene, player, ship, canvas, rig, fighterClass);
  space::armFighter(scene, ship, canvas);  // its hit flash first, under the rest of the HUD
  engine::SceneObject& target = space::sentry(scene, kSentryAt, ship);
  shiftedWithTheOrigin({&target});
  space::combatReadout(scene, canvas, ship, target);
  space::playerOnRadar(scene, ship);
  zeltra::WaveController& raiders = space::enemyWave(scene, "Raider", kSentryAt, kRaiders);
  space::warpInWhenFlownOut(raiders, *ship.getComponent<zeltra::Vehicle>(), *scene.findAny("Dock"),
                            kRaidersCallDistance);
  space::waveReadout(scene, canvas, raiders, {560.0f, 286.0f});
  space::radarHud(scene, ship, canvas, *scene.findAny("Main Camera"), target);
  flight.hudCursor =
      engine::Handle<zeltra::HUDCursor>(scene.findAny("Reticle")->getComponent<zeltra::HUDCursor>());
  scene.createObject("MenuSelection").addComponent<game::MenuSelection>();
  zeltra::TamrikText& prompt = hudText(scene, "Prompt", canvas, {0.0f, -300.0f}, {800.0f, 50.0f}, 30,
                                       engine::TextAlignment::MiddleCenter);
  for (engine::SceneObject* o : {&ship, &pilotBody}) {
    o->getComponent<zeltra::VehicleEnterExitManager>()->promptText =
        engine::Handle<zeltra::TamrikText>(&prompt);
  }
  auto& readout = canvas.addComponent<FlightReadout>();
  readout.agent = engine::Handle<zeltra::GameAgent>(&agent);
  readout.flight =
      engine::Handle<zeltra::TamrikText>(&hudText(scene, "FlightReadout", canvas, {-480.0f, 400.0f},
                                                  {560.0f, 36.0f}, 24, engine::TextAlignment::MiddleLeft));
  readout.weapon =
      engine::Handle<zeltra::TamrikText>(&hudText(scene, "WeaponReadout", canvas, {-480.0f, 362.0f},
                                                  {560.0f, 36.0f}, 24, engine::TextAlignment::MiddleLeft));
  readout.range =
      engine::Handle<zeltra::TamrikText>(&hudText(scene, "RangeReadout", canvas, {-480.0f, 286.0f},
                                                  {560.0f, 36.0f}, 24, engine::TextAlignment::MiddleLeft));
  hudText(scene, "ControlsHint", canvas, {600.0f, 400.0f}, {300.0f, 36.0f}, 22,
          engine::TextAlignment::MiddleRight)
      .setText("C  CONTROLS");
  hudText(scene, "ViewHint", canvas, {600.0f, 324.0f}, {300.0f, 36.0f}, 22,
          engine::TextAlignment::MiddleRight)
      .setText("\u2190 \u2192  VIEW");
  fillBar(scene, canvas, "BoostBar", "BOOST", {-520.0f, -360.0f}, {1.0f, 0.75f, 0.2f, 1.0f},
          *ship.findChild("UtilityMount")->getComponent<zeltra::ModuleMount>());
  fillBar(scene, canvas, "WeaponBar", "WEAPON", {-520.0f, -396.0f}, {0.95f, 0.3f, 0.3f, 1.0f},
          *ship.findChild("GunMount")->getComponent<zeltra::ModuleMount>());

  zeltra::ControlsMenuController& menu = controlsMenu(scene, canvas);
  auto& hotKeys = scene.createObject("MenuInput", &player).addComponent<zeltra::MenuControls>();
  hotKeys.menuOpenInputs = {{engine::Handle<zeltra::SimpleMenuManager>(&menu),
                             zeltra::CustomInput("Menus", "Controls", engine::Key::C)}};
  auto& closeKey = scene.createObject("MenuCloseInput", &player).addComponent<zeltra::CustomInputGeneric>();
  closeKey.inputItems.resize(1);
  closeKey.inputItems[0].customInput = zeltra::CustomInput("Menus", "Close", engine::Key::Escape);
  closeKey.inputItems[0].onInputDown.subscribe([&menu] { menu.CloseMenu(); });
}

void registerSpaceFlightTest(engine::SceneRegistry& registry) {
  registry.add(kSpaceFlightTestScene, buildSpaceFlightTest);
}

}  // namespace scenes
