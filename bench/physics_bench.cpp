#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/settings/memory_settings.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kRow = 10;  // a 10 x 10 x 10 block of boxes and spheres, 3 units apart

// One scene of a thousand static colliders, half boxes and half spheres, built once for every run.
engine::PhysicsWorld& crowdedWorld() {
  static std::unique_ptr<engine::Engine> e = [] {
    auto made = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                                 std::make_unique<engine::DesktopPermissions>());
    made->log().clearSinks();
    engine::installPhysics(*made);
    made->scenes().add("Crowd", [](engine::Scene& s) {
      for (int i = 0; i < kColliders; ++i) {
        engine::SceneObject& o = s.createObject("Thing" + std::to_string(i));
        o.setPosition(engine::Vec3(i % kRow, (i / kRow) % kRow, i / (kRow * kRow)) * 3.0f);
        if (i % 2 == 0)
          o.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
        else
          o.addComponent<engine::SphereCollider>(0.5f);
      }
    });
    made->loadScene("Crowd");
    return made;
  }();
  return *e->system<engine::PhysicsWorld>();
}

// Rays across the block from outside, slightly tilted so each crosses several rows.
engine::Ray rayNumber(int i) {
  const float x = static_cast<float>(i % kRow) * 3.0f;
  const float y = static_cast<float>((i / kRow) % kRow) * 3.0f;
  return engine::Ray{{x, y, -10.0f}, glm::normalize(engine::Vec3(0.05f, 0.02f, 1.0f))};
}

void rayCastClosest(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(world.raycast(rayNumber(i++)));
}
BENCHMARK(rayCastClosest);

void rayCastAll(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(world.raycastAll(rayNumber(i++)));
}
BENCHMARK(rayCastAll);

void sphereCastClosest(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) {
    const engine::Ray ray = rayNumber(i++);
    benchmark::DoNotOptimize(world.sphereCast(ray.origin, 0.4f, ray.direction));
  }
}
BENCHMARK(sphereCastClosest);

void sphereCastAll(benchmark::State& state) {
  engine::PhysicsWorld& world = crowdedWorld();
  int i = 0;
  for (auto _ : state) {
    const engine::Ray ray = rayNumber(i++);
    benchmark::DoNotOptimize(world.sphereCastAll(ray.origin, 0.4f, ray.direction));
  }
}
BENCHMARK(sphereCastAll);

}  // namespace
