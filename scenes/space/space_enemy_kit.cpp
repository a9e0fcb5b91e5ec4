#include "scenes/space/space_enemy_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "game/space/framework/ai/behaviour_selector.h"
#include "game/space/framework/ai/capital_ship_combat_behaviour.h"
#include "game/space/framework/ai/obstacle_avoidance_behaviour.h"
#include "game/space/framework/ai/spaceship_combat_behaviour.h"
#include "game/space/framework/ai/spaceship_patrol_behaviour.h"
#include "game/space/framework/cameras/floating_origin.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/radar/hologram.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/radar/tracker.h"
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/gimbal_controller.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/aim_controller.h"
#include "game/space/framework/weapons/triggerables_manager.h"
#include "game/space/framework/weapons/turret.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_combat_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec3;
using engine::Vec4;
using Mode = zeltra::Triggerable::TriggerMode;

constexpr engine::Color kPlayerTeamColour{0.35f, 0.8f, 1.0f, 1.0f};
constexpr engine::Color kEnemyTeamColour{1.0f, 0.4f, 0.3f, 1.0f};

const GunRow kFighterGun{.module = "Raider Gun",
                         .shotTemplate = "SpaceEnemies/RaiderShot",
                         .colour = {1.0f, 0.55f, 0.1f, 1.0f},
                         .shotSize = {0.3f, 0.3f, 1.0f},
                         .speed = 180.0f,
                         .lifetime = 2.5f,
                         .damage = 10.0f,
                         .mode = Mode::Automatic,
                         .interval = 0.25f,
                         .firing = zeltra::MultiWeaponFiringMode::Simultaneous,
                         .muzzles = {{-1.3f, 0.0f, 0.6f}, {1.3f, 0.0f, 0.6f}},
                         .costPerShot = 0.0f};
const GunRow kTurretGun{.module = "Turret Gun",
                        .shotTemplate = "SpaceEnemies/TurretShot",
                        .colour = {1.0f, 0.3f, 0.8f, 1.0f},
                        .shotSize = {0.5f, 0.5f, 1.4f},
                        .speed = 150.0f,
                        .lifetime = 3.5f,
                        .damage = 6.0f,
                        .mode = Mode::Automatic,
                        .interval = 0.5f,
                        .firing = zeltra::MultiWeaponFiringMode::Simultaneous,
                        .muzzles = {{0.0f, 0.0f, 2.2f}},
                        .costPerShot = 0.0f};
// The fighter's shot reaches 450: it holds its fire until the aim point is well inside that.
constexpr float kFighterFiringDistance = 400.0f;
// Its pauses between bursts, shorter than the framework's, since a run at its target lasts only seconds.
constexpr float kFighterMinPause = 0.3f;
constexpr float kFighterMaxPause = 1.2f;

constexpr PoolRow kFighterShield{40.0f, 8.0f, 3.0f, 6.0f};
constexpr PoolRow kFighterHull{60.0f, 0.0f, 0.0f, 0.0f};
constexpr PoolRow kCapitalHull{1200.0f, 0.0f, 0.0f, 0.0f};
constexpr float kFighterShieldRadius = 3.8f;
constexpr Vec4 kFighterBubble{1.0f, 0.45f, 0.3f, 0.0f};  // unseen: only its impact spots show

// One shape of a ship's look; the radar's hologram of the ship is drawn from the same rows.
struct LookRow {
  const char* part;  // the object is named "<ship> <part>"
  Vec3 at;
  engine::ShapeKind kind;
  Vec3 size;
  const char* material;
  Vec4 colour;
  bool glows;
};

