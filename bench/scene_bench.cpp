#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/settings/memory_settings.h"

namespace {

constexpr int kLookupObjects = 10000;
constexpr int kFrameComponents = 1000;
constexpr unsigned kShuffleSeed = 19;
// Objects per group in the growth benchmark, and one in how many carries a component that runs.
constexpr int kGroupSize = 100;
constexpr int kActiveEvery = 10;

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

// Every name of the big scene once, in an order that jumps about (a fixed shuffle), so the lookups
// below cycle through many keys rather than hitting one hot key.
const std::vector<std::string>& cyclingNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> made;
    for (int i = 0; i < kLookupObjects; ++i) made.push_back("Object" + std::to_string(i));
    std::shuffle(made.begin(), made.end(), std::mt19937(kShuffleSeed));
    return made;
  }();
  return names;
}

// Runs `lookup` on one key an iteration, going round the keys in their order.
template <class Lookup>
void cycleThrough(benchmark::State& state, const std::vector<std::string>& keys, Lookup lookup) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(keys[next]));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}

// The baseline: the same names in a bare hash map of name to object.
void BM_FindByName_BareMapCycling(benchmark::State& state) {
  const engine::Scene& scene = *lookupWorld().activeScene();
  std::unordered_map<std::string, engine::SceneObject*> bare;
  for (const std::string& name : cyclingNames()) bare.emplace(name, scene.findObject(name));
  cycleThrough(state, cyclingNames(), [&](const std::string& name) {
    auto found = bare.find(name);
    return found != bare.end() ? found->second : nullptr;
  });
}
BENCHMARK(BM_FindByName_BareMapCycling);

void BM_FindByName_IndexCycling(benchmark::State& state) {
  const engine::Scene& scene = *lookupWorld().activeScene();
  cycleThrough(state, cyclingNames(), [&](const std::string& name) { return scene.findObject(name); });
}
BENCHMARK(BM_FindByName_IndexCycling);

// The handle-returning lookup the game uses, for names that are there and for names that are not: a
// miss carries its label unformatted, so it should cost no more than a hit.
void BM_FindHandle_HitCycling(benchmark::State& state) {
  const engine::Scene& scene = *lookupWorld().activeScene();
  cycleThrough(state, cyclingNames(), [&](const std::string& name) { return scene.find(name); });
}
BENCHMARK(BM_FindHandle_HitCycling);

void BM_FindHandle_MissCycling(benchmark::State& state) {
  const engine::Scene& scene = *lookupWorld().activeScene();
  static const std::vector<std::string> absent = [] {
    std::vector<std::string> made;
    for (const std::string& name : cyclingNames()) made.push_back("Absent" + name.substr(6));
    return made;
  }();
  cycleThrough(state, absent, [&](const std::string& name) { return scene.find(name); });
}
BENCHMARK(BM_FindHandle_MissCycling);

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
    for (int i = 0; i < kFrameComponents; ++i)
      s.createObject("Spinner" + std::to_string(i)).addComponent<Spinner>();
  });
  e->loadScene("Spinners");
  for (auto _ : state) e->frame(1.0f / 64.0f);
  state.SetItemsProcessed(state.iterations() * kFrameComponents);
}
BENCHMARK(BM_FrameOfComponents);

// A frame as the scene grows: N objects in groups of a hundred, one in ten with a spinning component,
// one lookup by name each frame. What a frame costs per object should stay flat from 1k to 100k.
class Seeker : public engine::ComponentOf<Seeker> {
 public:
  void onFrame() override { found = scene().find(target) ? found + 1 : found; }
  std::string target;
  int found = 0;
};

// `count` objects in groups of a hundred, one in ten with a spinner when asked, plus the seeker of the
// middle one.
std::unique_ptr<engine::Engine> grownWorld(int count, bool spinning) {
  auto e = makeEngine();
  e->scenes().add("Grown", [count, spinning](engine::Scene& s) {
    engine::SceneObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % kGroupSize == 0) group = &s.createObject("Group" + std::to_string(i / kGroupSize));
      engine::SceneObject& o = s.createObject("Object" + std::to_string(i), group);
      if (spinning && i % kActiveEvery == 0) o.addComponent<Spinner>();
    }
    if (spinning)
      s.createObject("Seeker").addComponent<Seeker>().target = "Object" + std::to_string(count / 2);
  });
  e->loadScene("Grown");
  return e;
}

void BM_FrameAtObjectCount(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto e = grownWorld(count, true);
  for (auto _ : state) e->frame(1.0f / 64.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameAtObjectCount)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FindByNameAtObjectCount(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto e = grownWorld(count, false);
  const engine::Scene& scene = *e->activeScene();
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Object" + std::to_string(i));
  std::shuffle(names.begin(), names.end(), std::mt19937(kShuffleSeed));
  cycleThrough(state, names, [&](const std::string& name) { return scene.findObject(name); });
}
BENCHMARK(BM_FindByNameAtObjectCount)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
