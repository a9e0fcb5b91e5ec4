/*
 * Turns the player's view onto a named object, frame by frame, until it is within tolerance or the
 * time, the scene or the target runs out. An empty result means it is aligned or the run was
 * stopped; other endings return a message.
 */
#include <fmt/format.h>

#include <cmath>

#include "app/play/commands.h"
#include "app/play/hands.h"
#include "app/play/targets.h"
#include "app/script_runner.h"
#include "engine/core/quoted.h"

namespace app::play {

namespace {
constexpr float kTurnSeconds = 15.0f;
}  // namespace

std::string turn(ScriptRunner& runner, const ScriptLine& line) {
  const std::string name = nameAfter(line, 0, 0);
  Hands hands(runner);
  if (!hands.problem().empty()) return fmt::format("turn {}: {}", engine::quoted(name), hands.problem());
  const auto target = findTarget(runner, name, false);
  if (!target) return fmt::format("turn {}: no active object of that name", engine::quoted(name));
  bool aligned = false;
  while (!aligned && !hands.over() && target && hands.seconds() < kTurnSeconds) {
    // The aim is taken anew on each pass, so a moving object is followed; the turn is only queued
    // here and takes effect when the frame runs.
    aligned = hands.turnToward(aimPoint(*target), kTurnDegrees, false);
    if (!hands.problem().empty()) break;
    if (!aligned) hands.frame();
  }
  // Measured before the hands let go, since letting go can run another frame.
  const auto left = target ? hands.error(aimPoint(*target)) : std::nullopt;
  hands.letGo();
  if (aligned || runner.stopped()) return {};
  if (!hands.problem().empty()) return fmt::format("turn {}: {}", engine::quoted(name), hands.problem());
  if (!target) return fmt::format("turn {}: it went away", engine::quoted(name));
  // Both angles are joined into one figure: 3 degrees of yaw and 4 of elevation read as 5.
  return fmt::format("turn {}: still {} degrees off after {} s", engine::quoted(name),
                     ScriptRunner::formatNumber(left ? std::hypot(left->yaw, left->elevation) : 0.0f),
                     ScriptRunner::formatNumber(hands.seconds()));
}

}  // namespace app::play