// Bigger and brighter than the player's fighter, so that one reads a few hundred metres off.
constexpr Vec3 kFighterHullSize{2.6f, 1.0f, 5.0f};
constexpr Vec3 kFighterBounds{8.2f, 1.4f, 5.0f};  // wing tip to wing tip
const LookRow kFighterLook[] = {
    {"Hull",
     Vec3(0.0f),
     engine::ShapeKind::Box,
     kFighterHullSize,
     "SpaceEnemies/RaiderHull",
     {0.62f, 0.6f, 0.64f, 1.0f},
     false},
    {"Canopy",
     {0.0f, 0.55f, 0.9f},
     engine::ShapeKind::Sphere,
     {1.1f, 0.6f, 1.6f},
     "SpaceEnemies/RaiderCanopy",
     {1.0f, 0.75f, 0.2f, 1.0f},
     true},
    {"Left Wing",
     {-2.7f, 0.0f, -0.6f},
     engine::ShapeKind::Box,
     {2.8f, 0.2f, 2.6f},
     "SpaceEnemies/RaiderWing",
     {0.9f, 0.15f, 0.1f, 1.0f},
     false},
    {"Right Wing",
     {2.7f, 0.0f, -0.6f},
     engine::ShapeKind::Box,
     {2.8f, 0.2f, 2.6f},
     "SpaceEnemies/RaiderWing",
     {0.9f, 0.15f, 0.1f, 1.0f},
     false},
    {"Engine Glow",
     {0.0f, 0.0f, -2.56f},
     engine::ShapeKind::Cylinder,
     {0.9f, 0.9f, 0.12f},
     "SpaceEnemies/RaiderEngine",
     {1.0f, 0.45f, 0.15f, 1.0f},
     true},
};
constexpr Vec3 kFighterGunAt{0.0f, -0.55f, 1.8f};
constexpr Vec3 kFighterGunSize{2.8f, 0.25f, 0.8f};

constexpr Vec3 kCapitalHullSize{16.0f, 10.0f, 80.0f};
constexpr Vec3 kCapitalBounds{16.6f, 22.0f, 80.0f};  // the bridge and turrets on top
const LookRow kCapitalLook[] = {
    {"Hull",
     Vec3(0.0f),
     engine::ShapeKind::Box,
     kCapitalHullSize,
     "SpaceEnemies/CapitalHull",
     {0.45f, 0.43f, 0.48f, 1.0f},
     false},
    {"Bridge",
     {0.0f, 8.0f, -33.0f},
     engine::ShapeKind::Box,
     {8.0f, 6.0f, 10.0f},
     "SpaceEnemies/CapitalHull",
     {0.45f, 0.43f, 0.48f, 1.0f},
     false},
    {"Port Lights",
     {-8.2f, 0.0f, 0.0f},
     engine::ShapeKind::Box,
     {0.3f, 1.0f, 64.0f},
     "SpaceEnemies/CapitalLights",
     {1.0f, 0.25f, 0.2f, 1.0f},
     true},
    {"Starboard Lights",
     {8.2f, 0.0f, 0.0f},
     engine::ShapeKind::Box,
     {0.3f, 1.0f, 64.0f},
     "SpaceEnemies/CapitalLights",
     {1.0f, 0.25f, 0.2f, 1.0f},
     true},
    {"Engine Glow",
     {0.0f, 0.0f, -40.1f},
     engine::ShapeKind::Box,
     {12.0f, 6.0f, 0.2f},
     "SpaceEnemies/CapitalEngine",
     {1.0f, 0.5f, 0.2f, 1.0f},
     true},
};
constexpr Vec4 kHologramGlow{0.4f, 0.9f, 1.0f, 1.0f};
constexpr int kTurrets = 4;
constexpr float kTurretSpacing = 16.0f;  // along the keel, metres between turrets
constexpr float kSteeringGain = 0.04f;   // steering output per degree of error
constexpr float kCapitalSteeringGain = 0.015f;
constexpr Vec3 kCapitalSteering{30.0f, 30.0f, 30.0f};  // degrees per second squared
constexpr Vec3 kCapitalForces{8.0f, 8.0f, 16.0f};

// The wave's layout, in the group's own axes: its forward looks back at the camera it was placed for.
// Neighbours are this far apart across and up: a line that climbs, so that seen from anywhere round the
// group (it is turned at random) their target boxes stay apart.
constexpr Vec3 kWaveStep{60.0f, 55.0f, 0.0f};
// The formation and its ring sit this far above the group's centre: a chase camera looks a little down
// at the point it is placed before, which would put the wave behind the player's own ship.
constexpr float kWaveRise = 60.0f;
// The group is placed well beyond an enemy's sight of the camera: a ship keeps the slide's speed when
// released, and drag takes a while to slow it.
constexpr float kWaveDistance = 500.0f;  // from the camera
constexpr float kWarpDistance = 200.0f;  // each ship slides in from this far behind its place
constexpr float kWarpSeconds = 2.0f;
constexpr int kPatrolPoints = 6;
constexpr float kPatrolRadius = 100.0f;

