#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/input_commands.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/scene_object.h"

namespace support {

// Queues a finger's tap where it touches the object, as the script runner's `tap` does (a UI element on
// its drawn centre, anything else where the main camera sees it): down in the next frame, up in the frame
// after, where a button's click lands.
inline ::testing::AssertionResult queueTap(engine::Engine& engine, const engine::SceneObject& object) {
  std::string problem;
  const std::optional<engine::Vec2> point = app::tapPoint(object, problem);
  if (!point) return ::testing::AssertionFailure() << object.name() << ": " << problem;
  engine::ScriptedInput* input = engine::scriptedInput(engine);
  if (input == nullptr) return ::testing::AssertionFailure() << "no scripted input";
  input->tap(*point);
  return ::testing::AssertionSuccess();
}

}  // namespace support
