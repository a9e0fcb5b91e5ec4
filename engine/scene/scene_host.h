#pragma once

#include <cstdint>

namespace engine {

class Engine;
class Log;
class SettingsStore;
struct Time;

// What the scenes of one engine reach of it without engine.h: its log, clock and store, and the counts
// of tree changes all its scenes share. The engine owns it and hands it to every scene it makes, so the
// scene module stands below the engine; `engine` is there for code above both.
struct SceneHost {
  Engine& engine;
  Log& log;
  const Time& time;
  SettingsStore& settings;
  // How many times an object of any scene has changed layer, or parent: what keeps objects by layer,
  // or by the body above them, compares these (Engine::layerWrites, Engine::parentWrites).
  std::uint64_t layerWrites = 0;
  std::uint64_t parentWrites = 0;
};

}  // namespace engine