constexpr float kBlastSeconds = 1.2f;
constexpr float kBlastGrowth = 14.0f;  // metres of diameter a second, for a fighter; a capital ship's is 8x

// Keeps the ship's weapons on a ship of a team its selector accepts: the nearest within the detection
// range, held until it leaves the pursuit range or the radar. Without a target the fight declines and
// the patrol flies.
class HuntTargets : public engine::ComponentOf<HuntTargets> {
 public:
  engine::Handle<zeltra::Tracker> tracker;
  engine::Handle<zeltra::TargetSelector> selector;
  float detectionRange = kEnemyDetectionRange;
  float pursuitRange = kEnemyPursuitRange;

  void onFrame() override {
    zeltra::TargetSelector* s = selector.get();
    const zeltra::Tracker* t = tracker.get();
    if (s == nullptr || t == nullptr) return;
    const Vec3 from = object().position();
    // The radar's whole list is read only to look for another target.
    if (zeltra::Trackable* held = s->SelectedTarget()) {
      if (t->Tracks(*held) && glm::distance(held->Position(), from) <= pursuitRange) return;
      s->Select(nullptr);
    }
    const std::vector<zeltra::Trackable*> tracked = t->Targets();
    zeltra::Trackable* nearest = nullptr;
    float best = detectionRange;
    for (zeltra::Trackable* candidate : tracked) {
      const float d = glm::distance(candidate->Position(), from);
      if (d < best && s->IsSelectable(*candidate)) {
        best = d;
        nearest = candidate;
      }
    }
    if (nearest != nullptr) s->Select(nearest);
  }
};

// The wreck: the destroyed ship leaves the scene (its pilot with it) and a growing, fading blast takes
// its place. It lives beside the ship, so that its routine outlasts the ship's deactivation.
class Wreck : public engine::ComponentOf<Wreck> {
 public:
  engine::Handle<zeltra::Vehicle> vehicle;
  engine::Handle<engine::SceneObject> blast;
  float growth = kBlastGrowth;

  void onCreate() override {
    if (zeltra::Vehicle* v = vehicle.get()) v->onDestroyed.subscribe(*this, [this] { startRoutine(fall()); });
  }

 private:
  engine::Routine fall() {
    engine::SceneObject* bang = blast.get();
    if (zeltra::Vehicle* v = vehicle.get()) {
      if (bang != nullptr) bang->setPosition(v->object().position());
      v->object().setActive(false);
    }
    if (bang == nullptr) co_return;
    bang->setActive(true);
    const float start = time().now();
    for (float age = 0.0f; age < kBlastSeconds; age = time().now() - start) {
      if (engine::SceneObject* b = blast.get()) {
        b->setLocalScale(Vec3(1.0f + growth * age));
        // The blast has a material of its own, so fading the material fades only this blast.
        if (auto* look = b->getComponent<engine::Renderer>(); look != nullptr && look->material()) {
          Vec4 colour = look->material()->baseColour();
          colour.a = 1.0f - age / kBlastSeconds;
          look->material()->setBaseColour(colour);
        }
      }
      co_await engine::nextFrame();
    }
    if (engine::SceneObject* b = blast.get()) b->setActive(false);
  }
};

// Keeps the spawned ship out of the scene until its warp brings it in (the slide switches it on).
class HiddenUntilWarp : public engine::ComponentOf<HiddenUntilWarp> {
 public:
  engine::Handle<zeltra::PilotedVehicleSpawn> spawn;
  void onStart() override {
    const zeltra::PilotedVehicleSpawn* s = spawn.get();
    if (s != nullptr && !s->Spawned() && s->SpawnedVehicle() != nullptr)
      s->SpawnedVehicle()->object().setActive(false);
  }
};

class SeatAtStart : public engine::ComponentOf<SeatAtStart> {
 public:
  engine::Handle<zeltra::GameAgent> pilot;
  engine::Handle<zeltra::Vehicle> vehicle;
  void onStart() override {
    if (pilot && vehicle) pilot->EnterVehicle(vehicle.get());
  }
};

