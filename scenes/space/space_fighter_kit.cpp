/*
 * Builds what a player needs to fly a fighter: the ship with its guns and boost tank, the agent
 * with its input, the camera rig, the HUD lines and bars, and the controls menu. The ship and the
 * agent are made first, since the rig, readout, bars and menu take references to them. At run time
 * the parts meet through handles, the guns mount's ID and the agent's current vehicle, which the
 * flight readout looks up afresh each frame. The menu copies its rows from shared templates, and a
 * late-frame pass then sets them in columns and sizes the panel round them.
 */
#include "scenes/space/space_fighter_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/cameras/camera_orbiter.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/cameras/camera_view.h"
#include "game/space/framework/cameras/camera_view_target.h"
#include "game/space/framework/cameras/demo_camera_view_controls.h"
#include "game/space/framework/cameras/floating_origin.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/controls/custom_input_components.h"
#include "game/space/framework/controls/module_mount_input.h"
#include "game/space/framework/controls/player_vehicle_enter_exit_input.h"
#include "game/space/framework/effects/shaker.h"
#include "game/space/framework/hud/controls_menu.h"
#include "game/space/framework/hud/resource_container_fill_bar.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/input/general_input.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Both guns carry this type and the gun mount accepts it by the same path, so the two uses must
// stay in step.
constexpr const char* kGunType = "Space/ModuleTypes/Gun";
constexpr const char* kControlsRowTemplate = "SpaceFlightTest/ControlsRow";
constexpr const char* kControlsHeadingTemplate = "SpaceFlightTest/ControlsHeading";

constexpr Vec3 kHullSize{1.6f, 0.6f, 3.2f};
constexpr float kBoardingRadius = 7.0f;
// The wing tip is at x -2.3 (centre 1.5 out plus half of 1.6), so this point is 1.2 clear of it.
// It is also about 3.7 from the ship's centre, well inside kBoardingRadius, so whoever steps out
// is still within reach of the ship.
constexpr Vec3 kExitPoint{-3.5f, -0.3f, -1.0f};  // beside the left wing, on the ship's own axes
// The chase points look a little down, at a spot about twelve units ahead of what they follow.
constexpr Vec3 kChasePoint{0.0f, 1.7f, -8.0f};
// Point and tilt go together: from 1.7 up, 5 degrees down meets the ship's axis about 19.4 ahead
// of the camera, which is 11.4 ahead of the ship. Moving the point without changing the tilt moves
// that spot.
constexpr Vec3 kChaseTilt{5.0f, 0.0f, 0.0f};
constexpr Vec3 kWidePoint{0.0f, 5.0f, -22.0f};
constexpr Vec3 kWideTilt{9.0f, 0.0f, 0.0f};
constexpr Vec3 kCockpitPoint{0.0f, 0.8f, 0.4f};

// About four seconds of boost from a full tank (it refills while it burns), full again ten seconds after
// a short wait once it runs dry.
constexpr float kBoostBurnPerSecond = -35.0f;
constexpr float kBoostRefillPerSecond = 10.0f;
constexpr float kBoostDryPause = 1.5f;
// An empty pulse store of 100 is full again after four seconds at this rate.
constexpr float kPulseEnergyPerSecond = 25.0f;
constexpr float kRailRounds = 30.0f;
// Round the readout lines at the upper left, in canvas units.
constexpr Vec2 kReadoutPlateAt{-510.0f, 343.0f};  // its left edge 10 short of the lines'
// Centred at y 343 and 164 tall, the plate runs from 261 to 425, which takes in the readout lines
// at 400, 362 and 286 and the free place at 324.
constexpr Vec2 kReadoutPlateSize{520.0f, 164.0f};
constexpr Vec4 kReadoutPlateColour{0.02f, 0.03f, 0.07f, 0.95f};
// Also the step by which menuColumns raises its trial capacity, so one step makes room for one
// more row in a column.
constexpr float kMenuRowHeight = 28.0f;
constexpr float kMenuHeadingHeight = 40.0f;
// The controls menu's panel round its columns of rows, in canvas units.
constexpr float kMenuColumnWidth = 600.0f;
constexpr float kMenuColumnGap = 40.0f;
constexpr float kMenuMargin = 40.0f;  // left and right of the columns
// The title band holds the title in its middle and the close button at its right, as on the gate's
// panels, so that the columns get all the room below it.
constexpr float kMenuTitleBand = 60.0f;
// The title is 44 tall and the close button 40, so with their middles 32 below the panel's top
// they end 54 and 52 below it, inside the band of 60.
constexpr float kMenuTitleBelowTop = 32.0f;
constexpr Vec2 kMenuTitleSize{300.0f, 44.0f};
constexpr Vec2 kMenuCloseSize{120.0f, 40.0f};
constexpr float kMenuBottomMargin = 16.0f;

