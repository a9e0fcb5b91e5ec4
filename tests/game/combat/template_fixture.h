/*
 * Boots an engine in the constructor and gives tests helpers to build a scene from a lambda, step
 * time by hand and look objects up by name. load registers and activates a scene; object and
 * frames then work on it, so load comes first.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/settings/memory_settings.h"
#include "game/shared/audio_utility.h"
#include "scenes/scene_catalog.h"

namespace game::testing {

// The whole platform headless, every scene of the game registered, the log captured.
class TemplateFixture : public ::testing::Test {
 protected:
  // 1/64 has an exact binary form, so 64 frames add up to one second without rounding and tests
  // can expect changes on an exact frame.
  static constexpr float kFrame = 1.0f / 64.0f;

  TemplateFixture()
      : engine_(std::make_unique<engine::MemorySettings>(), std::make_unique<engine::DesktopPermissions>()) {
    engine_.log().clearSinks();
    engine_.log().addSink([this](engine::LogLevel, std::string_view text) { logLines_.emplace_back(text); });
    app::installPlatform(engine_, app::Options{});
    registerGameScenes(engine_.scenes());
    // The manager is static and outlives the fixture, so one left by an earlier test is dropped
    // here.
    AudioUtility::m_AudioManager.reset();
  }
  // Runs before the members are destroyed, so text logged during shutdown still finds logLines_
  // alive.
  void TearDown() override { engine_.shutdown(); }

  engine::Scene& load(const std::string& name, engine::SceneBuilder builder) {
    engine_.scenes().add(name, std::move(builder));
    engine_.loadScene(name);
    return scene();
  }
  engine::Scene& scene() { return *engine_.activeScene(); }
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* o = scene().findAny(name);
    // Throwing names the absent object in the test's failure instead of dereferencing null.
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }
  void frames(int count, float frameTime = kFrame) {
    for (int i = 0; i < count; ++i) engine_.frame(frameTime);
  }
  bool logged(const std::string& line) const {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }

  engine::Engine engine_;
  std::vector<std::string> logLines_;
};

}  // namespace game::testing