// Brings the wave in once a pilot of the player's flies the ship out past a distance from a place.
class WaveWhenFlownOut : public engine::ComponentOf<WaveWhenFlownOut> {
 public:
  engine::Handle<zeltra::WaveController> wave;
  engine::Handle<zeltra::Vehicle> ship;
  engine::Handle<engine::SceneObject> from;
  float distance = 0.0f;  // world units
  bool called = false;

  void onFrame() override {
    const zeltra::Vehicle* v = ship.get();
    const engine::SceneObject* place = from.get();
    if (called || v == nullptr || place == nullptr) return;
    const auto& aboard = v->Occupants();
    const bool flown =
        std::any_of(aboard.begin(), aboard.end(), [](const auto& a) { return a && a->isPlayer; });
    if (!flown || glm::distance(v->object().position(), place->position()) < distance) return;
    called = true;
    if (zeltra::WaveController* w = wave.get()) w->Spawn();
  }
};

// How many of the wave are in the fight, and its end.
class WaveReadout : public engine::ComponentOf<WaveReadout> {
 public:
  engine::Handle<zeltra::WaveController> wave;
  engine::Handle<zeltra::TamrikText> text;
  std::string label;

  void onFrame() override {
    const zeltra::WaveController* w = wave.get();
    if (w == nullptr || !text) return;
    if (w->Destroyed()) {
      text->setText("WAVE DESTROYED");
      return;
    }
    const auto fighting = std::count_if(w->Spawners().begin(), w->Spawners().end(),
                                        [](const auto& s) { return s && s->Spawned() && !s->Destroyed(); });
    text->setText(fighting > 0 ? fmt::format("{} {}", label, fighting) : std::string());
  }
};

engine::Handle<zeltra::Team> team(engine::Scene& scene, const char* path, engine::Color colour) {
  auto t = asset<zeltra::Team>(scene.engine().resources(), path);
  t->defaultColor = colour;
  return t;
}

template <std::size_t N>
void look(engine::Scene& scene, engine::SceneObject& ship, const LookRow (&rows)[N]) {
  for (const LookRow& row : rows) {
    const std::string name = ship.name() + " " + row.part;
    if (row.glows) {
      glowShape(scene, name, &ship, row.at, row.kind, row.size, row.material, row.colour);
    } else {
      kit::shape(scene, name, &ship, row.at, row.kind, row.size, row.material, row.colour);
    }
  }
}

// The radar's small glowing copy of a look, made once at `path`.
template <std::size_t N>
engine::Handle<engine::SceneObject> hologram(engine::Scene& scene, const char* path, const LookRow (&rows)[N],
                                             Vec3 bounds) {
  engine::Resources& resources = scene.engine().resources();
  if (auto known = resources.loadTemplate(path)) return known;
  engine::SceneObject& model = resources.addTemplate(path, "Hologram");
  for (const LookRow& row : rows) {
    glowShape(resources.templateScene(), row.part, &model, row.at, row.kind, row.size, path, kHologramGlow);
  }
  model.addComponent<zeltra::Hologram>().bounds.size = bounds;
  return model.handle();
}

// Onto the radar on `side`; a wreck leaves it until the ship is back.
zeltra::Trackable& radarEntry(engine::SceneObject& ship, engine::Handle<zeltra::Team> side, const char* label,
                              Vec3 bounds, engine::Handle<engine::SceneObject> model = {}) {
  auto& entry = ship.addComponent<zeltra::Trackable>();
  entry.m_Body = engine::Handle<engine::Rigidbody>(ship.getComponent<engine::Rigidbody>());
  entry.team = std::move(side);
  entry.label = label;
  entry.trackingBounds.size = bounds;
  zeltra::LinkableVariable name;
  name.key = "Label";
  name.variableType = zeltra::LinkableVariableType::String;
  name.stringValue = label;
  entry.variables = {name};
  if (model) {
    zeltra::LinkableVariable copy;
    copy.key = "Hologram";
    copy.objectValue = std::move(model);
    entry.variables.push_back(copy);
  }
  return entry;
}

engine::SceneObject& shipBody(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                              Vec3 at, Vec3 hullSize) {
  engine::SceneObject& ship = kit::group(scene, name, parent, at);
  if (parent == nullptr) ship.addComponent<zeltra::FloatingOriginObject>();
  auto& body = ship.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  body.setAngularDrag(0.0f);
  ship.addComponent<engine::BoxCollider>(hullSize);
  return ship;
}