// Makes one gun as a shape under `mount`, with its module and its ammunition or energy store on
// the same object. `id` serves twice, as the module's ID and as the end of the shape's material
// name, so changing it changes both. The store starts full; a `changeRate` of 0, as for the rail
// gun, gives it no refill of its own.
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

// One row or heading of the controls menu, and where the fit puts it: its column, and how far below the
// column's top it starts.
struct MenuEntry {
  // Points into the rows' own children, so an entry is good only for the layout pass that gathered
  // it.
  engine::SceneObject* object;
  float height;
  bool heading;
  int column = 0;
  float top = 0.0f;
};

struct MenuColumns {
  int count = 1;
  float height = 0.0f;  // of the tallest
};

// Fills columns of `capacity` in order, a heading moving on with the row under it; the number of columns
// it took and the height of the tallest.
MenuColumns fillColumns(std::vector<MenuEntry>& entries, float capacity) {
  MenuColumns used;
  float y = 0.0f;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    MenuEntry& e = entries[i];
    // A heading needs room for itself and the entry after it, so it is not left alone at a
    // column's foot. With a capacity of 140, a heading of 40 and two rows of 28 reach 96; a second
    // heading would end at 136 and fit, but its row would end at 164, so the heading opens the
    // next column. A heading at the very end has nothing to keep with.
    const float keptWith = e.heading && i + 1 < entries.size() ? entries[i + 1].height : 0.0f;
    // The test on y lets an entry taller than the capacity stand at the top of a column; without
    // it such an entry would leave an empty column behind.
    if (y > 0.0f && y + e.height + keptWith > capacity) {
      ++used.count;
      y = 0.0f;
    }
    // Each call overwrites the places given by the call before, so the entries hold the layout of
    // the last capacity tried.
    e.column = used.count - 1;
    e.top = y;
    y += e.height;
    used.height = std::max(used.height, y);
  }
  return used;
}

// As few columns as hold the entries within `room`, evened out: the least capacity that still needs no
// more columns than the full room does.
MenuColumns menuColumns(std::vector<MenuEntry>& entries, float room) {
  const int fewest = fillColumns(entries, room).count;
  float total = 0.0f;
  for (const MenuEntry& e : entries) total += e.height;
  // No capacity below the even share could hold the total in that many columns, unless an entry is
  // taller than the capacity, so the search starts there. The count is at least 1, so the division
  // is sound even for an empty list.
  for (float capacity = total / static_cast<float>(fewest); capacity < room; capacity += kMenuRowHeight) {
    const MenuColumns even = fillColumns(entries, capacity);
    if (even.count <= fewest) return even;
  }
  // Filled once more because the failed trials left their own columns and tops in the entries.
  return fillColumns(entries, room);
}

