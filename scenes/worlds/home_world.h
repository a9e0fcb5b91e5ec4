/*
 * Declares the function that builds the home world into a scene.
 */
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void buildHomeWorld(engine::Scene& scene);

}  // namespace scenes