// Radar, target keeping and weapons, the parts every enemy fights with.
void fightingParts(engine::Scene& scene, engine::SceneObject& ship, const char* label, Vec3 bounds,
                   engine::Handle<engine::SceneObject> model) {
  auto& vehicle = ship.addComponent<zeltra::Vehicle>();
  vehicle.label = label;
  ship.addComponent<zeltra::VehicleEngines3D>();
  ship.addComponent<zeltra::TriggerablesManager>();
  zeltra::Trackable& entry =
      radarEntry(ship, team(scene, kEnemyTeam, kEnemyTeamColour), label, bounds, std::move(model));
  vehicle.onDestroyed.subscribe(entry, [&entry] { entry.SetActivation(false); });
  vehicle.onRestored.subscribe(entry, [&entry] { entry.SetActivation(true); });
  auto& tracker = ship.addComponent<zeltra::Tracker>();
  auto& selector = ship.addComponent<zeltra::TargetSelector>();
  selector.specifySelectableTeams = true;
  selector.selectableTeams = {team(scene, kPlayerTeam, kPlayerTeamColour)};
  selector.audioEnabled = false;
  ship.addComponent<zeltra::Weapons>().weaponsTargetSelector =
      engine::Handle<zeltra::TargetSelector>(&selector);
  auto& hunt = ship.addComponent<HuntTargets>();
  hunt.tracker = engine::Handle<zeltra::Tracker>(&tracker);
  hunt.selector = engine::Handle<zeltra::TargetSelector>(&selector);
}

void destroyedWithHull(engine::Scene& scene, engine::SceneObject& ship, const PoolRow& row) {
  auto& vehicle = *ship.getComponent<zeltra::Vehicle>();
  hullPool(scene, ship, row).onDestroyed.subscribe(vehicle, [v = engine::Handle<zeltra::Vehicle>(&vehicle)] {
    v->Destroy();
  });
}

// The blast beside the ship, under the same parent, and the wreck that sets it off.
void wreck(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject* parent, float growth) {
  engine::SceneObject& holder = kit::group(scene, ship.name() + " Wreck", parent);
  if (parent == nullptr) holder.addComponent<zeltra::FloatingOriginObject>();
  // A material per blast: each fades its own.
  engine::SceneObject& blast =
      glowShape(scene, ship.name() + " Blast", &holder, Vec3(0.0f), engine::ShapeKind::Sphere, Vec3(1.0f),
                "SpaceEnemies/Blast/" + ship.name(), {1.0f, 0.6f, 0.2f, 1.0f});
  blast.setActive(false);
  auto& w = holder.addComponent<Wreck>();
  w.vehicle = engine::Handle<zeltra::Vehicle>(ship.getComponent<zeltra::Vehicle>());
  w.blast = blast.handle();
  w.growth = growth;
}

engine::LayerMask obstacleLayers() {
  return engine::kAllLayers & ~engine::layerBit(kShotLayer);
}

// The guns' aim pulled onto the lead of the ship's target while the nose is within the aim assist's cone
// of it: twin guns parallel to the nose pass either side of a fighter's hull.
void aimedGuns(engine::SceneObject& ship) {
  auto& aim = ship.addComponent<zeltra::AimController>();
  aim.aimOrigin = ship.handle();
  aim.useCameraAsRaycastOrigin = false;
  aim.aimTargetSelectionEnabled = false;  // the hunt keeps the target
  aim.raycastAimMask = obstacleLayers();
  aim.m_Body = engine::Handle<engine::Rigidbody>(ship.getComponent<engine::Rigidbody>());
  aim.tracker = engine::Handle<zeltra::Tracker>(ship.getComponent<zeltra::Tracker>());
  aim.targetSelector = engine::Handle<zeltra::TargetSelector>(ship.getComponent<zeltra::TargetSelector>());
  aim.weapons = engine::Handle<zeltra::Weapons>(ship.getComponent<zeltra::Weapons>());
}

