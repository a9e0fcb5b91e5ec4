#include "scenes/space/space_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/render/sight.h"
#include "engine/ui/button.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/autodial/planet_list.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/gamestates/game_state_manager.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/hud_target_box.h"
#include "game/space/level/invisibility_cloak.h"
#include "game/space/level/shooting_ai_pyrmoth.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

namespace zeltra = game::zeltra;

class SpaceLevelTest : public testing::HomeWorldFixture {
 protected:
  void loadSpace() {
    engine_.loadScene(std::string(scenes::kSpace));
    frames(1);
  }
  bool has(const std::string& name) { return scene().findAny(name) != nullptr; }
  bool playing(const std::string& name) {
    return object(name).getComponent<engine::SoundSource>()->isPlaying();
  }
  void key(engine::Key k, bool down) { engine::scriptedInput(engine_)->setKey(k, down); }
  void press(engine::Key k) {
    key(k, true);
    frames(1);
    key(k, false);
    frames(1);
  }
  // Runs frames until `done`, for at most `limit` seconds of game time; true when it came.
  template <class Done>
  bool runUntil(Done done, float limit) {
    const double until = engine_.time().time + limit;
    while (!done() && engine_.time().time < until) frames(1);
    return done();
  }
  // The pilot keeps the nose on `target` (as a steady hand on the stick would) for each frame run.
  template <class Done>
  bool flyAt(const std::string& target, Done done, float limit) {
    return runUntil(
        [&] {
          engine::SceneObject& ship = object("PlayerVehicle");
          ship.setRotation(engine::lookRotation(object(target).position() - ship.position()));
          ship.getComponent<engine::Rigidbody>()->setAngularVelocity(engine::Vec3(0.0f));
          return done();
        },
        limit);
  }
  std::string aboard() {
    const zeltra::Vehicle* v = object("Player").getComponent<zeltra::GameAgent>()->CurrentVehicle();
    return v != nullptr ? v->object().name() : "";
  }
};

