/*
 * Gives space tests a headless engine with the platform installed, a way to load a scene built in
 * code, and lookups by name in the active scene. A test calls build() first, since the lookups
 * work on whichever scene is active. A missing object or component throws with its name, so the
 * test fails there instead of using a null pointer.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace game::zeltra::testing {

// The whole headless platform (input, UI, physics) with a scene built by the test.
class SpaceFixture : public engine::testing::EngineFixture {
 protected:
  SpaceFixture() { app::installPlatform(engine_, app::Options{}); }

  engine::Scene& build(const std::function<void(engine::Scene&)>& builder) {
    return load("SpaceTest", builder);
  }
  engine::Scene& scene() { return *engine_.activeScene(); }
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* o = scene().findAny(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).getComponent<T>();
    if (c == nullptr) throw std::runtime_error("no such component on " + name);
    return *c;
  }
  engine::ScriptedInput& keys() { return *engine::scriptedInput(engine_); }
  // Presses the key for one frame and lets it go in the next.
  void tapKey(engine::Key key) {
    keys().setKey(key, true);
    frames(1);
    keys().setKey(key, false);
    frames(1);
  }
  void seconds(float s, float frameTime = kFrame) {
    // Whole frames run until the clock reaches the target, so a run may overshoot by part of a
    // frame. frameTime must be above zero for the loop to end.
    const double until = engine_.time().time + s;
    while (engine_.time().time < until) engine_.frame(frameTime);
  }
  int logCount(const std::string& text) const {
    // Compares whole lines, so a text that is only part of a logged line counts as zero.
    return static_cast<int>(std::count(logLines_.begin(), logLines_.end(), text));
  }
};

}  // namespace game::zeltra::testing