// The controls menu's row and heading, as object templates the menu copies.
void controlsTemplates(engine::Scene& scene, zeltra::ControlsMenuController& menu) {
  engine::Resources& resources = scene.engine().resources();
  // Templates are kept in the resources by path, so a later menu finds them and skips the
  // building. The row's presence stands for both: the heading is made in the same block and has no
  // test of its own.
  if (!resources.loadTemplate(kControlsRowTemplate)) {
    engine::Scene& kept = resources.templateScene();
    engine::SceneObject& row = resources.addTemplate(kControlsRowTemplate, "ControlsRow");
    // The fit reads this height to place the copies, and the width is that of a menu column.
    row.addComponent<engine::UiRect>().size = {600.0f, kMenuRowHeight};
    auto& item = row.addComponent<zeltra::ControlsMenuItem>();
    // The two texts share the row's 600 exactly: the action spans -300 to 20 and the input 20 to
    // 300. A change of the column width means new centres and widths for both.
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
  // Looked up again by path so that the same lines serve templates just built and templates found.
  menu.controlsMenuItemTemplate = engine::Handle<zeltra::ControlsMenuItem>(
      resources.loadTemplate(kControlsRowTemplate)->getComponent<zeltra::ControlsMenuItem>());
  menu.controlsMenuGroupItemTemplate = engine::Handle<zeltra::ControlsMenuGroupItem>(
      resources.loadTemplate(kControlsHeadingTemplate)->getComponent<zeltra::ControlsMenuGroupItem>());
}

}  // namespace

// Boarding waits for the scene's start, when what was wired up while the scene was being built,
// such as the rig's subscription in cameraRig, is in place. `agent` must be set by then.
void BoardAtStart::onStart() {
  agent->EnterVehicle(vehicle.get());
}

// Rebuilds the three lines from the vehicle the agent is in now, so a change of ship needs no
// notice. The texts start empty and stay so with no agent, no vehicle, no engines or no body,
// which clears the lines as soon as the pilot steps out.
void FlightReadout::onFrame() {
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
    // Taking the shift away undoes it: with the origin's position at z -1000 and the ship now at z
    // 50, the range is measured from z 1050. `rangeFrom` must therefore be given in unshifted
    // coordinates.
    rangeText = fmt::format("RANGE {:.0f} M", glm::distance(vehicle->object().position() - shift, rangeFrom));
    flightText = fmt::format("SPEED {:.0f} M/S   THROTTLE {:.0f}%{}", glm::length(body->velocity()),
                             engines->MovementInputs().z * 100.0f, boosting ? "   BOOST" : "");
    for (const auto& m : vehicle->ModuleMounts()) {
      // Only the guns mount counts, so the boost tank on the utility mount never shows as a
      // weapon. With nothing mounted the line stays blank.
      if (m && m->ID() == kGunsMountId && m->MountedModule() != nullptr) {
        weaponText = "WEAPON " + m->MountedModule()->Label();
      }
    }
  }
  // A readout may lack any of its lines; the ones it has are set even to empty text, so that no
  // old figure lingers.
  if (zeltra::TamrikText* t = flight.get()) t->setText(flightText);
  if (zeltra::TamrikText* t = weapon.get()) t->setText(weaponText);
  if (zeltra::TamrikText* t = range.get()) t->setText(rangeText);
}

// Pass root objects only: children move with their parent, as the ship's hull, mounts and view
// points do in fighter(). The pointers must not be null.
void shiftedWithTheOrigin(std::initializer_list<engine::SceneObject*> objects) {
  for (engine::SceneObject* o : objects) o->addComponent<zeltra::FloatingOriginObject>();
}

// The camera's place is a child of `on`, so it moves and turns with it; `at` and `tilt` are on
// that object's own axes. `sortingIndex` gives the place its position among the views on the same
// object, which is how two places can share one exterior view and still be told apart.
zeltra::CameraViewTarget& viewPoint(engine::Scene& scene, const std::string& name, engine::SceneObject& on,
                                    Vec3 at, Vec3 tilt, const char* view, int sortingIndex) {
  engine::SceneObject& point = kit::group(scene, name, &on, at);
  point.setLocalEulerAngles(tilt);
  auto& target = point.addComponent<zeltra::CameraViewTarget>();
  target.cameraView = asset<zeltra::CameraView>(scene.engine().resources(), view);
  target.sortingIndex = sortingIndex;
  return target;
}

