#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/settings/memory_settings.h"

namespace engine::testing {

// A headless engine on an in-memory store, with its log captured.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;

  EngineFixture() : engine_(std::make_unique<MemorySettings>(), std::make_unique<DesktopPermissions>()) {
    engine_.log().clearSinks();
    engine_.log().addSink([this](LogLevel, std::string_view text) { logLines_.emplace_back(text); });
  }

  // Ends the scene while the test's own members are still alive.
  void TearDown() override { engine_.shutdown(); }

  // Registers `name` and loads it at once.
  Scene& load(const std::string& name, SceneBuilder builder) {
    engine_.scenes().add(name, std::move(builder));
    engine_.loadScene(name);
    return *engine_.activeScene();
  }
  void frames(int count, float frameTime = kFrame) {
    for (int i = 0; i < count; ++i) engine_.frame(frameTime);
  }

  Engine engine_;
  std::vector<std::string> logLines_;
};

}  // namespace engine::testing
