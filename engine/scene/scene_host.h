#pragma once

namespace engine {

class Engine;
class Log;
class SettingsStore;
struct Time;

// What the scenes of one engine reach of it without engine.h: its log, clock and store. The engine owns
// it and hands it to every scene it makes, so the scene module stands below the engine; `engine` is
// there for code above both.
struct SceneHost {
  Engine& engine;
  Log& log;
  const Time& time;
  SettingsStore& settings;
};

}  // namespace engine