// The ship is returned empty: its pilot gets in through BoardAtStart or the boarding zone. The
// child names "GunMount" and "UtilityMount" are looked up by fighterBars, so they may not be
// changed here alone.
engine::SceneObject& fighter(engine::Scene& scene, const std::string& name, Vec3 at, const char* label) {
  engine::Resources& resources = scene.engine().resources();
  engine::SceneObject& ship = scene.createObject(name);
  ship.setPosition(at);
  auto& body = ship.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  // With no angular drag and no gravity the body neither slows its own spin nor falls, which
  // leaves its motion to the forces put on it and to collisions.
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
  vehicle.label = label;
  // playerAgent's gun input works only for the classes it is given, so this class must be among
  // them for the weapon keys to act on this ship.
  vehicle.vehicleClass = asset<zeltra::VehicleClass>(resources, kFighterClass);

  engine::SceneObject& gunMount = kit::group(scene, "GunMount", &ship, {0.0f, -0.4f, 1.3f});
  auto& guns = gunMount.addComponent<zeltra::ModuleMount>();
  guns.label = "Guns";
  // This ID joins three places: the mount here, the gun input in playerAgent and the weapon line
  // of FlightReadout.
  guns.m_ID = kGunsMountId;
  guns.specifyMountableTypes = true;
  guns.mountableTypes = {asset<zeltra::ModuleType>(resources, kGunType)};
  // The pulse gun is made before the rail gun, the order in which playerAgent numbers them 0 and 1
  // for the digit keys; keep the two orders alike.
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
  // The capacity is left at the component's default. The boost times given with the constants fit
  // a tank of 100: burning 35 while 10 flows back is a net 25 a second, so four seconds to empty.
  auto& fuel = tank.addComponent<zeltra::ResourceContainer>();
  fuel.changeRate = kBoostRefillPerSecond;
  fuel.emptiedPause = kBoostDryPause;
  // After the pause the tank climbs at its usual rate instead of jumping to full, so running dry
  // costs the pause and the ten seconds of refill.
  fuel.fillToCapacityAfterEmptiedPause = false;

  auto& engines = ship.addComponent<zeltra::VehicleEngines3D>();
  zeltra::ResourceHandler burn;
  // The engines draw on the same container that the utility mount carries, so the boost bar, which
  // reads that mount, shows what boosting uses.
  burn.resourceContainer = engine::Handle<zeltra::ResourceContainerBase>(&fuel);
  burn.unitResourceChange = kBoostBurnPerSecond;
  burn.perSecond = true;
  engines.boostResourceHandlers.push_back(burn);

  auto& boarding = ship.addComponent<zeltra::VehicleEnterExitManager>();
  engine::SceneObject& zone = kit::group(scene, "BoardingZone", &ship);
  auto& trigger = zone.addComponent<engine::SphereCollider>(kBoardingRadius);
  // A trigger reports what enters it without pushing it away; as a solid sphere it would keep the
  // pilot seven units off the ship. It has an object of its own, apart from the solid hull box.
  trigger.setTrigger(true);
  boarding.enterTrigger = engine::Handle<engine::Collider>(&trigger);
  boarding.spawnPoint = kit::group(scene, "ExitPoint", &ship, kExitPoint).handle();
  return ship;
}

// Makes the player's agent with its input objects as children, without seating it. With `boards`
// false there is no enter and exit input, which suits a player who stays in the ship.
// `fighterClass` should be the class that fighter() gives its ships.
zeltra::GameAgent& playerAgent(engine::Scene& scene, const engine::Handle<zeltra::VehicleClass>& fighterClass,
                               bool boards) {
  engine::SceneObject& player = scene.createObject("Player");
  auto& agent = player.addComponent<zeltra::GameAgent>();
  agent.isPlayer = true;
  if (boards) {
    auto& enterExit =
        scene.createObject("EnterExitInput", &player).addComponent<zeltra::PlayerVehicleEnterExitInput>();
    enterExit.gameAgent = engine::Handle<zeltra::GameAgent>(&agent);
  }
  auto& guns = scene.createObject("GunInput", &player).addComponent<zeltra::ModuleMountInput>();
  guns.specifyCompatibleVehicleClasses = true;
  guns.compatibleVehicleClasses = {fighterClass};
  guns.moduleMountID = kGunsMountId;
  guns.cycleForwardInput = zeltra::CustomInput("Weapons", "Next Weapon", engine::Key::RightBracket);
  guns.cycleBackwardInput = zeltra::CustomInput("Weapons", "Previous Weapon", engine::Key::LeftBracket);
  // The numbers pick a module on the guns mount by its place, and the captions repeat the guns'
  // names by hand, so adding or reordering guns in fighter() means changing this list too.
  guns.moduleSelectionInputs = {{0, zeltra::CustomInput("Weapons", "Pulse Cannon", engine::Key::Digit1)},
                                {1, zeltra::CustomInput("Weapons", "Rail Cannon", engine::Key::Digit2)}};
  return agent;
}