// Everything the gate manager and its companions look up by name is in the level, the player flies
// his ship from the first frame, and the touch controls' pieces are there once they are shown.
TEST_F(SpaceLevelTest, TheLevelHoldsWhatItsGateAndCompanionsLookUp) {
  loadSpace();
  EXPECT_EQ(scene().findComponents<SpaceVelmorGate>().size(), 1u);
  engine::SceneObject& ship = object("PlayerVehicle");
  EXPECT_TRUE(ship.hasTag("Player"));
  ASSERT_NE(ship.getComponent<zeltra::Vehicle>(), nullptr);
  EXPECT_EQ(aboard(), "PlayerVehicle");
  for (const char* name : {"Music1", "Music2", "Music3", "Music6", "SkarvelLoop", "HyperWindow",
                           "glimskiffcloak2", "KorvashImpact"}) {
    EXPECT_NE(object(name).getComponent<engine::SoundSource>(), nullptr) << name;
  }
  for (const char* name : {"Health", "HUDCursorTrue", "Reticle", "AutoDialButton", "InvisibleButton"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  EXPECT_EQ(object("AutoDialButton").getComponent<engine::Image>()->sprite->path(), "Images/Ferme2");
  for (const char* name : {"Style 2", "ObjectifTitle", "ObjectifText", "ShipGeometry", "CloakEnergy"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  for (int g = 1; g <= space_gate_names::kGlyphs; ++g)
    EXPECT_TRUE(has(std::string(space_gate_names::kGlyphMeshes[g])));
  for (const char* name :
       {"Corvane_WayringV2", "Cylinder", "Vortex0", "Vortex1", "BleuLight", "OpenGate", "CloseGate"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  for (const char* tag : {"DevantPorte", "DerrierePorte"})
    EXPECT_FALSE(scene().findAllWithTag(tag).empty()) << tag;
  EXPECT_NE(object("Pyrmoth").getComponent<ShootingAiPyrmoth>(), nullptr);
  EXPECT_NE(object("CapitalShip_Enemy").getComponent<zeltra::Vehicle>(), nullptr);
  for (const char* name : {"EnemyCapitalShip (1)", "EnemyCapitalShip (2)"}) EXPECT_TRUE(has(name)) << name;
  for (const char* name : {"CapitalShip_Enemy1", "CapitalShip_Enemy2"}) {
    EXPECT_FALSE(object(name).getComponent<zeltra::Trackable>()->activated) << name << " waits off the radar";
  }
  EXPECT_NE(object("PlayerVehicle").getComponent<Invisibility_Cloak>(), nullptr);
  tap("TouchToggle");
  for (const char* name : {"PrimaryFireButton", "FlightControlStickBg", "RollButtons", "SecondaryFireButton",
                           "ThrottleSlider", "CameraButton"}) {
    EXPECT_TRUE(has(name)) << name;
  }
}

// The dial button says what it does on itself, in a colour that reads on the gate's picture of itself:
// light on the shut gate's dark picture, dark on the open gate's bright one; its key is under it.
TEST_F(SpaceLevelTest, TheDialButtonSaysWhatItDoesOnBothOfItsPictures) {
  loadSpace();
  const auto caption = [this] {
    return object("AutoDialButton").getComponentInChildren<engine::TextLabel>();
  };
  const auto picture = [this] {
    return object("AutoDialButton").getComponent<engine::Image>()->sprite->path();
  };
  ASSERT_NE(caption(), nullptr);
  EXPECT_EQ(caption()->text, "DIAL HOME");
  EXPECT_EQ(object("AutoDialButtonKey").getComponent<engine::TextLabel>()->text, "KEY G");
  EXPECT_EQ(picture(), "Images/Ferme2");
  EXPECT_EQ(caption()->color, engine::kWhite);
  seconds(3.0f);
  press(engine::Key::G);
  ASSERT_TRUE(runUntil([&] { return picture() == "Images/Ouvert2"; }, 10.0f));
  frames(1);
  EXPECT_EQ(caption()->color, engine::kBlack);
}

// While the first closing of a visit plays the dial button is dimmed, as the planet lists are while no
// dial can start: a press then lights its glyphs all the same, but the closing clears what the dial
// counts and the gate never opens. Bright once the closing is over, a press opens the gate. (The fighter's
// pools are held, so that the first wave's rounds do not end the visit while it waits at the start.)
TEST_F(SpaceLevelTest, TheDialButtonIsDimmedWhileTheFirstClosingPlaysAndAPressThenNeverOpensTheGate) {
  loadSpace();
  for (auto* pool : object("PlayerVehicle").getComponentsInChildren<zeltra::Damageable>())
    pool->SetDamageable(false);
  const auto alpha = [this] { return engine::groupAlpha(object("AutoDialButton")); };
  const GateStatus& status = gateState(World::Space).status;
  EXPECT_FLOAT_EQ(alpha(), PlanetList::kDimmed);
  seconds(1.0f);
  EXPECT_FLOAT_EQ(alpha(), PlanetList::kDimmed);
  press(engine::Key::G);
  ASSERT_TRUE(runUntil([&] { return !status.ClosingGate(); }, 3.0f));
  frames(1);
  EXPECT_FLOAT_EQ(alpha(), 1.0f) << "the closing is over";
  bool opened = false;
  runUntil(
      [&] {
        opened = opened || status.openGate() || status.GateOpen();
        return false;
      },
      12.0f);
  EXPECT_FALSE(opened);
  // Glyph 20, the dial's fourth, lit after the closing was over.
  const engine::Material* lit =
      object("SpaceVelmorGate").getComponent<SpaceVelmorGate>()->material.front().get();
  EXPECT_EQ(object("Mesh41").getComponent<engine::Renderer>()->material().get(), lit);
  press(engine::Key::G);
  EXPECT_TRUE(runUntil([&] { return status.GateOpen(); }, 10.0f));
}

// A target that the player's own fighter hides from the camera gets no box (a box over the fighter reads
// as the fighter marking itself); a little higher, clear of the fighter, it has its box again.
TEST_F(SpaceLevelTest, ATargetBehindThePlayersOwnShipGetsNoBoxOverIt) {
  loadSpace();
  frames(2);
  const engine::Camera& camera = *engine::findMainCamera(scene());
  engine::SceneObject& target = object("CapitalShip_Enemy");
  const auto boxOver = [&]() -> const zeltra::HUDTargetBox* {
    const engine::Vec2 at(camera.worldToScreenPoint(target.position()));
    for (const zeltra::HUDTargetBox* box : scene().findComponents<zeltra::HUDTargetBox>()) {
      const engine::SceneObject& o = box->object();
      if (o.activeInHierarchy() && o.getComponent<engine::UiRect>()->screenRect().contains(at)) return box;
    }
    return nullptr;
  };
  const auto screenRectOf = [](const engine::SceneObject& o) {
    return o.getComponent<engine::UiRect>()->screenRect();
  };
  const engine::Vec3 eye = camera.object().position();
  const auto placeAlong = [&](engine::Vec3 through) {
    target.setPosition(eye + 400.0f * glm::normalize(through - eye));
    frames(2);
  };
  // Behind each of the fighter's drawn parts, the wings and canopy as well as its hull.
  for (const char* part : {"Hull", "Cockpit", "LeftWing", "RightWing"}) {
    placeAlong(object(part).position());
    EXPECT_EQ(boxOver(), nullptr) << "hidden behind " << part;
  }
  // Just over the canopy, the distance under the box would lie on the fighter: it stands over the box.
  const engine::SceneObject& canopy = object("Cockpit");
  const float canopyHalfHeight = 0.5f * canopy.getComponent<engine::Renderer>()->shape.size.y;
  const engine::Vec3 canopyTop =
      camera.worldToScreenPoint(canopy.transformPoint({0.0f, canopyHalfHeight, 0.0f}));
  const float boxHalf = 0.5f * screenRectOf(*scene().findAny("TargetBox")).size().y;
  placeAlong(camera.screenPointToRay(engine::Vec2(canopyTop) + engine::Vec2(0.0f, boxHalf + 4.0f)).at(10.0f));
  const zeltra::HUDTargetBox* box = boxOver();
  ASSERT_NE(box, nullptr) << "just over the canopy";
  EXPECT_GT(screenRectOf(box->distanceText.get()->object()).min.y, screenRectOf(box->object()).center().y);
  // Clear of the fighter it has its box again, and well clear of it the distance under the box.
  const engine::Vec3 ahead = eye + 400.0f * glm::normalize(object("PlayerVehicle").position() - eye);
  placeAlong(ahead + engine::Vec3(0.0f, 60.0f, 0.0f));
  EXPECT_NE(boxOver(), nullptr) << "clear of the fighter";
  placeAlong(ahead + engine::Vec3(0.0f, 150.0f, 0.0f));
  box = boxOver();
  ASSERT_NE(box, nullptr) << "well clear of the fighter";
  EXPECT_LT(screenRectOf(box->distanceText.get()->object()).max.y, screenRectOf(box->object()).center().y);
}

// I cloaks the fighter: its own model gives way to the see-through twin, its energy drains and its hull
// does not, and I again brings the model back.
TEST_F(SpaceLevelTest, TheCloakKeyHidesTheFightersOwnModelAndBringsItBack) {
  loadSpace();
  const auto key = [this] {
    engine::scriptedInput(engine_)->setKey(engine::Key::I, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::I, false);
    frames(1);
  };
  auto& hull = *object("PlayerVehicle").getComponent<zeltra::Damageable>();
  key();
  EXPECT_TRUE(gateState(World::Space).story.ReallyInvisible);
  EXPECT_FALSE(object("Hull").activeInHierarchy());
  EXPECT_TRUE(object("ShipCloaked").activeInHierarchy());
  frames(64);
  EXPECT_EQ(hull.CurrentHealth(), hull.HealthCapacity()) << "only the cloak's energy drains";
  key();
  frames(40);
  EXPECT_FALSE(gateState(World::Space).story.ReallyInvisible);
  EXPECT_TRUE(object("Hull").activeInHierarchy());
  EXPECT_FALSE(object("ShipCloaked").activeInHierarchy());
}

// Three seconds in (the visit's first closing over), every glyph the starting view shows answers a tap
// there: lit and counted. The fighter's boarding zone and shield bubble lie across the chase view's line
// of sight to the ring, and the mothership's lane (a floor for its navigation) across the lower half of
// it; a press passes them all. The fighter is held as it started, so that every tap finds the ring where
// the starting view showed it.
TEST_F(SpaceLevelTest, EveryGlyphTheStartingViewShowsLightsAndCountsAtATap) {
  loadSpace();
  seconds(3.0f);
  WorldGateState& space = gateState(World::Space);
  ASSERT_FALSE(space.status.ClosingGate());
  engine::SceneObject& ship = object("PlayerVehicle");
  const engine::Vec3 start = ship.position();
  const engine::Quat heading = ship.rotation();
  const auto holdTheStart = [&] {
    ship.setPosition(start);
    ship.setRotation(heading);
    auto& body = *ship.getComponent<engine::Rigidbody>();
    body.setVelocity(engine::Vec3(0.0f));
    body.setAngularVelocity(engine::Vec3(0.0f));
  };
  const engine::Camera& camera = *engine::findMainCamera(scene());
  const engine::Vec2 screen = camera.screenSize();
  std::vector<int> shown;
  for (int g = 1; g <= space_gate_names::kGlyphs; ++g) {
    const engine::Vec3 at =
        camera.worldToScreenPoint(object(std::string(space_gate_names::kGlyphMeshes[g])).position());
    if (at.z > 0.0f && at.x > 0.0f && at.y > 0.0f && at.x < screen.x && at.y < screen.y) shown.push_back(g);
  }
  EXPECT_EQ(shown.size(), static_cast<std::size_t>(space_gate_names::kGlyphs)) << "the whole ring shows";
  const engine::Material* lit =
      object("SpaceVelmorGate").getComponent<SpaceVelmorGate>()->material.front().get();
  for (int g : shown) {
    // Six at a time: the seventh would open the gate.
    if (space.dial.AdressCount == kFullDial - 1) {
      space.dial.AdressCount = 0;
      space.dial.Touch.fill(false);
    }
    const int before = space.dial.AdressCount;
    const std::string mesh(space_gate_names::kGlyphMeshes[g]);
    holdTheStart();
    tap(mesh);
    holdTheStart();
    frames(1);
    EXPECT_TRUE(space.dial.Touch[g]) << mesh;
    EXPECT_EQ(space.dial.AdressCount, before + 1) << mesh;
    EXPECT_EQ(object(mesh).getComponent<engine::Renderer>()->material().get(), lit) << mesh;
  }
}

// A tap on a glyph, or on a button of the HUD, is no drag: the reticle stays in the middle and the fighter
// keeps its heading, so the ring is still in view two seconds after each of two taps from the starting
// view. A drag across empty screen still moves the reticle.
TEST_F(SpaceLevelTest, GlyphTapsLeaveTheHeadingAloneAndADragSteers) {
  loadSpace();
  seconds(3.0f);
  const engine::Camera& camera = *engine::findMainCamera(scene());
  const engine::Vec2 middle = 0.5f * camera.screenSize();
  // The two glyphs farthest from the middle of the screen: the pointer jumps the farthest to them.
  std::vector<std::pair<float, std::string>> glyphs;
  for (int g = 1; g <= space_gate_names::kGlyphs; ++g) {
    const std::string mesh(space_gate_names::kGlyphMeshes[g]);
    glyphs.emplace_back(
        -glm::length(engine::Vec2(camera.worldToScreenPoint(object(mesh).position())) - middle), mesh);
  }
  std::sort(glyphs.begin(), glyphs.end());
  const auto& controls = *scene().findComponent<zeltra::PlayerSpaceVehicleFlightControls>();
  const auto ringInView = [&] {
    return engine::sightOf(*engine::findMainCamera(scene()), object("Cylinder")).verdict ==
           engine::SightVerdict::Seen;
  };
  for (std::size_t i = 0; i < 2; ++i) {
    tap(glyphs[i].second);
    seconds(2.0f);
    EXPECT_TRUE(ringInView()) << "two seconds after the tap on " << glyphs[i].second;
    EXPECT_EQ(engine::Vec2(controls.reticuleViewportPosition), engine::Vec2(0.5f));
  }
  EXPECT_EQ(gateState(World::Space).dial.AdressCount, 2) << "both glyphs counted";
  tap("InvisibleButton");
  EXPECT_EQ(engine::Vec2(controls.reticuleViewportPosition), engine::Vec2(0.5f)) << "nor a HUD button";

  engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
  finger.beginTouch(0, middle + engine::Vec2(0.0f, 200.0f));
  frames(1);
  finger.moveTouch(0, middle + engine::Vec2(30.0f, 200.0f));
  frames(1);
  finger.endTouch(0, middle + engine::Vec2(30.0f, 200.0f));
  frames(1);
  EXPECT_GT(controls.reticuleViewportPosition.x, 0.5f) << "a drag to the right pushes the reticle right";
}

// The player's guns wear the mothership down, each of their rounds a "Bullet": it is there while it has
// taken four hits or fewer and gone in the frame of the fifth, for the rail cannon's single rounds and the
// pulse cannon's pairs alike.
TEST_F(SpaceLevelTest, ThePlayersGunsRemoveTheMothershipAtTheFifthHit) {
  for (const engine::Key gun : {engine::Key::Digit2, engine::Key::Digit1}) {
    SCOPED_TRACE(gun == engine::Key::Digit2 ? "rail cannon" : "pulse cannon");
    loadSpace();
    press(gun);
    engine::SceneObject& ship = object("PlayerVehicle");
    ship.setPosition(object("Pyrmoth").position() + engine::Vec3(0.0f, 5.0f, -200.0f));
    frames(1);
    logLines_.clear();
    const auto hits = [this] {
      return std::count(logLines_.begin(), logLines_.end(), std::string("Collides with player"));
    };
    bool removed = false;
    // The nose held on the mothership, a shot (or a pair) every half second.
    for (int frame = 0; frame < 64 * 10 && !removed; ++frame) {
      if (const engine::SceneObject* mothership = scene().findAny("Pyrmoth")) {
        ship.setRotation(engine::lookRotation(mothership->position() - ship.position()));
        ship.getComponent<engine::Rigidbody>()->setAngularVelocity(engine::Vec3(0.0f));
      }
      key(engine::Key::Space, frame % 32 == 0);
      frames(1);
      removed = scene().findAny("Pyrmoth") == nullptr;
      ASSERT_EQ(removed, hits() >= 5) << hits() << " hits";
    }
    EXPECT_TRUE(removed);
  }
}

// The level's music, held by a frozen game state, stands where it was and goes on from there when a
// running state follows. No scene has a game-state manager of its own yet, so the level is given one here
// with the two kinds of state a scene would list.
TEST_F(SpaceLevelTest, AFrozenGameStateHoldsTheLevelsMusicWhereItStandsAndLetsItGoOn) {
  loadSpace();
  engine::SoundSource& music =
      *object(std::string(space_gate_names::kMusic3)).getComponent<engine::SoundSource>();
  ASSERT_TRUE(music.isPlaying());
  auto state = [this](const char* path, bool freeze) {
    zeltra::GameStateInstance entry;
    entry.gameState = engine_.resources().add(path, std::make_unique<zeltra::GameState>());
    entry.freezeTimeOnEntry = freeze;
    return entry;
  };
  auto& states = scene().createObject("GameStates").addComponent<zeltra::GameStateManager>();
  states.gameStates = {state("Tests/GameStates/Paused", true), state("Tests/GameStates/Flying", false)};
  frames(63);
  const float heldAt = music.playbackTime();
  const auto& mixer =
      dynamic_cast<const engine::NullAudioBackend&>(engine_.system<engine::AudioSystem>()->backend());
  const std::size_t voices = mixer.sounding().size();

  states.EnterGameState(states.gameStates[0].gameState.get());
  EXPECT_TRUE(mixer.paused());
  frames(64 * 10);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(music.playbackTime(), heldAt);
  EXPECT_EQ(mixer.sounding().size(), voices) << "every voice held, none stopped";

  states.EnterGameState(states.gameStates[1].gameState.get());
  EXPECT_FALSE(mixer.paused());
  frames(64);
  EXPECT_FLOAT_EQ(music.playbackTime(), heldAt + 1.0f);
}

// The cloak's energy alone runs it down: the enemy ships' pools, the first wave's among them once it is
// in, take nothing from it, so a full charge lasts its 100 / 30 seconds, and a wave that warps in while
// the gate stands open leaves it open.
TEST_F(SpaceLevelTest, TheCloakLastsItsWholeChargeAndAWaveLeavesTheOpenGateOpen) {
  loadSpace();
  press(engine::Key::I);
  seconds(3.0f);
  EXPECT_TRUE(object("Raider 1").activeInHierarchy()) << "the first wave is in";
  EXPECT_TRUE(gateState(World::Space).story.ReallyInvisible) << "still cloaked after 3 s";
  seconds(1.0f);
  EXPECT_FALSE(gateState(World::Space).story.ReallyInvisible) << "switched off by itself at 3.33 s";

  // The gate dialled open, the first wave shot down: the next warps in a minute later, the gate still open.
  const GateStatus& status = gateState(World::Space).status;
  press(engine::Key::G);
  ASSERT_TRUE(runUntil([&] { return status.GateOpen(); }, 10.0f));
  for (const char* name : {"Raider 1", "Raider 2", "Raider 3"}) {
    auto& hull = *object(name).getComponent<zeltra::Damageable>();
    hull.Damage(hull.CurrentHealth() + 1.0f, object(name).position(), {}, {});
    frames(1);
  }
  ASSERT_TRUE(runUntil([this] { return object("Striker 1").activeInHierarchy(); }, 65.0f));
  frames(2);
  EXPECT_TRUE(status.GateOpen());
  EXPECT_EQ(gateState(World::Space).dial.AdressCount, kFullDial);
}

// Within 2000 units the mothership comes after the ship over its lane, the chase music on.
TEST_F(SpaceLevelTest, TheMothershipChasesTheShipOverItsLane) {
  loadSpace();
  engine::SceneObject& mothership = object("Pyrmoth");
  engine::SceneObject& ship = object("PlayerVehicle");
  ship.setPosition(mothership.position() + engine::Vec3(0.0f, 100.0f, -1500.0f));
  frames(1);
  const float before = glm::distance(mothership.position(), ship.position());
  seconds(6.0f);
  EXPECT_LT(glm::distance(mothership.position(), ship.position()), before - 100.0f);
  EXPECT_TRUE(object("Music6").getComponent<engine::SoundSource>()->isPlaying());
}

// The mothership's lane runs from z 100 to 4100. A player who has fought over it for a minute and then
// flies 250 m out beyond its near edge is still chased: the mothership heads for the point of the lane
// nearest him instead of standing where its last path failed, and its navigation never says it has no
// surface under it (at most once, were a plan to fail).
TEST_F(SpaceLevelTest, OffItsLaneTheMothershipKeepsComingForTheShip) {
  loadSpace();
  engine::SceneObject& mothership = object("Pyrmoth");
  engine::SceneObject& ship = object("PlayerVehicle");
  auto& hull = *ship.getComponent<zeltra::Damageable>();
  auto& body = *ship.getComponent<engine::Rigidbody>();
  const auto holdAt = [&](engine::Vec3 at, float seconds) {
    const double until = engine_.time().time + seconds;
    while (engine_.time().time < until) {
      ship.setPosition(at);
      body.setVelocity(engine::Vec3(0.0f));
      hull.SetHealth(hull.HealthCapacity());  // the fight's outcome is not what this is about
      key(engine::Key::Space, true);
      frames(1);
    }
    key(engine::Key::Space, false);
  };
  constexpr engine::Vec3 kOverTheLane{0.0f, 0.0f, 300.0f};
  constexpr engine::Vec3 kOffTheLane{0.0f, 0.0f, 100.0f - 250.0f};
  holdAt(kOverTheLane, 60.0f);
  ASSERT_TRUE(has("Pyrmoth")) << "the guns are aimed ahead, not at it";
  const engine::Vec3 before = mothership.position();
  holdAt(kOffTheLane, 10.0f);
  const auto level = [](engine::Vec3 v) { return engine::Vec2(v.x, v.z); };
  EXPECT_LT(glm::distance(level(mothership.position()), level(kOffTheLane)),
            glm::distance(level(before), level(kOffTheLane)) - 50.0f);
  // However fast it goes, its way ends at the lane's near end, as near him as it goes.
  const auto* agent = mothership.getComponentInChildren<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  const std::vector<engine::Vec3> ahead = agent->pathAhead();
  ASSERT_FALSE(ahead.empty());
  EXPECT_NEAR(ahead.back().x, kOffTheLane.x, 1.0f);
  EXPECT_LT(ahead.back().z, 300.0f);
  EXPECT_LE(
      std::count_if(logLines_.begin(), logLines_.end(),
                    [](const std::string& line) { return line.find("NavAgent on") != std::string::npos; }),
      1);
}

// The hull bar follows the hull, and a hull shot to nothing ends the ship, which the framework's vehicle
// records as the player's death: the level takes the record at once and starts again 5 s later.
TEST_F(SpaceLevelTest, AHullShotToNothingEndsTheShipAndTheLevelStartsAgain) {
  loadSpace();
  auto& hull = *object("PlayerVehicle").getComponent<zeltra::Damageable>();
  hull.SetHealth(hull.HealthCapacity() * 0.25f);
  frames(1);
  EXPECT_NEAR(object("Health").getComponent<engine::Image>()->fillAmount(), 0.25f, 1e-4f);
  object("PlayerVehicle").setPosition({0.0f, 0.0f, 100.0f});
  hull.Damage(hull.HealthCapacity(), object("PlayerVehicle").position(), {}, {});
  EXPECT_TRUE(object("PlayerVehicle").getComponent<zeltra::Vehicle>()->Destroyed());
  EXPECT_EQ(store().getString(keys::kSkarvelDeath), "True");
  frames(1);
  EXPECT_EQ(store().getString(keys::kSkarvelDeath), "False") << "the level took it";
  seconds(4.9f);
  EXPECT_TRUE(object("PlayerVehicle").getComponent<zeltra::Vehicle>()->Destroyed()) << "not yet";
  seconds(0.2f);
  EXPECT_FALSE(object("PlayerVehicle").getComponent<zeltra::Vehicle>()->Destroyed()) << "the level again";
  EXPECT_EQ(object("PlayerVehicle").position(), engine::Vec3(0.0f)) << "from the start";
}

// The first capital ship gone, the arrival sounds at once and the two others come 5 s later, 250 above
// the player's ship (one of them 1500 to the side), and only then show on the radar.
TEST_F(SpaceLevelTest, TheFirstCapitalShipsEndBringsTheTwoOthersAboveThePlayer) {
  loadSpace();
  auto& capital = *object("CapitalShip_Enemy").getComponent<zeltra::Damageable>();
  capital.Damage(capital.CurrentHealth(), object("CapitalShip_Enemy").position(), {}, {});
  ASSERT_TRUE(runUntil([this] { return playing("HyperWindow"); }, 5.0f));
  seconds(4.5f);
  EXPECT_FALSE(object("CapitalShip_Enemy1").getComponent<zeltra::Trackable>()->activated);
  seconds(1.0f);
  const engine::Vec3 ship = object("PlayerVehicle").position();
  EXPECT_NEAR(
      glm::distance(object("EnemyCapitalShip (1)").position(), ship + engine::Vec3(0.0f, 250.0f, 0.0f)), 0.0f,
      5.0f);
  EXPECT_NEAR(
      glm::distance(object("EnemyCapitalShip (2)").position(), ship + engine::Vec3(-1500.0f, 250.0f, 0.0f)),
      0.0f, 5.0f);
  for (const char* name : {"CapitalShip_Enemy1", "CapitalShip_Enemy2"}) {
    EXPECT_TRUE(object(name).getComponent<zeltra::Trackable>()->activated) << name;
    EXPECT_LT(glm::distance(object(name).position(), ship), 1600.0f) << name << " came with its frame";
  }
}

// The whole trip: from the home world the gate ship flies the player to space; there he fights a wave of
// fighters, dials
// the gate home with the automatic dial, flies through its open horizon and is home again, seated in the
// gate ship, with the space level's stored keys as it left them.
TEST_F(SpaceLevelTest, FromHomeToSpaceThroughTheFightAndBackAboardTheGateShip) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  object("RigidBodyFPSController").setLocalPosition({0.5f, 0.0f, -1.5f});  // beside the seat
  frames(1);
  tap("Mesh6");
  ASSERT_TRUE(runUntil([this] { return scene().name() == scenes::kSpace; }, 60.0f));
  frames(1);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "Space");
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "True");
  EXPECT_EQ(store().getString(keys::kDansleVortex), "False");
  EXPECT_EQ(store().getString(keys::kSkarvelDeath), "False");
  EXPECT_EQ(aboard(), "PlayerVehicle");

  // The dial home first (once the visit's first closing is over), then out towards the gate.
  seconds(3.0f);
  press(engine::Key::G);
  key(engine::Key::Z, true);
  const auto nearGate = [this] {
    return glm::distance(object("PlayerVehicle").position(), object("Cylinder").position()) < 200.0f;
  };
  ASSERT_TRUE(flyAt("Cylinder", nearGate, 30.0f));
  // The fight: the guns on the first capital ship beyond the gate, two seconds and until the horizon has
  // opened.
  const auto& cannon = *object("Pulse Cannon").getComponent<zeltra::ResourceContainer>();
  key(engine::Key::Space, true);
  const double firing = engine_.time().time;
  float lowest = cannon.CurrentAmountFloat();
  ASSERT_TRUE(flyAt(
      "CapitalShip_Enemy",
      [&] {
        lowest = std::min(lowest, cannon.CurrentAmountFloat());
        return engine_.time().time - firing >= 2.0 && gateState(World::Space).status.GateOpen();
      },
      10.0f));
  key(engine::Key::Space, false);
  EXPECT_LT(lowest, cannon.CapacityFloat()) << "the guns fired";
  EXPECT_NE(object("CapitalShip_Enemy").getComponent<zeltra::Vehicle>(), nullptr);
  ASSERT_FALSE(object("PlayerVehicle").getComponent<zeltra::Vehicle>()->Destroyed());
  // Home: the nose on the open horizon at full throttle.
  ASSERT_TRUE(flyAt(
      "Cylinder", [this] { return store().getString(keys::kLastPlanet) == "1"; }, 60.0f));
  EXPECT_TRUE(gateState(World::Space).world.esplay) << "the travel video runs";
  key(engine::Key::Z, false);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "1");
  EXPECT_EQ(store().getString(keys::kDansleVortex), "True");
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "True");
  ASSERT_TRUE(runUntil([this] { return scene().name() == scenes::kHomeWorld; }, 20.0f));
  frames(1);
  EXPECT_EQ(object("RigidBodyFPSController").localPosition(), engine::Vec3(0.0f))
      << "seated in the gate ship";
  EXPECT_LT(object("UI").localPosition().x, -1000.0f);
  EXPECT_EQ(store().getString(keys::kLastPlanet), "1");
  EXPECT_EQ(store().getString(keys::kDansleVortex), "False") << "the home world's start clears it";
  seconds(5.5f);
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "False") << "let out beside the ship";
  EXPECT_NEAR(object("RigidBodyFPSController").localPosition().x, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace game
