#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/settings/memory_settings.h"

namespace {

constexpr int kLookupObjects = 10000;
constexpr int kFrameComponents = 1000;

std::unique_ptr<engine::Engine> makeEngine() {
  auto e = std::make_unique<engine::Engine>(std::make_unique<engine::MemorySettings>(),
                                            std::make_unique<engine::DesktopPermissions>());
  e->log().clearSinks();
  return e;
}

// Ten thousand objects in a few nested groups, as a big world scene has them.
engine::Engine& lookupWorld() {
  static std::unique_ptr<engine::Engine> e = [] {
    auto made = makeEngine();
    made->scenes().add("Big", [](engine::Scene& s) {
      engine::SceneObject* group = nullptr;
      for (int i = 0; i < kLookupObjects; ++i) {
        if (i % 100 == 0) group = &s.createObject("Group" + std::to_string(i / 100));
        s.createObject("Object" + std::to_string(i), group);
      }
    });
    made->loadScene("Big");
    return made;
  }();
  return *e;
}

const std::string kTarget = "Object" + std::to_string(kLookupObjects - 1);

void BM_FindByName_Index(benchmark::State& state) {
  engine::Scene& scene = *lookupWorld().activeScene();
  for (auto _ : state) benchmark::DoNotOptimize(scene.findObject(kTarget));
}
BENCHMARK(BM_FindByName_Index);

// What a lookup would cost without the index: a depth-first walk comparing names.
engine::SceneObject* linearFind(const engine::Scene& scene, const std::string& name) {
  std::vector<engine::SceneObject*> stack;
  for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (o->name() == name) return o;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

void BM_FindByName_LinearScan(benchmark::State& state) {
  engine::Scene& scene = *lookupWorld().activeScene();
  for (auto _ : state) benchmark::DoNotOptimize(linearFind(scene, kTarget));
}
BENCHMARK(BM_FindByName_LinearScan);

class Spinner : public engine::ComponentOf<Spinner> {
 public:
  void onFrame() override {
    angle += 90.0f * time().deltaTime;
    object().setLocalEulerAngles({0.0f, angle, 0.0f});
  }
  float angle = 0.0f;
};

void BM_FrameOfComponents(benchmark::State& state) {
  auto e = makeEngine();
  e->scenes().add("Spinners", [](engine::Scene& s) {
    for (int i = 0; i < kFrameComponents; ++i) s.createObject("Spinner" + std::to_string(i)).addComponent<Spinner>();
  });
  e->loadScene("Spinners");
  for (auto _ : state) e->frame(1.0f / 64.0f);
  state.SetItemsProcessed(state.iterations() * kFrameComponents);
}
BENCHMARK(BM_FrameOfComponents);

}  // namespace