// The rig's components sit on the parent and the camera on a child, so the shaker and the rig each
// have an object of their own to act on.
zeltra::VehicleCamera& cameraRig(engine::Scene& scene, zeltra::GameAgent& agent, float farClip) {
  engine::SceneObject& rigObject = scene.createObject("CameraRig");
  auto& rig = rigObject.addComponent<zeltra::VehicleCamera>();
  rigObject.addComponent<zeltra::VehicleDeathCameraController>();
  rigObject.addComponent<zeltra::DemoCameraViewControls>().cameraEntity =
      engine::Handle<zeltra::CameraEntity>(&rig);
  engine::SceneObject& eye = scene.createObject("Main Camera", &rigObject);
  eye.setTag(engine::kMainCameraTag);
  eye.addComponent<engine::Camera>().farClip = farClip;
  eye.addComponent<zeltra::RumbleShaker>();
  // This is the rig's one source for its vehicle here, so call cameraRig before the agent first
  // boards; the camera then follows the agent from ship to ship.
  agent.onEnteredVehicle.subscribe(rig, [&rig](zeltra::Vehicle* vehicle) { rig.SetVehicle(vehicle); });
  return rig;
}

void readoutPlate(engine::Scene& scene, engine::SceneObject& canvas) {
  kit::panel(scene, "ReadoutPlate", canvas, kReadoutPlateAt, kReadoutPlateSize, kReadoutPlateColour);
}

// Puts the readout on the canvas and hands it its three lines. They stand 38 apart, with the place
// at 324 left free between weapon and range for another line.
FlightReadout& flightReadout(engine::Scene& scene, engine::SceneObject& canvas, zeltra::GameAgent& agent,
                             Vec3 rangeFrom) {
  auto& readout = canvas.addComponent<FlightReadout>();
  readout.agent = engine::Handle<zeltra::GameAgent>(&agent);
  readout.rangeFrom = rangeFrom;
  readout.flight = engine::Handle<zeltra::TamrikText>(&readoutLine(scene, "FlightReadout", canvas, 400.0f));
  readout.weapon = engine::Handle<zeltra::TamrikText>(&readoutLine(scene, "WeaponReadout", canvas, 362.0f));
  readout.range = engine::Handle<zeltra::TamrikText>(&readoutLine(scene, "RangeReadout", canvas, 286.0f));
  return readout;
}

// These hints are fixed text and don't follow the key bindings: if the key set in controlsMenu
// changes, the first line must be changed by hand.
void controlHints(engine::Scene& scene, engine::SceneObject& canvas) {
  hudText(scene, "ControlsHint", canvas, {600.0f, 400.0f}, {300.0f, 36.0f}, 22,
          engine::TextAlignment::MiddleRight)
      .setText("C  CONTROLS");
  hudText(scene, "ViewHint", canvas, {600.0f, 324.0f}, {300.0f, 36.0f}, 22,
          engine::TextAlignment::MiddleRight)
      .setText("\u2190 \u2192  VIEW");
}

