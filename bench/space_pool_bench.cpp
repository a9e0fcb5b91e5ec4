#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/resources.h"
#include "engine/settings/memory_settings.h"
#include "game/space/framework/spawning/object_pool.h"

namespace {

constexpr engine::Quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};
constexpr int kShotsInFlight = 64;  // a long burst: the pool hands out from a list this long

// A projectile-like template (a body with a trail and a glow under it) and a scene with a pool manager.
std::unique_ptr<engine::Engine> poolWorld(engine::SceneObject*& shot) {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                            std::make_unique<engine::DesktopPermissions>());
  e->log().clearSinks();
  engine::SceneObject& root = e->resources().addTemplate("Bench/Shot", "Shot");
  root.addComponent<engine::TrailRenderer>();
  e->resources().templateScene().createObject("Glow", &root).addComponent<engine::LineRenderer>();
  shot = &root;
  e->scenes().add(
      "Pools", [](engine::Scene& s) { s.createObject("Pools").addComponent<game::zeltra::PoolManager>(); });
  e->loadScene("Pools");
  return e;
}

// One shot fired and one given back, with a burst's worth in flight.
void BM_PooledShot(benchmark::State& state) {
  engine::SceneObject* shot = nullptr;
  auto e = poolWorld(shot);
  game::zeltra::PoolManager& pools = *game::zeltra::PoolManager::Instance();
  std::vector<engine::SceneObject*> inFlight;
  for (int i = 0; i < kShotsInFlight; ++i) inFlight.push_back(&pools.Get(*shot, {}, kNoTurn, nullptr));
  std::size_t oldest = 0;
  for (auto _ : state) {
    inFlight[oldest]->setActive(false);
    inFlight[oldest] = &pools.Get(*shot, {}, kNoTurn, nullptr);
    oldest = (oldest + 1) % inFlight.size();
  }
}
BENCHMARK(BM_PooledShot);

// The same without a pool: each shot made from the template and destroyed at the end of its frame.
void BM_InstantiatedShot(benchmark::State& state) {
  engine::SceneObject* shot = nullptr;
  auto e = poolWorld(shot);
  engine::Scene& scene = *e->activeScene();
  for (auto _ : state) {
    engine::SceneObject& made = scene.instantiate(*shot, engine::Vec3(0.0f), kNoTurn);
    scene.destroy(made);
    scene.flushDestroyed();
  }
}
BENCHMARK(BM_InstantiatedShot);

}  // namespace
