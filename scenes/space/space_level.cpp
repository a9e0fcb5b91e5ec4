#include "scenes/space/space_level.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/health_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/autodial/planet_list.h"
#include "game/combat/hud/hud_menus.h"
#include "game/core/scene_contract.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/controls/mobile/mobile_spacefighter_controls.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/health_recharger.h"
#include "game/space/framework/effects/rumble_manager.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/input/general_input.h"
#include "game/space/framework/modules/module_mount.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/spawning/mass_object_spawner.h"
#include "game/space/framework/spawning/object_pool.h"
#include "game/space/framework/spawning/wave_controller.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"
#include "scenes/kit/picture_caption.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_combat_kit.h"
#include "scenes/space/space_enemy_kit.h"
#include "scenes/space/space_fighter_kit.h"
#include "scenes/space/space_gate_model.h"
#include "scenes/space/space_kit.h"
#include "scenes/space/space_level_kit.h"
#include "scenes/space/space_level_layout.h"
#include "scenes/space/space_pilot_controls.h"
#include "scenes/space/space_radar_hud.h"

namespace scenes {

namespace {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using space::glowShape;
using space::hudText;
using namespace space_level;

namespace names = game::space_gate_names;

constexpr const char* kPlayerShipLabel = "Skarvel";
constexpr float kSunIntensity = 1.2f;
constexpr float kGoldenAngle = 137.508f;
constexpr const char* kRockTemplate = "Holbry_SpaceCombat/Asteroid";
constexpr float kRockSize = 6.0f;
constexpr float kRockClearance = 160.0f;  // round the start and the gate
// A loose grid of rocks, each thrown a little off its cell, inside a ball round the field's middle.
constexpr glm::ivec3 kRockGrid{6, 2, 6};
constexpr float kRockSpacing = 200.0f;
constexpr Vec2 kRockScatter{10.0f, 70.0f};
constexpr float kRockFieldRadius = 600.0f;
constexpr Vec3 kCloakedHull{1.7f, 0.7f, 3.3f};  // a shade over the hull, so the see-through twin covers it
// The mothership's lane: a flat surface, out of sight and out of every ship's way, for its agent to
// move over at its height.
constexpr Vec3 kMothershipLane{4000.0f, 2.0f, 4000.0f};
// The ring's two faces, each a band of boxes round the horizon with a little room inside it.
constexpr int kFaceBoxes = 8;
constexpr float kFaceDepth = 4.0f;
constexpr float kFaceClearance = 6.0f;
// The horizon's own volume is the gate model's; this one, which the trip's kit adds beside it, stays off.
constexpr Vec3 kHorizonVolume{110.0f, 110.0f, 6.0f};
// The first capital ship, and the two that come when it is gone: each of those the frame the level
// places, round a ship whose radar entry waits switched off until then.
constexpr std::pair<std::string_view, std::string_view> kReinforcements[] = {
    {names::kReinforcement1, names::kReinforcementRadar1},
    {names::kReinforcement2, names::kReinforcementRadar2}};
// The fighters: the first wave warps in ahead a second into the visit, the next a minute after the one
// before it is shot down, time for the mothership and the first capital ship.
constexpr float kFirstWaveDelay = 1.0f;  // seconds
constexpr float kNextWavePause = 60.0f;
// Every enemy here comes for the player's ship from where it stands or warps in: none waits for him to
// fly up to it.
constexpr float kEnemySight = 1000.0f;
// The fighters' long runs at the fighter and short breaks between them, in seconds: one that broke off
// for long would come back too far behind a fighter as fast as itself to reach it, and a fighter that
// only flies straight on would outrun the fight.
constexpr Vec2 kFighterRuns{15.0f, 25.0f};
constexpr Vec2 kFighterBreaks{1.0f, 3.0f};
constexpr int kFightersPerWave = 3;
// Nothing mends here: the fighter flies in with a stronger shield and hull than the flight test's, which
// mend themselves, enough for the first wave, the mothership and the first capital ship.
constexpr space::FighterPools kFighterPools{.shield = {100.0f, 0.0f, 0.0f, 0.0f},
                                            .hull = {200.0f, 0.0f, 0.0f, 0.0f}};
constexpr const char* kWaves[] = {"Raider", "Striker"};
constexpr Vec2 kWaveReadoutAt{560.0f, 362.0f};

// Canvas units. The two level buttons sit side by side on the left, under the readouts and above where
// the touch stick shows; the touch-only roll and gun buttons flank the throttle and the view button.
constexpr Vec2 kAutoDialAt{-680.0f, 190.0f};
constexpr Vec2 kCloakAt{-540.0f, 190.0f};
constexpr Vec2 kLevelButtonSize{128.0f, 64.0f};  // the gate's pictures are twice as wide as high
constexpr Vec2 kLevelKeyOffset{0.0f, -48.0f};    // the key hint under each button
constexpr int kLevelCaptionSize = 19;            // "DIAL HOME" within the button's frame
constexpr Vec2 kRollLeftAt{-260.0f, -400.0f};
constexpr Vec2 kRollRightAt{260.0f, -400.0f};
constexpr Vec2 kRollSize{110.0f, 60.0f};
constexpr Vec2 kSecondaryAt{540.0f, 80.0f};
constexpr Vec2 kSecondarySize{130.0f, 60.0f};
constexpr Vec2 kHullBarAt{-520.0f, -432.0f};
constexpr Vec2 kBannerPlace{-240.0f, 0.0f};  // half the banner's width and its margin to the left
constexpr float kTrueCursorSize = 6.0f;
constexpr Vec4 kTouchShade{1.0f, 1.0f, 1.0f, 0.22f};
// No prompt under it here: the menu may take the screen from the bars at the bottom to the readouts.
constexpr space::ControlsMenuLayout kControlsMenu{.bottom = -400.0f, .top = 360.0f};

// The desktop's keys for the two level buttons, listed in the controls menu with the flight keys.
class GateKeys : public engine::ComponentOf<GateKeys, zeltra::GeneralInput>, public zeltra::BindingSource {
 public:
  zeltra::CustomInput dial{"Space Gate", "Dial Home", engine::Key::G};
  zeltra::CustomInput cloak{"Space Gate", "Cloak", engine::Key::I};
  engine::Handle<game::SpaceVelmorGate> gate;