void fillBar(engine::Scene& scene, engine::SceneObject& canvas, const std::string& name, const char* caption,
             Vec2 at, Vec4 colour, zeltra::ModuleMount& mount) {
  hudText(scene, name + "Caption", canvas, at - Vec2(170.0f, 0.0f), {120.0f, 26.0f}, 20,
          engine::TextAlignment::MiddleLeft)
      .setText(caption);
  // The back is 6 larger than the bar both ways, which leaves a rim of 3 all round and keeps the
  // bar's full length visible as it drains.
  kit::panel(scene, name + "Back", canvas, at, {226.0f, 22.0f}, {0.1f, 0.1f, 0.14f, 0.9f});
  engine::SceneObject& bar = kit::panel(scene, name, canvas, at, {220.0f, 16.0f}, colour);
  auto& image = *bar.getComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Horizontal;
  auto& fill = bar.addComponent<zeltra::ResourceContainerFillBar>();
  // The bar is tied to the mount and not to one container, so the single weapon bar can serve both
  // guns.
  fill.moduleMount = engine::Handle<zeltra::ModuleMount>(&mount);
  fill.fillBarImage = engine::Handle<engine::Image>(&image);
}

// Expects a ship made by fighter(), since it finds the two mounts by their child names and uses
// them unchecked.
void fighterBars(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& ship) {
  fillBar(scene, canvas, "BoostBar", "BOOST", {-520.0f, -360.0f}, {1.0f, 0.75f, 0.2f, 1.0f},
          *ship.findChild("UtilityMount")->getComponent<zeltra::ModuleMount>());
  fillBar(scene, canvas, "WeaponBar", "WEAPON", {-520.0f, -396.0f}, {0.95f, 0.3f, 0.3f, 1.0f},
          *ship.findChild("GunMount")->getComponent<zeltra::ModuleMount>());
}

// Runs late in the frame, so that rows the menu added or switched during it are already there to
// be counted. A change that keeps the count, such as a new height for one row, brings no new
// layout.
void ControlsMenuFit::onLateFrame() {
  engine::SceneObject* list = rows.get();
  engine::SceneObject* back = panel.get();
  if (list == nullptr || back == nullptr) return;
  // Laid out again only when the rows shown change in number: counted before anything is read of them.
  const auto shown =
      static_cast<std::size_t>(std::count_if(list->children().begin(), list->children().end(),
                                             [](const auto& child) { return child->activeSelf(); }));
  if (shown == laidOut_) return;
  std::vector<MenuEntry> entries;
  for (const auto& child : list->children()) {
    if (!child->activeSelf()) continue;
    const auto* rect = child->getComponent<engine::UiRect>();
    // Entries keep the order of the children, which is what holds rows under their heading. One
    // without a rect counts as height 0 and takes no room.
    entries.push_back({child.get(), rect != nullptr ? rect->size.y : 0.0f,
                       child->getComponent<zeltra::ControlsMenuGroupItem>() != nullptr});
  }
  laidOut_ = entries.size();

  // What the band leaves once the title band and the foot are taken off: a band from -400 to 400
  // gives 800 - 60 - 16 = 724, or 25 plain rows to a column.
  const float room = band.top - band.bottom - kMenuTitleBand - kMenuBottomMargin;
  const MenuColumns columns = menuColumns(entries, room);
  // Two columns make 2 * 600 + 40 + 2 * 40 = 1320 wide. The height comes from the tallest column
  // and not from the room, so a short list gets a short panel.
  const Vec2 size{static_cast<float>(columns.count) * kMenuColumnWidth +
                      static_cast<float>(columns.count - 1) * kMenuColumnGap + 2.0f * kMenuMargin,
                  kMenuTitleBand + columns.height + kMenuBottomMargin};
  back->setLocalPosition({0.0f, 0.5f * (band.bottom + band.top), back->localPosition().z});
  if (auto* rect = back->getComponent<engine::UiRect>()) rect->size = size;
  // The list gets the panel's size so that both have the same edges about one centre, from which
  // the places below are counted.
  if (auto* rect = list->getComponent<engine::UiRect>()) rect->size = size;
  const float top = 0.5f * size.y - kMenuTitleBand;
  // The middle of the first column: -320 in a panel 1320 wide, with the second 640 further on at
  // 320, so the pair is centred.
  const float left = -0.5f * size.x + kMenuMargin + 0.5f * kMenuColumnWidth;
  for (const MenuEntry& e : entries) {
    // Places are those of an entry's middle, hence the half height: a row of 28 that starts 40
    // down its column is set 54 below the column's top.
    e.object->setLocalPosition({left + static_cast<float>(e.column) * (kMenuColumnWidth + kMenuColumnGap),
                                top - e.top - 0.5f * e.height, e.object->localPosition().z});
  }
  const float titleY = 0.5f * size.y - kMenuTitleBelowTop;
  if (engine::SceneObject* t = title.get()) t->setLocalPosition({0.0f, titleY, 0.0f});
  if (engine::SceneObject* c = close.get()) {
    // Puts the button's right edge on that of the last column: at 1320 wide its middle is at 560
    // and its edge at 620. In the narrowest panel, 680 wide, it begins at 180, still clear of the
    // title, which ends at 150.
    c->setLocalPosition({0.5f * (size.x - kMenuCloseSize.x) - kMenuMargin, titleY, 0.0f});
  }
}

