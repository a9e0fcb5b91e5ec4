#pragma once

namespace engine {

class Engine;
class NavigationWorld;

// Adds navigation to the engine (once; a second call returns the first).
NavigationWorld& installNavigation(Engine& engine);

}  // namespace engine
