#include <benchmark/benchmark.h>

#include <memory>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/settings/memory_settings.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/space/level/space_velmor_gate.h"
#include "scenes/space/space_gate_model.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The space gate alone with its manager and a camera, on the headless platform.
std::unique_ptr<engine::Engine> spaceGateWorld() {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                            std::make_unique<engine::DesktopPermissions>());
  e->log().clearSinks();
  app::installPlatform(*e, app::Options{});
  game::resetGateStates();
  e->scenes().add(std::string(game::scenes::kSpace), [](engine::Scene& scene) {
    engine::SceneObject& camera = scene.createObject("MainCamera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0.0f, 0.0f, -450.0f});
    camera.addComponent<engine::Camera>();
    const scenes::space::SpaceGateModel model =
        scenes::space::spaceGateModel(scene, nullptr, engine::Vec3(0.0f));
    scene.createObject("SpaceGateManager").addComponent<game::SpaceVelmorGate>().material = {model.litGlyph};
  });
  e->loadScene(game::scenes::kSpace);
  return e;
}

// One frame of the level's main loop with the horizon open: every lookup and material load of the
// refresh, the horizon's ping-pong and the burst.
void BM_SpaceGateOpenFrame(benchmark::State& state) {
  auto e = spaceGateWorld();
  game::WorldGateState& gate = game::gateState(game::World::Space);
  while (gate.status.ClosingGate()) e->frame(kFrame);
  gate.dial.AdressCount = game::kFullDial;
  while (!gate.status.GateOpen()) e->frame(kFrame);
  // Held open: the gate would close itself after three minutes of frames.
  game::SpaceVelmorGate& manager = *e->activeScene()->findComponent<game::SpaceVelmorGate>();
  for (auto _ : state) {
    manager.deltaopen = 0.0f;
    e->frame(kFrame);
  }
  e->shutdown();
  game::resetGateStates();
}
BENCHMARK(BM_SpaceGateOpenFrame);

}  // namespace