zeltra::ControlsMenuController& controlsMenu(engine::Scene& scene, engine::SceneObject& canvas,
                                             engine::SceneObject& player, const ControlsMenuLayout& layout) {
  // Sized and placed by its fit once the rows are in.
  engine::SceneObject& panel =
      kit::sheet(scene, "ControlsPanel", canvas, Vec2(0.0f), Vec2(0.0f), {0.08f, 0.1f, 0.14f, 0.96f});
  zeltra::TamrikText& title = hudText(scene, "ControlsTitle", panel, Vec2(0.0f), kMenuTitleSize, 30,
                                      engine::TextAlignment::MiddleCenter);
  title.setText("CONTROLS");
  engine::SceneObject& rows = kit::group(scene, "ControlsRows", &panel);
  rows.addComponent<engine::UiRect>();
  engine::SceneObject& close =
      kit::button(scene, "CloseControls", panel, Vec2(0.0f), kMenuCloseSize, "Close");

  // The menu and its fit are on an object outside the panel, so switching the panel off leaves
  // them running.
  engine::SceneObject& menuObject = scene.createObject("ControlsMenu");
  auto& menu = menuObject.addComponent<zeltra::ControlsMenuController>();
  menu.UIObjects = {panel.handle()};
  menu.firstSelected = close.handle();
  menu.controlsMenuItemsParent = engine::Handle<engine::UiRect>(rows.getComponent<engine::UiRect>());
  controlsTemplates(scene, menu);
  // The button and the Escape key below both hold the menu by reference, so it must live as long
  // as they do.
  close.getComponent<engine::Button>()->addClickHandler([&menu] { menu.CloseMenu(); });
  auto& fit = menuObject.addComponent<ControlsMenuFit>();
  fit.panel = panel.handle();
  fit.title = title.object().handle();
  fit.rows = rows.handle();
  fit.close = close.handle();
  fit.band = layout;

  // The key objects hang under `player` and not under the menu, so they come and go with the
  // player.
  auto& hotKeys = scene.createObject("MenuInput", &player).addComponent<zeltra::MenuControls>();
  hotKeys.menuOpenInputs = {{engine::Handle<zeltra::SimpleMenuManager>(&menu),
                             zeltra::CustomInput("Menus", "Controls", engine::Key::C)}};
  auto& closeKey = scene.createObject("MenuCloseInput", &player).addComponent<zeltra::CustomInputGeneric>();
  closeKey.inputItems.resize(1);
  closeKey.inputItems[0].customInput = zeltra::CustomInput("Menus", "Close", engine::Key::Escape);
  // Nothing here asks whether the menu is open, so CloseMenu may also be called while it is
  // closed.
  closeKey.inputItems[0].onInputDown.subscribe([&menu] { menu.CloseMenu(); });
  return menu;
}

}  // namespace scenes::space
