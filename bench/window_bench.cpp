#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/desktop/desktop_window.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/worlds/home/manage_wayring.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/scene_catalog.h"

namespace {

// One frame of a scene, drawing included, in a hidden window on SDL's offscreen driver: the home world
// has one camera and nothing of its UI in the world; the practice level adds its map's camera and the
// drones' floating health bars.
void BM_DrawnFrame(benchmark::State& state, const std::string& scene) {
  engine::Engine e(std::make_unique<engine::MemorySettings>(),
                   std::make_unique<engine::DesktopPermissions>());
  e.log().clearSinks();
  app::Options options;
  options.display = app::Display::Hidden;
  app::installPlatform(e, options);
  if (e.system<engine::DesktopWindow>() == nullptr) {
    state.SkipWithError("no offscreen GL on this machine");
    return;
  }
  e.system<engine::DesktopWindow>()->setDrawsEveryFrame(true);
  game::registerGameScenes(e.scenes());
  game::resetGateStates();
  e.loadScene(scene);
  e.frame(1.0f / 64.0f);
  for (auto _ : state) e.frame(1.0f / 64.0f);
}
BENCHMARK_CAPTURE(BM_DrawnFrame, HomeWorld, std::string(game::scenes::kHomeWorld))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, TemplatePractice, std::string(scenes::kTemplatePractice))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
