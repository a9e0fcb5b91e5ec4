#include <fmt/format.h>

#include <limits>
#include <optional>

#include "app/options.h"
#include "app/play/commands.h"
#include "app/play/hands.h"
#include "app/play/targets.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/core/quoted.h"

namespace app::play {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kWalkSeconds = 60.0f;
// How long a walker slides on for each metre a second he walks, until his first stop measures it.
constexpr float kBrakeSecondsGuess = 0.4f;
constexpr float kLeastWalkingSpeed = 0.5f;  // metres a second
// A walker who has come no nearer by this much in kStuckSeconds is stuck, and steps aside for a while.
constexpr float kProgress = 0.05f;

float levelDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

std::string walk(ScriptRunner& runner, const ScriptLine& line) {
  const bool timed = line.args.size() >= 3 && parseReal(line.args.back(), 0.0f, kMaxCommandSeconds) &&
                     parseReal(line.args[line.args.size() - 2], 0.0f, kMaxReach);
  const std::string name = nameAfter(line, 0, timed ? 2 : 1);
  const float reach = *parseReal(line.args[line.args.size() - (timed ? 2 : 1)]);
  const float limit = timed ? *parseReal(line.args.back()) : kWalkSeconds;
  Hands hands(runner);
  if (!hands.problem().empty()) return fmt::format("walk {}: {}", engine::quoted(name), hands.problem());
  const auto target = findTarget(runner, name, false);
  if (!target) return fmt::format("walk {}: no active object of that name", engine::quoted(name));
  // On foot the player slides on a little once he lets go of W: he lets go that much early, the slide
  // guessed at first and measured at every stop, and steps on again if he stopped short.
  const engine::Key forward = hands.inShip() ? engine::Key::Z : engine::Key::W;
  float brake = kBrakeSecondsGuess;
  float distance = std::numeric_limits<float>::infinity();
  float bestDistance = distance;
  float lastProgress = 0.0f;
  float sidestepUntil = -1.0f;
  engine::Key sidestepKey = engine::Key::D;
  int stalls = 0;
  std::optional<Vec3> last;
  // On foot the reach is measured level; a ship comes at things from any side.
  const auto distanceFrom = [&](Vec3 at) {
    return hands.inShip() ? glm::length(at - target->position()) : levelDistance(at, target->position());
  };
  // Measured before the first step as well, so that a walk given no time still says how far it is.
  if (const engine::Camera* camera = hands.camera(); camera != nullptr) {
    distance = distanceFrom(camera->object().position());
  }
  while (!hands.over() && target && hands.problem().empty() && hands.seconds() < limit) {
    const engine::Camera* camera = hands.camera();
    if (camera == nullptr) break;
    const Vec3 at = camera->object().position();
    const float speed = last ? levelDistance(at, *last) / runner.frameTime() : 0.0f;
    last = at;
    distance = distanceFrom(at);
    if (distance <= reach) break;
    if (!hands.inShip() && distance - speed * brake <= reach) {
      for (engine::Key key : {forward, engine::Key::A, engine::Key::D}) hands.hold(key, false);
      sidestepUntil = -1.0f;
      hands.settle();
      lastProgress = hands.seconds();
      if (const engine::Camera* still = hands.camera(); still != nullptr && speed > kLeastWalkingSpeed) {
        brake = levelDistance(still->object().position(), at) / speed;
      }
      last.reset();
      continue;
    }
    // Stuck against something on the way (a console, a person): he steps aside, one way and then the
    // other, as he walks on.
    if (!hands.inShip()) {
      if (distance < bestDistance - kProgress) {
        bestDistance = distance;
        lastProgress = hands.seconds();
      } else if (hands.seconds() - lastProgress > kStuckSeconds && sidestepUntil < hands.seconds()) {
        // Twice to the right, then ever longer to the left: round whatever it is, whichever way is open.
        sidestepKey = stalls < 2 ? engine::Key::D : engine::Key::A;
        sidestepUntil = hands.seconds() + kSidestepSeconds * static_cast<float>(1 + stalls / 2);
        lastProgress = sidestepUntil;
        ++stalls;
      }
      const bool sidestepping = hands.seconds() < sidestepUntil;
      hands.hold(engine::Key::A, sidestepping && sidestepKey == engine::Key::A);
      hands.hold(engine::Key::D, sidestepping && sidestepKey == engine::Key::D);
      hands.hold(forward, !sidestepping);
    } else {
      hands.hold(forward, true);
    }
    hands.turnToward(aimPoint(*target), kTurnDegrees, !hands.inShip());
    if (hands.problem().empty()) hands.frame();
  }
  const std::string at = hands.place();
  hands.letGo();
  hands.settle();
  if (!hands.problem().empty()) return fmt::format("walk {}: {}", engine::quoted(name), hands.problem());
  if (distance <= reach || hands.over() || !target) return {};
  if (hands.camera() == nullptr) return fmt::format("walk {}: no camera is enabled", engine::quoted(name));
  return fmt::format("walk {}: still {} m away after {} s, the camera at {}", engine::quoted(name),
                     ScriptRunner::formatNumber(distance), ScriptRunner::formatNumber(hands.seconds()), at);
}

}  // namespace app::play
