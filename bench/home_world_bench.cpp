/*
 * Measures how long one engine frame takes in several game scenes, and how long a frame's lookups
 * by name take. Most benchmarks build a Game, which sets up an engine without a window, loads one
 * scene and offers helpers to step time, tap objects and dial. Set-up such as dialling stays
 * outside the measured time, and each loop pass then runs one frame or one round of the name
 * table. The state of the gate lives outside the engine, so it is reset before a scene is loaded.
 * Two benchmarks share the same name table, so their results can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/settings/memory_settings.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/scene_catalog.h"

namespace {

// The program's own frame time.
constexpr float kFrame = 1.0f / 60.0f;
// Frames measured after one set-up: shorter than the ring's turn (about six seconds) after a dial.
constexpr int kFramesPerDial = 300;
// The forest's address, dialled on the home world's console.
constexpr std::array<std::string_view, 7> kForestGlyphs{"36", "17", "11", "27", "31", "22", "20"};

// The names one home-world frame looks up, in the order it looks them up: the gate's phases, then
// the gate ship's and the options' (134, read off an idle frame of the current code).
constexpr std::array<std::string_view, 134> kFrameLookups{"ViewPivot",
                                                          "RigidBodyFPSController",
                                                          "OrvelOption",
                                                          "TessanOption",
                                                          "1",
                                                          "1Open",
                                                          "2",
                                                          "2Open",
                                                          "3",
                                                          "3Open",
                                                          "4",
                                                          "4Open",
                                                          "5",
                                                          "5Open",
                                                          "6",
                                                          "6Open",
                                                          "7",
                                                          "7Open",
                                                          "8",
                                                          "8Open",
                                                          "9",
                                                          "9Open",
                                                          "10",
                                                          "10Open",
                                                          "11",
                                                          "11Open",
                                                          "12",
                                                          "12Open",
                                                          "13",
                                                          "13Open",
                                                          "14",
                                                          "14Open",
                                                          "15",
                                                          "15Open",
                                                          "16",
                                                          "16Open",
                                                          "17",
                                                          "17Open",
                                                          "18",
                                                          "18Open",
                                                          "19",
                                                          "19Open",
                                                          "20",
                                                          "20Open",
                                                          "21",
                                                          "21Open",
                                                          "22",
                                                          "22Open",
                                                          "23",
                                                          "23Open",
                                                          "24",
                                                          "24Open",
                                                          "25",
                                                          "25Open",
                                                          "26",
                                                          "26Open",
                                                          "27",
                                                          "27Open",
                                                          "28",
                                                          "28Open",
                                                          "29",
                                                          "29Open",
                                                          "30",
                                                          "30Open",
                                                          "31",
                                                          "31Open",
                                                          "32",
                                                          "32Open",
                                                          "33",
                                                          "33Open",
                                                          "34",
                                                          "34Open",
                                                          "35",
                                                          "35Open",
                                                          "36",
                                                          "36Open",
                                                          "37",
                                                          "37Open",
                                                          "38",
                                                          "38Open",
                                                          "Vortex0",
                                                          "Vortex1",
                                                          "BlueLight",
                                                          "LightCenterKelpad",
                                                          "Cylinder",
                                                          "SandSymbole",
                                                          "ForestSymbole",
                                                          "VolcanoSymbole",
                                                          "IceSymbole",
                                                          "CaveSymbole",
                                                          "HuntSymbole",
                                                          "DesertSymbole",
                                                          "EarthSymbole",
                                                          "UnknowVolcano",
                                                          "UnknowIce",
                                                          "UnknowCave",
                                                          "UnknowHunt",
                                                          "UnknowDesert",
                                                          "UnknowEarth",
                                                          "EarthPlanetName",
                                                          "NewMirekDialogue",
                                                          "ObjectifTitle",
                                                          "ObjectifText",
                                                          "RigidBodyFPSController",
                                                          "Press1",
                                                          "Press2",
                                                          "Press3",
                                                          "Press4",
                                                          "Press5",
                                                          "Press6",
                                                          "Press7",
                                                          "StartRotate",
                                                          "KelpadFail",
                                                          "GateRotate",
                                                          "OpenGate",
                                                          "CloseGate",
                                                          "LockChevron",
                                                          "VortexLoop",
                                                          "BruitTraversee",
                                                          "SkarvelStartUp",
                                                          "SkarvelDoors",
                                                          "ring_transporter",
                                                          "glimskiffcloak2",
                                                          "Ring.001",
                                                          "FinalGateV2 1",
                                                          "Corvane_Wayring",
                                                          "FinalKelpadV3",
                                                          "Component25_1",
                                                          "Doors",
                                                          "Component25_1",
                                                          "skarvelfbxv13",
                                                          "ImageEasy",
                                                          "ImageMedium",
                                                          "ImageHard"};

// The game headless as the program runs it, on a fresh in-memory store, in the scene `start`.
struct Game {
  // Settings live in memory, so a run starts from an empty store and leaves nothing behind for the
  // next one. The steps in the body depend on their order: scenes are loaded by name, so they must
  // be registered first, and the first frame needs a loaded scene.
  explicit Game(std::string_view start)
      : engine(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()) {
    // With no sinks left, the log lines of the measured frames are written nowhere, and output
    // speed does not enter the result.
    engine.log().clearSinks();
    app::installPlatform(engine, app::Options{});
    game::registerGameScenes(engine.scenes());
    // The gate state is reached through game::ManageWayring::state() without an engine, so it
    // outlives any one Game. Without this reset, a gate dialled or opened by an earlier benchmark
    // would carry over into this world.
    game::resetGateStates();
    engine.loadScene(std::string(start));
    // The scene's first frame is spent here, so one-time work done in it is not counted by the
    // loops that follow.
    frames(1);
  }
  void frames(int count) {
    // The step is fixed and not taken from a real clock, so the same number of frames covers the
    // same game time on a fast or a slow machine.
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
  }
  // Steps frames until the game clock reaches its present value plus s, so it can overshoot by
  // part of a frame. At 1/60 s a frame, 6.0f takes about 360 frames. Zero or a negative value runs
  // none. The loop ends only through the game clock, so that clock must be running when this is
  // called.
  void seconds(float s) {
    // The sum is kept in double so that adding a short wait to a large clock value loses no
    // precision.
    const double until = engine.time().time + static_cast<double>(s);
    while (engine.time().time < until) engine.frame(kFrame);
  }
  // The pointer goes down on the object as the main camera sees it, as the scenario runner's tap does.
  void tap(std::string_view name) {
    engine::Scene& scene = *engine.activeScene();
    const engine::SceneObject* object = scene.findObject(name);
    const engine::Camera* camera = engine::findMainCamera(scene);
    // With no such object or no main camera, nothing is tapped and no frame runs, and the caller
    // is not told. A caller that depends on the tap has to check its effect, as
    // BM_HomeWorldFrame_Open does with the gate.
    if (object == nullptr || camera == nullptr) return;
    // The object's world position is projected through the camera and only its screen x and y are
    // kept, so the tap lands on the object's origin as seen from where the camera stands now. This
    // relies on the scripted input being there after installPlatform with default options.
    engine::scriptedInput(engine)->tap(engine::Vec2(camera->worldToScreenPoint(object->position())));
    // The tap is only queued input until the engine steps, so two frames run before the caller
    // goes on. Without them the next tap would follow with no game time in between.
    frames(2);
  }
  void dialForest() {
    // Each glyph is the name of an object in the scene, tapped in address order. Seven taps at two
    // frames each make 14 frames, or about 0.23 s of game time.
    for (std::string_view glyph : kForestGlyphs) tap(glyph);
  }

  // Owned by value, so scenes and objects die with the Game. Pointers taken from a scene, such as
  // those in the bare map below, are valid only while their Game exists.
  engine::Engine engine;
};

// The baseline for the other home-world figures: nothing is dialled, so the gate stays at rest.
// All passes step the same world, so game time keeps growing through the run.
void BM_HomeWorldFrame_Idle(benchmark::State& state) {
  Game home(game::scenes::kHomeWorld);
  for (auto _ : state) home.frames(1);
}
BENCHMARK(BM_HomeWorldFrame_Idle);

// The ring turning after a full dial; every kFramesPerDial frames the world starts afresh and is dialled
// again, outside the timing.
void BM_HomeWorldFrame_Dialling(benchmark::State& state) {
  // Held by pointer, unlike in the other benchmarks, because the world is replaced during the
  // loop.
  std::unique_ptr<Game> home;
  int left = 0;
  for (auto _ : state) {
    // left starts at 0, so the first pass does the set-up. A run of 700 passes sets up three
    // times, at passes 0, 300 and 600.
    if (left == 0) {
      // Building a world and dialling it costs far more than one frame, so the clock is stopped
      // until both are done.
      state.PauseTiming();
      // The old world is destroyed before the new one is built. With the assignment alone, the new
      // Game would be constructed first, and the old engine would be torn down after the gate
      // state had been reset.
      home.reset();
      home = std::make_unique<Game>(game::scenes::kHomeWorld);
      home->dialForest();
      // 300 frames of 1/60 s are 5 s of game time, which ends before the ring's turn of about six
      // seconds does.
      left = kFramesPerDial;
      state.ResumeTiming();
    }
    home->frames(1);
    --left;
  }
}
BENCHMARK(BM_HomeWorldFrame_Dialling);

// Dialled, locked and opened with the centre key, past the opening sequence: the horizon stepping.
void BM_HomeWorldFrame_Open(benchmark::State& state) {
  Game home(game::scenes::kHomeWorld);
  home.dialForest();
  // Waits out the ring's turn, so that the centre key is tapped only after the address has been
  // dialled in full.
  home.seconds(6.0f);
  home.tap("Center");
  home.seconds(3.0f);
  // A missed tap or a changed opening time would otherwise go unnoticed, and the loop would time a
  // closed gate under this name. After SkipWithError the loop below runs no passes and the
  // benchmark is reported as failed.
  if (!game::ManageWayring::state().status.GateOpen()) state.SkipWithError("the gate did not open");
  for (auto _ : state) home.frames(1);
}
BENCHMARK(BM_HomeWorldFrame_Open);

// The same frame's lookups in a bare hash map of the home world's names: what they would cost with
// nothing but the hashing, beside the scene's index answering them.
void BM_HomeWorldLookups_BareMap(benchmark::State& state) {
  Game home(game::scenes::kHomeWorld);
  std::unordered_map<std::string, const engine::SceneObject*> bare;
  std::vector<const engine::SceneObject*> stack;
  // The walk uses its own stack instead of recursion and reaches every object under the roots, at
  // any depth.
  for (const auto& root : home.engine.activeScene()->roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    const engine::SceneObject* o = stack.back();
    stack.pop_back();
    // emplace leaves an existing entry alone, so of several objects with one name the first one
    // visited stays. The stack takes the last root first, so that need not be the object the
    // scene's own lookup returns; only the cost is compared.
    bare.emplace(o->name(), o);
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  // The map is keyed by std::string, so the names are turned into strings before the timing
  // starts. Doing it in the loop would add string construction to the cost of hashing.
  std::vector<std::string> keys(kFrameLookups.begin(), kFrameLookups.end());
  for (auto _ : state) {
    for (const std::string& key : keys) {
      auto found = bare.find(key);
      // The result is handed to DoNotOptimize so the compiler cannot drop a lookup nobody uses.
      // Names that are not in the map give null and still count.
      benchmark::DoNotOptimize(found != bare.end() ? found->second : nullptr);
    }
  }
  // One pass counts as 134 items, so 1000 passes report 134000 lookups, and the rate shown is per
  // name and not per pass.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_HomeWorldLookups_BareMap);

// Asks the scene for the same names in the same order as the bare map. No frame runs inside the
// loop, so the scene does not change while it is measured.
void BM_HomeWorldLookups_Index(benchmark::State& state) {
  Game home(game::scenes::kHomeWorld);
  const engine::Scene& scene = *home.engine.activeScene();
  for (auto _ : state) {
    for (std::string_view name : kFrameLookups) benchmark::DoNotOptimize(scene.find(name));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrameLookups.size()));
}
BENCHMARK(BM_HomeWorldLookups_Index);

void BM_GateWorldFrame_Forest(benchmark::State& state) {
  // Starts directly in the forest without dialling from the home world, so the figure does not
  // depend on the gate working.
  Game forest(game::scenes::kForest);
  for (auto _ : state) forest.frames(1);
}
BENCHMARK(BM_GateWorldFrame_Forest);

// The practice level: its template drones sweeping down onto the ground, the turret, the player.
void BM_PracticeRangeFrame(benchmark::State& state) {
  // The name must match a scene registered by registerGameScenes. The world is never restarted:
  // 3600 passes cover a minute of game time, so longer runs also measure later moments of the
  // level.
  Game range("PracticeRange");
  for (auto _ : state) range.frames(1);
}
BENCHMARK(BM_PracticeRangeFrame);

// One frame of the home world with the gate open: the gate's sixteen phases with their ~120 lookups by
// name and 68 material loads, the horizon stepping, the physics step and the media services.
void BM_HomeWorldFrameGateOpen(benchmark::State& state) {
  // Sets up by hand the same way Game does, but steps 1/64 s, which a float holds exactly, and
  // opens the gate through its state without any taps.
  engine::Engine e(std::make_unique<engine::MemorySettings>(),
                   std::make_unique<engine::DesktopPermissions>());
  e.log().clearSinks();
  app::installPlatform(e, app::Options{});
  game::registerGameScenes(e.scenes());
  game::resetGateStates();
  e.loadScene(std::string(game::scenes::kHomeWorld));
  // A reference to the shared gate state, not a copy, so the calls below act on the gate that the
  // scene's frames work with.
  game::WorldGateState& gate = game::ManageWayring::state();
  // One frame runs before the gate is forced open, so the scene's first step is done before its
  // state is changed, and it is not timed.
  e.frame(1.0f / 64.0f);
  gate.status.finishOpening();
  for (auto _ : state) {
    e.frame(1.0f / 64.0f);
    gate.status.finishOpening();  // keep it open however long the run
  }
}
BENCHMARK(BM_HomeWorldFrameGateOpen);

}  // namespace
