#pragma once

#include "engine/scene/change_journal.h"

namespace engine {

class Engine;
class Log;
class SettingsStore;
struct Time;

// What the scenes of one engine reach of it without engine.h: its log, clock and store, and the clock of
// their change journals. The engine owns it and hands it to every scene it makes, so the scene module
// stands below the engine; `engine` is there for code above both.
struct SceneHost {
  Engine& engine;
  Log& log;
  const Time& time;
  SettingsStore& settings;
  // Every journal of the engine's scenes takes its stamps from here, so that what is kept for one scene
  // never passes for current in another (a kept object moving on, a physics world outliving its scene).
  ChangeStamp changes = 0;
};

}  // namespace engine