// The pilot under the ship, with its selector; `behaviours` in the order they are offered each frame.
zeltra::GameAgent& pilot(
    engine::Scene& scene, engine::SceneObject& ship,
    const std::function<std::vector<engine::Handle<zeltra::AIVehicleBehaviour>>(engine::SceneObject&)>&
        behaviours) {
  engine::SceneObject& o = kit::group(scene, ship.name() + " Pilot", &ship);
  auto& agent = o.addComponent<zeltra::GameAgent>();
  auto& selector = o.addComponent<zeltra::BehaviourSelector>();
  selector.behaviours = behaviours(o);
  return agent;
}

template <class B>
B& behaviour(engine::SceneObject& o, float steeringGain) {
  auto& b = o.addComponent<B>();
  for (zeltra::PIDController* axis : {&b.shipPIDController.steeringPIDController.controllerXAxis,
                                      &b.shipPIDController.steeringPIDController.controllerYAxis,
                                      &b.shipPIDController.steeringPIDController.controllerZAxis}) {
    axis->proportionalCoefficient = steeringGain;
  }
  return b;
}

zeltra::ObstacleAvoidanceBehaviour& avoidance(engine::SceneObject& o, float steeringGain) {
  auto& avoid = behaviour<zeltra::ObstacleAvoidanceBehaviour>(o, steeringGain);
  avoid.obstacleMask = obstacleLayers();
  return avoid;
}

}  // namespace

void playerOnRadar(engine::Scene& scene, engine::SceneObject& ship) {
  auto* vehicle = ship.getComponent<zeltra::Vehicle>();
  zeltra::Trackable& entry =
      radarEntry(ship, team(scene, kPlayerTeam, kPlayerTeamColour), "PLAYER", Vec3(4.0f));
  if (vehicle == nullptr) return;
  // Only a flown ship is hunted.
  entry.activated = !vehicle->Occupants().empty();
  vehicle->onGameAgentEntered.subscribe(entry, [&entry](zeltra::GameAgent&) { entry.SetActivation(true); });
  vehicle->onExitedAll.subscribe(entry, [&entry] { entry.SetActivation(false); });
}

EnemyShip enemyFighter(engine::Scene& scene, const std::string& name, Vec3 at, engine::SceneObject* parent) {
  engine::SceneObject& ship = shipBody(scene, name, parent, at, kFighterHullSize);
  look(scene, ship, kFighterLook);
  fightingParts(scene, ship, "RAIDER", kFighterBounds,
                hologram(scene, "SpaceEnemies/RaiderHologram", kFighterLook, kFighterBounds));

  engine::SceneObject& mount = kit::group(scene, name + " Gun Mount", &ship, kFighterGunAt);
  mount.addComponent<zeltra::ModuleMount>();
  engine::SceneObject& gun = kit::shape(scene, kFighterGun.module, &mount, Vec3(0.0f), engine::ShapeKind::Box,
                                        kFighterGunSize, "SpaceEnemies/RaiderGun", {0.2f, 0.2f, 0.22f, 1.0f});
  auto& module = gun.addComponent<zeltra::Module>();
  module.label = kFighterGun.module;
  module.m_ID = "raider-gun";
  armGun(scene, gun, kFighterGun);
  aimedGuns(ship);

  destroyedWithHull(scene, ship, kFighterHull);
  shieldBubble(scene, ship, kFighterShieldRadius, kFighterShield, "SpaceEnemies/RaiderShield",
               kFighterBubble);
  wreck(scene, ship, parent, kBlastGrowth);

  zeltra::GameAgent& agent = pilot(scene, ship, [](engine::SceneObject& o) {
    auto& avoid = avoidance(o, kSteeringGain);
    auto& attack = behaviour<zeltra::SpaceshipAttackBehaviour>(o, kSteeringGain);
    attack.maxFiringDistance = kFighterFiringDistance;
    attack.minPrimaryFiringPause = kFighterMinPause;
    attack.maxPrimaryFiringPause = kFighterMaxPause;
    auto& evade = behaviour<zeltra::SpaceshipEvadeBehaviour>(o, kSteeringGain);
    auto& combat = behaviour<zeltra::SpaceshipCombatBehaviour>(o, kSteeringGain);
    combat.attackBehaviour = engine::Handle<zeltra::AISpaceshipBehaviour>(&attack);
    combat.evadeBehaviour = engine::Handle<zeltra::AISpaceshipBehaviour>(&evade);
    auto& patrol = behaviour<zeltra::SpaceshipPatrolBehaviour>(o, kSteeringGain);
    return std::vector<engine::Handle<zeltra::AIVehicleBehaviour>>{
        engine::Handle<zeltra::AIVehicleBehaviour>(&avoid),
        engine::Handle<zeltra::AIVehicleBehaviour>(&combat),
        engine::Handle<zeltra::AIVehicleBehaviour>(&patrol)};
  });
  return {ship, agent};
}