  void InputUpdate() override {
    game::SpaceVelmorGate* g = gate.get();
    if (g == nullptr) return;
    if (dial.Down(input())) g->FuncAutoDial();
    if (cloak.Down(input())) g->MakeInvisible();
  }
  void ListBindings(std::vector<const zeltra::CustomInput*>& bindings) const override {
    bindings.push_back(&dial);
    bindings.push_back(&cloak);
  }
};

// Warps a wave in: the first a second into the visit, the next a while after the one before it has been
// shot down.
class WaveSchedule : public engine::ComponentOf<WaveSchedule> {
 public:
  engine::Handle<zeltra::WaveController> after;  // none for the first wave
  engine::Handle<zeltra::WaveController> wave;
  void onStart() override {
    if (zeltra::WaveController* w = after.get()) {
      w->onWaveDestroyed.subscribe(*this, [this] { startRoutine(bringIn(kNextWavePause)); });
    } else {
      startRoutine(bringIn(kFirstWaveDelay));
    }
  }

 private:
  engine::Routine bringIn(float pause) {
    co_await engine::waitSeconds(pause);
    if (zeltra::WaveController* w = wave.get()) w->Spawn();
  }
};

// Dims the dial button while a press would not do what it says, as the planet lists are dimmed while no
// dial can start: the first seconds of every visit, while the horizon's closing plays, among them.
class DialShade : public engine::ComponentOf<DialShade> {
 public:
  engine::Handle<engine::GroupAlpha> fade;
  void onLateFrame() override {
    if (engine::GroupAlpha* f = fade.get())
      f->alpha = game::SpaceVelmorGate::AutoDialAnswers() ? 1.0f : game::PlanetList::kDimmed;
  }
};

// Shows how much of the hull is left.
class HullBar : public engine::ComponentOf<HullBar> {
 public:
  engine::Handle<zeltra::Damageable> hull;
  engine::Handle<engine::HealthBar> bar;
  void onFrame() override {
    const zeltra::Damageable* d = hull.get();
    engine::HealthBar* b = bar.get();
    if (d == nullptr || b == nullptr || d->HealthCapacity() <= 0.0f) return;
    b->setValue(d->CurrentHealth() / d->HealthCapacity());
  }
};

void sky(engine::Scene& scene) {
  space::sky(scene, {.skyPath = "Skies/Holbry_SpaceCombat",
                     .skyColour = {0.01f, 0.015f, 0.05f, 1.0f},
                     .ambient = {0.3f, 0.3f, 0.36f, 1.0f},
                     .sunAngles = kSunAngles,
                     .sunIntensity = kSunIntensity,
                     .sunDistance = kSunDistance,
                     .sunDiameter = kSunDiameter,
                     .sunPath = "Holbry_SpaceCombat/Sun",
                     .planetAt = kPlanetAt,
                     .planetDiameter = kPlanetDiameter,
                     .planetPath = "Holbry_SpaceCombat/Planet",
                     .planetColour = {0.75f, 0.45f, 0.3f, 1.0f}});
  // Stars spread evenly over the sphere round the start by the golden angle.
  engine::SceneObject& stars = kit::group(scene, "Stars");
  for (int i = 0; i < kStars; ++i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kStars);
    const float ring = std::sqrt(1.0f - y * y);
    const float angle = glm::radians(kGoldenAngle * static_cast<float>(i));
    const Vec3 at = kStarDistance * Vec3(ring * std::cos(angle), y, ring * std::sin(angle));
    glowShape(scene, fmt::format("Star{}", i), &stars, at, engine::ShapeKind::Sphere,
              Vec3(kStarDiameter * (1.0f + static_cast<float>(i % 3) * 0.5f)), "Holbry_SpaceCombat/Star",
              {0.9f, 0.92f, 1.0f, 1.0f});
  }
}

// A field of rocks the scenery spawner scatters round the gate's side of the lane, none too close to the
// start or to the gate.
void asteroids(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  if (!resources.loadTemplate(kRockTemplate)) {
    engine::SceneObject& rock = resources.addTemplate(kRockTemplate, "Asteroid");
    rock.addComponent<engine::Renderer>(
        engine::PlaceholderShape{engine::ShapeKind::Box, Vec3(kRockSize)},
        kit::material(scene, "Holbry_SpaceCombat/Rock", {0.5f, 0.45f, 0.4f, 1.0f}));
  }
  engine::SceneObject& field = kit::group(scene, "AsteroidField", nullptr, kAsteroidFieldAt);
  auto& spawner = field.addComponent<zeltra::MassObjectSpawner>();
  spawner.objectTemplate = resources.loadTemplate(kRockTemplate);
  spawner.numX = kRockGrid.x;
  spawner.numY = kRockGrid.y;
  spawner.numZ = kRockGrid.z;
  spawner.spacingX = spawner.spacingY = spawner.spacingZ = kRockSpacing;
  spawner.minRandomOffset = kRockScatter.x;
  spawner.maxRandomOffset = kRockScatter.y;
  spawner.distanceCutoff = kRockFieldRadius;
  for (auto [name, at] : {std::pair{"StartClearance", kShipStart}, std::pair{"GateClearance", kGateAt}}) {
    auto& blocker = kit::group(scene, name, nullptr, at).addComponent<zeltra::MassObjectSpawnBlocker>();
    blocker.clearanceRadius = kRockClearance;
    spawner.spawnBlockers.emplace_back(&blocker);
  }
}

// The touch controls the level adds to the fighter's: two roll buttons and a button that changes guns.
void touchExtras(engine::Scene& scene, engine::SceneObject& player, engine::SceneObject& ship) {
  engine::SceneObject& touch = *scene.findAny("TouchControls");
  const engine::Handle<zeltra::MobileSpacefighterControls> controls(
      player.findChild("TouchFlightInput")->getComponent<zeltra::MobileSpacefighterControls>());
  engine::SceneObject& roll = kit::group(scene, "RollButtons", &touch);
  roll.addComponent<engine::UiRect>();
  const auto rollBy = [controls](float value) {
    return [controls, value] {
      if (zeltra::MobileSpacefighterControls* c = controls.get()) c->Roll(value);
    };
  };
  space::holdButton(scene, roll, "RollLeft", kRollLeftAt, kRollSize, "ROLL L", kTouchShade, rollBy(1.0f),
                    rollBy(0.0f));
  space::holdButton(scene, roll, "RollRight", kRollRightAt, kRollSize, "ROLL R", kTouchShade, rollBy(-1.0f),
                    rollBy(0.0f));
  const engine::Handle<zeltra::ModuleMount> guns(
      ship.findChild("GunMount")->getComponent<zeltra::ModuleMount>());
  space::touchPad(scene, "SecondaryFireButton", touch, kSecondaryAt, kSecondarySize, "GUN", kTouchShade)
      .addComponent<engine::Button>()
      .addClickHandler([guns] {
        if (zeltra::ModuleMount* m = guns.get()) m->Cycle(true);
      });
}

engine::SceneObject& levelButton(engine::Scene& scene, engine::SceneObject& canvas, const char* name, Vec2 at,
                                 const char* caption, const char* keyHint) {
  engine::SceneObject& button = kit::button(scene, name, canvas, at, kLevelButtonSize, caption);
  if (auto* text = button.getComponentInChildren<engine::TextLabel>()) text->fontSize = kLevelCaptionSize;
  hudText(scene, std::string(name) + "Key", canvas, at + kLevelKeyOffset, {kLevelButtonSize.x, 24.0f}, 18,
          engine::TextAlignment::MiddleCenter)
      .setText(keyHint);
  return button;
}

// The automatic dial and the cloak, on screen and on G and I.
void levelButtons(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& player,
                  game::SpaceVelmorGate& gate) {
  const engine::Handle<game::SpaceVelmorGate> manager(&gate);
  const auto autoDial = [manager] {
    if (game::SpaceVelmorGate* g = manager.get()) g->FuncAutoDial();
  };
  const auto cloak = [manager] {
    if (game::SpaceVelmorGate* g = manager.get()) g->MakeInvisible();
  };
  engine::SceneObject& dial =
      levelButton(scene, canvas, names::kAutoDialButton.data(), kAutoDialAt, "DIAL HOME", "KEY G");
  // The gate's picture of itself shut until the gate shows it open, what the button does written on it.
  engine::Resources& resources = scene.engine().resources();
  dial.getComponent<engine::Image>()->sprite = resources.load<engine::Sprite>(names::kFerme);
  kit::captionFollowsPicture(dial, resources.load<engine::Sprite>(names::kOuvert));
  dial.getComponent<engine::Button>()->addClickHandler(autoDial);
  dial.addComponent<DialShade>().fade =
      engine::Handle<engine::GroupAlpha>(&dial.addComponent<engine::GroupAlpha>());
  levelButton(scene, canvas, "InvisibleButton", kCloakAt, "CLOAK", "KEY I")
      .getComponent<engine::Button>()
      ->addClickHandler(cloak);
  scene.createObject("GateKeys", &player).addComponent<GateKeys>().gate = manager;
}

// The hull's bar under the boost and weapon bars, and a dot where the nose points.
void hullHud(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& ship) {
  hudText(scene, "HealthCaption", canvas, kHullBarAt - Vec2(170.0f, 0.0f), {120.0f, 26.0f}, 20,
          engine::TextAlignment::MiddleLeft)
      .setText("HULL");
  kit::panel(scene, "HealthBack", canvas, kHullBarAt, {226.0f, 22.0f}, {0.1f, 0.1f, 0.14f, 0.9f});
  engine::SceneObject& bar =
      kit::panel(scene, "Health", canvas, kHullBarAt, {220.0f, 16.0f}, {0.35f, 0.95f, 0.45f, 1.0f});
  engine::Image& image = *bar.getComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Horizontal;
  auto& health = bar.addComponent<engine::HealthBar>();
  health.fill = engine::Handle<engine::Image>(&image);
  auto& follow = bar.addComponent<HullBar>();
  follow.hull = engine::Handle<zeltra::Damageable>(ship.getComponent<zeltra::Damageable>());
  follow.bar = engine::Handle<engine::HealthBar>(&health);
  kit::panel(scene, "HUDCursorTrue", canvas, Vec2(0.0f), Vec2(kTrueCursorSize), {0.6f, 1.0f, 0.7f, 0.9f})
      .getComponent<engine::Image>()
      ->pointerTarget = false;
}

// The cloak: the fighter's own model goes under the cloak's normal one, which has no shape of its own,
// and the cloaked twin is a see-through hull.
void cloak(engine::Scene& scene, engine::SceneObject& ship) {
  const space::ShipCloak cloak = space::shipCloak(scene, ship, kCloakedHull);
  engine::SceneObject& normal = *cloak.normal;
  if (auto* own = normal.getComponent<engine::Renderer>()) own->setEnabled(false);
  for (const char* part : {"Hull", "Cockpit", "LeftWing", "RightWing", "EngineGlow"}) {
    if (engine::SceneObject* p = ship.findChild(part)) p->setParent(&normal, false);
  }
}

// A collider there for the navigation alone, which takes its walkable surface from the level's colliders
// once the level has loaded. From the first frame on it leaves the physics: an unseen floor as wide as the
// fight would stop every ray and shot that dips to its height (from the start, half the gate's ring).
class ForTheNavigationOnly : public engine::ComponentOf<ForTheNavigationOnly> {
 public:
  void onFrame() override {
    if (auto* collider = object().getComponent<engine::Collider>()) collider->setEnabled(false);
    setEnabled(false);
  }
};

// The enemy mothership on a lane of its own, out on the left.
void mothership(engine::Scene& scene) {
  engine::SceneObject& lane =
      kit::group(scene, "PyrmothLane", nullptr, kMothershipAt - Vec3(0.0f, 0.5f * kMothershipLane.y, 0.0f));
  kit::boxCollider(lane, kMothershipLane);
  lane.setLayer(space::kShotLayer);  // nothing bumps into it while it is there
  lane.addComponent<ForTheNavigationOnly>();
  auto& walk = lane.addComponent<engine::NavigationArea>();
  walk.settings = space::mothershipWalker();
  // The lane's top alone.
  const Vec3 laneTop = kMothershipAt;
  walk.areas = {{laneTop - 0.5f * Vec3(kMothershipLane.x, kMothershipLane.y, kMothershipLane.z),
                 laneTop + Vec3(0.5f * kMothershipLane.x, 0.0f, 0.5f * kMothershipLane.z)}};
  space::mothership(scene, "Pyrmoth", nullptr, kMothershipAt, game::layers::kPlayer);
}

// Boxes round the ring's front ("DevantPorte") and back ("DerrierePorte"), so that a ship brushing the
// ring is stopped there without harm to its hull.
void gateFaces(engine::Scene& scene, engine::SceneObject& gate) {
  const float inner = space::kSpaceHorizonRadius + kFaceClearance;
  const float outer = space::kSpaceGateOuterRadius;
  const float middle = 0.5f * (inner + outer);
  const float chord = 2.0f * outer * std::sin(glm::radians(180.0f / kFaceBoxes));
  for (auto [name, tag, z] : {std::tuple{"GateFront", "DevantPorte", -kFaceDepth},
                              std::tuple{"GateBack", "DerrierePorte", kFaceDepth}}) {
    engine::SceneObject& face = kit::group(scene, name, &gate);
    for (int i = 0; i < kFaceBoxes; ++i) {
      const float angle = 360.0f * static_cast<float>(i) / kFaceBoxes;
      engine::SceneObject& box =
          kit::group(scene, fmt::format("{}{}", name, i), &face,
                     {middle * std::cos(glm::radians(angle)), middle * std::sin(glm::radians(angle)), z});
      box.setLocalEulerAngles({0.0f, 0.0f, angle});
      box.setTag(tag);
      kit::boxCollider(box, {outer - inner, chord, kFaceDepth});
    }
  }
}

// The gate home, its lit glyph the manager's, with its tagged faces and the trip through its horizon.
void gateHome(engine::Scene& scene, game::SpaceVelmorGate& manager) {
  const space::SpaceGateModel model = space::spaceGateModel(scene, nullptr, kGateAt);
  engine::SceneObject& gate = *model.gate;
  gate.setEulerAngles(kGateAngles);
  // A body of its own that nothing moves: the ring's colliders then stay out of the walkable surface
  // the mothership's lane makes, where they cut the agent off from it.
  auto& body = gate.addComponent<engine::Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  manager.material = {model.litGlyph};
  gateFaces(scene, gate);
  space::horizonTrip(scene, *model.horizonTrigger, kHorizonVolume);
}

// Here no ship's shield or hull mends itself: every health recharger drains its pool while the player's
// ship is cloaked, and the first to run dry switches the cloak off; one that starts later (a fighter
// warping in) would also repeat the gate's start step, closing an open gate and clearing the dial. The
// cloak's energy is the level's one recharger.
void withoutRechargers(engine::SceneObject& root) {
  for (zeltra::HealthRecharger* recharger :
       root.getComponentsInChildren<zeltra::HealthRecharger>(/*includeInactive=*/true))
    recharger->setEnabled(false);
}

// The enemy capital ships: the first beyond the gate, the two reinforcements parked out of every range.
void capitalShips(engine::Scene& scene) {
  engine::SceneObject& first =
      space::enemyCapitalShip(scene, std::string(names::kFirstCapitalShip), kFirstCapitalShipAt).ship;
  withoutRechargers(first);
  space::huntFrom(first, kEnemySight);
  Vec3 parked = kReinforcementsParkedAt;
  for (const auto& [frameName, shipName] : kReinforcements) {
    engine::SceneObject& frame = kit::group(scene, std::string(frameName), nullptr, parked);
    const space::EnemyShip ship = space::enemyCapitalShip(scene, std::string(shipName), Vec3(0.0f), &frame);
    if (auto* radar = ship.ship.getComponent<zeltra::Trackable>()) radar->activated = false;
    withoutRechargers(ship.ship);
    space::huntFrom(ship.ship, kEnemySight);
    parked += kReinforcementsParkedSpacing;
  }
}

// The fighters' waves, with a count of the one in the fight at the upper right.
void fighterWaves(engine::Scene& scene, engine::SceneObject& canvas) {
  zeltra::WaveController* previous = nullptr;
  for (const char* name : kWaves) {
    zeltra::WaveController& wave = space::enemyWave(scene, name, kWaveAt, kFightersPerWave);
    withoutRechargers(wave.object());
    space::huntFrom(wave.object(), kEnemySight);
    space::runsAndBreaks(wave.object(), kFighterRuns, kFighterBreaks);
    space::waveReadout(scene, canvas, wave, kWaveReadoutAt);
    auto& schedule = wave.object().addComponent<WaveSchedule>();
    schedule.after = engine::Handle<zeltra::WaveController>(previous);
    schedule.wave = engine::Handle<zeltra::WaveController>(&wave);
    previous = &wave;
  }
}

// The player's fighter, flown from the start, with its HUD and controls.
engine::SceneObject& playerShip(engine::Scene& scene, game::SpaceVelmorGate& gate) {
  engine::SceneObject& ship =
      space::fighter(scene, std::string(names::kPlayerVehicle), kShipStart, kPlayerShipLabel);
  ship.setTag(std::string(game::tags::kPlayer));
  ship.setLayer(game::layers::kPlayer);
  const engine::Handle<zeltra::VehicleClass> fighterClass =
      ship.getComponent<zeltra::Vehicle>()->vehicleClass;
  zeltra::GameAgent& agent = space::playerAgent(scene, fighterClass, /*boards=*/false);
  engine::SceneObject& player = agent.object();
  auto& seat = player.addComponent<space::BoardAtStart>();
  seat.agent = engine::Handle<zeltra::GameAgent>(&agent);
  seat.vehicle = engine::Handle<zeltra::Vehicle>(ship.getComponent<zeltra::Vehicle>());

  scene.createObject("Rumble").addComponent<zeltra::TamrikRumbleManager>();
  zeltra::VehicleCamera& rig = space::cameraRig(scene, agent, kFarClip);
  engine::SceneObject& canvas = kit::canvas(scene, "FlightHud");
  zeltra::PlayerSpaceVehicleFlightControls& flight =
      space::pilotControls(scene, player, ship, canvas, rig, fighterClass,
                           {.walks = false,
                            .lands = false,
                            .stick = "FlightControlStickBg",
                            .fire = "PrimaryFireButton",
                            .view = "CameraButton"});
  touchExtras(scene, player, ship);
  space::armFighter(scene, ship, canvas, kFighterPools);  // its hit flash first, under the rest of the HUD
  space::readoutPlate(scene, canvas);
  space::playerOnRadar(scene, ship);
  withoutRechargers(ship);
  // A destroyed hull is the ship's end: the vehicle goes, and with it the visit (the level restarts).
  ship.getComponent<zeltra::Damageable>()->onDestroyed.subscribe(
      [v = engine::Handle<zeltra::Vehicle>(ship.getComponent<zeltra::Vehicle>())] {
        if (zeltra::Vehicle* vehicle = v.get()) vehicle->Destroy();
      });
  space::radarHud(scene, ship, canvas, *scene.findAny("Main Camera"));
  flight.hudCursor =
      engine::Handle<zeltra::HUDCursor>(scene.findAny("Reticle")->getComponent<zeltra::HUDCursor>());
  scene.createObject("MenuSelection").addComponent<game::MenuSelection>();
  space::flightReadout(scene, canvas, agent, kGateAt);
  space::controlHints(scene, canvas);
  space::fighterBars(scene, canvas, ship);
  hullHud(scene, canvas, ship);
  cloak(scene, ship);
  levelButtons(scene, canvas, player, gate);
  space::controlsMenu(scene, canvas, player, kControlsMenu);
  // The banner hangs from the top middle, clear of the readouts in the corner.
  space::objectiveBanner(scene,
                         kit::pinnedGroup(scene, "ObjectivePlace", canvas, kit::edge::kTop, kBannerPlace));
  return ship;
}

}  // namespace

void buildSpaceLevel(engine::Scene& scene) {
  // The gate manager first, so that it runs before its companions in every phase.
  engine::SceneObject& managerObject = scene.createObject("SpaceVelmorGate");
  auto& gate = managerObject.addComponent<game::SpaceVelmorGate>();
  scene.createObject("Pools").addComponent<zeltra::PoolManager>();
  space::radar(scene);
  sky(scene);
  asteroids(scene);
  gateHome(scene, gate);
  playerShip(scene, gate);
  capitalShips(scene);
  mothership(scene);
  fighterWaves(scene, *scene.findAny("FlightHud"));
}

void registerSpaceLevel(engine::SceneRegistry& registry) {
  registry.add(std::string(game::scenes::kSpace), buildSpaceLevel);
}

}  // namespace scenes
