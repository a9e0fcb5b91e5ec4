#include <benchmark/benchmark.h>

#include <memory>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/scene_catalog.h"

namespace {

// One frame of the home world with the gate open: the gate's sixteen phases with their ~120 lookups by
// name and 68 material loads, the horizon stepping, the physics step and the media services.
void BM_HomeWorldFrameGateOpen(benchmark::State& state) {
  engine::Engine e(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>());
  e.log().clearSinks();
  app::installPlatform(e, app::Options{});
  game::registerGameScenes(e.scenes());
  game::resetGateStates();
  e.loadScene(std::string(game::scenes::kHomeWorld));
  game::WorldGateState& gate = game::ManageWayring::state();
  e.frame(1.0f / 64.0f);
  gate.status.finishOpening();
  for (auto _ : state) {
    e.frame(1.0f / 64.0f);
    gate.status.finishOpening();  // keep it open however long the run
  }
}
BENCHMARK(BM_HomeWorldFrameGateOpen);

}  // namespace