zeltra::WaveController& enemyWave(engine::Scene& scene, const std::string& name, Vec3 at, int count) {
  engine::SceneObject& group = kit::group(scene, name, nullptr, at);
  group.addComponent<zeltra::FloatingOriginObject>();
  engine::SceneObject& routeObject = kit::group(scene, name + " Route", &group);
  auto& route = routeObject.addComponent<zeltra::PatrolRoute>();
  for (int i = 0; i < kPatrolPoints; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kPatrolPoints);
    route.waypoints.push_back(
        kit::group(scene, fmt::format("{} Waypoint {}", name, i + 1), &routeObject,
                   {kPatrolRadius * std::sin(angle), kWaveRise, kPatrolRadius * std::cos(angle)})
            .handle());
  }

  auto& wave = group.addComponent<zeltra::WaveController>();
  wave.spawnsParent = group.handle();
  wave.spawnDistanceFromCamera = kWaveDistance;
  for (int i = 0; i < count; ++i) {
    const Vec3 slot = Vec3(0.0f, kWaveRise, 0.0f) +
                      kWaveStep * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1));
    engine::SceneObject& place = kit::group(scene, fmt::format("{} Spawn {}", name, i + 1), &group, slot);
    engine::SceneObject& start = kit::group(scene, "Warp Start", &place, {0.0f, 0.0f, -kWarpDistance});
    EnemyShip enemy = enemyFighter(scene, fmt::format("{} {}", name, i + 1), Vec3(0.0f), &place);
    auto* patrol = enemy.pilot.object().getComponent<zeltra::SpaceshipPatrolBehaviour>();
    patrol->patrolRoute = engine::Handle<zeltra::PatrolRoute>(&route);
    patrol->patrolTargetIndex = i % kPatrolPoints;  // they spread round the ring

    auto& spawn = place.addComponent<zeltra::SpaceshipWarpSpawn>();
    spawn.pilotReference = engine::Handle<zeltra::GameAgent>(&enemy.pilot);
    spawn.instantiatePilot = false;
    spawn.vehicleReference = engine::Handle<zeltra::Vehicle>(enemy.ship.getComponent<zeltra::Vehicle>());
    spawn.instantiateVehicle = false;
    spawn.warpStart = start.handle();
    spawn.warpEnd = place.handle();
    spawn.animationTime = kWarpSeconds;
    place.addComponent<HiddenUntilWarp>().spawn = engine::Handle<zeltra::PilotedVehicleSpawn>(&spawn);
    wave.spawners.emplace_back(&spawn);
  }
  return wave;
}

EnemyShip enemyCapitalShip(engine::Scene& scene, const std::string& name, Vec3 at,
                           engine::SceneObject* parent) {
  engine::SceneObject& ship = shipBody(scene, name, parent, at, kCapitalHullSize);
  look(scene, ship, kCapitalLook);
  fightingParts(scene, ship, "CAPITAL SHIP", kCapitalBounds,
                hologram(scene, "SpaceEnemies/CapitalHologram", kCapitalLook, kCapitalBounds));
  auto& engines = *ship.getComponent<zeltra::VehicleEngines3D>();
  engines.maxSteeringAccelerations = kCapitalSteering;
  engines.maxMovementForces = kCapitalForces;

  for (int i = 0; i < kTurrets; ++i) {
    const float along = (static_cast<float>(i) - 0.5f * static_cast<float>(kTurrets - 1)) * kTurretSpacing;
    // The mount turns about its up (the gimbal's horizontal pivot), the gun under it pitches.
    engine::SceneObject& base =
        kit::shape(scene, fmt::format("{} Turret {}", name, i + 1), &ship,
                   {0.0f, kCapitalHullSize.y * 0.5f + 0.8f, along}, engine::ShapeKind::Cylinder,
                   {3.0f, 1.6f, 3.0f}, "SpaceEnemies/Turret", {0.3f, 0.3f, 0.34f, 1.0f});
    base.addComponent<zeltra::ModuleMount>();
    engine::SceneObject& gun = kit::group(scene, kTurretGun.module, &base, {0.0f, 0.8f, 0.0f});
    kit::shape(scene, "Barrel", &gun, {0.0f, 0.0f, 1.2f}, engine::ShapeKind::Box, {0.5f, 0.5f, 2.4f},
               "SpaceEnemies/Turret", {0.3f, 0.3f, 0.34f, 1.0f});
    auto& module = gun.addComponent<zeltra::Module>();
    module.label = kTurretGun.module;
    module.m_ID = "turret-gun";
    armGun(scene, gun, kTurretGun);
    auto& gimbal = gun.addComponent<zeltra::GimbalController>();
    gimbal.horizontalPivot = base.handle();
    gimbal.verticalPivot = gun.handle();
    gimbal.noConstraintsHorizontal = true;
    gimbal.minVerticalAngle = -85.0f;  // up to nearly straight overhead
    gimbal.maxVerticalAngle = 10.0f;
    gun.addComponent<zeltra::Turret>().gimbalController = engine::Handle<zeltra::GimbalController>(&gimbal);
  }

  destroyedWithHull(scene, ship, kCapitalHull);
  wreck(scene, ship, parent, 8.0f * kBlastGrowth);

  zeltra::GameAgent& agent = pilot(scene, ship, [](engine::SceneObject& o) {
    auto& avoid = avoidance(o, kCapitalSteeringGain);
    auto& combat = behaviour<zeltra::CapitalShipCombatBehaviour>(o, kCapitalSteeringGain);
    return std::vector<engine::Handle<zeltra::AIVehicleBehaviour>>{
        engine::Handle<zeltra::AIVehicleBehaviour>(&avoid),
        engine::Handle<zeltra::AIVehicleBehaviour>(&combat)};
  });
  EnemyShip enemy{ship, agent};
  seatAtStart(enemy);
  return enemy;
}

void warpInWhenFlownOut(zeltra::WaveController& wave, zeltra::Vehicle& ship, engine::SceneObject& from,
                        float distance) {
  auto& call = wave.object().addComponent<WaveWhenFlownOut>();
  call.wave = engine::Handle<zeltra::WaveController>(&wave);
  call.ship = engine::Handle<zeltra::Vehicle>(&ship);
  call.from = from.handle();
  call.distance = distance;
}

void waveReadout(engine::Scene& scene, engine::SceneObject& hud, zeltra::WaveController& wave,
                 engine::Vec2 at) {
  auto& readout = hud.addComponent<WaveReadout>();
  readout.wave = engine::Handle<zeltra::WaveController>(&wave);
  readout.label = wave.object().name();
  for (char& c : readout.label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  readout.text = engine::Handle<zeltra::TamrikText>(
      &hudText(scene, wave.object().name() + " Readout", hud, at, {460.0f, 36.0f}, 24,
               engine::TextAlignment::MiddleRight, {1.0f, 0.55f, 0.45f, 1.0f}));
}

void huntFrom(engine::SceneObject& root, float range) {
  for (HuntTargets* hunt : root.getComponentsInChildren<HuntTargets>(/*includeInactive=*/true))
    hunt->detectionRange = range;
}

void runsAndBreaks(engine::SceneObject& root, engine::Vec2 runs, engine::Vec2 breaks) {
  for (zeltra::SpaceshipCombatBehaviour* combat :
       root.getComponentsInChildren<zeltra::SpaceshipCombatBehaviour>(/*includeInactive=*/true)) {
    combat->minAttackTime = runs.x;
    combat->maxAttackTime = runs.y;
    combat->minEvadeTime = breaks.x;
    combat->maxEvadeTime = breaks.y;
  }
}

void seatAtStart(const EnemyShip& enemy) {
  auto& seat = enemy.pilot.object().addComponent<SeatAtStart>();
  seat.pilot = engine::Handle<zeltra::GameAgent>(&enemy.pilot);
  seat.vehicle = engine::Handle<zeltra::Vehicle>(enemy.ship.getComponent<zeltra::Vehicle>());
}

}  // namespace scenes::space
