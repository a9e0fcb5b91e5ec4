// How the hands steer a ship: the pointer pushing the reticle.
#include <algorithm>
#include <cmath>

#include "app/play/hands.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"

namespace app::play {

using engine::Vec2;
using engine::Vec3;

namespace {
// A ship turns less finely than a view: within this many degrees it is on the point.
constexpr float kSteerDegrees = 3.0f;
// The pointer pushes the reticle; this far (viewport units) from the centre it pushes no more.
constexpr float kReticleReach = 0.45f;
// Holding the cursor on a point, it stays a little inside the circle the reticle may go round.
constexpr float kCursorReachShare = 0.95f;
}  // namespace

bool Hands::steerToward(Vec3 point, const Bearing& e, float tolerance, bool level) {
  tolerance = std::max(tolerance, kSteerDegrees);
  const bool aligned = std::abs(e.yaw) < tolerance && (level || std::abs(e.elevation) < tolerance);
  const engine::Camera* c = camera();
  const auto* controls = ship_.get();
  if (c == nullptr || controls == nullptr) return aligned;
  Vec3 want = c->worldToViewportPoint(point);
  if (aligned) {
    want = Vec3(0.5f, 0.5f, 0.0f);
  } else if (want.z <= 0.0f ||
             glm::any(glm::greaterThan(glm::abs(Vec2(want) - Vec2(0.5f)), Vec2(kReticleReach)))) {
    // Behind or far to a side: the reticle goes as far as it goes the way the point lies.
    const Vec3 local = c->object().inverseTransformDirection(point - c->object().position());
    const Vec2 across(local.x, local.y);
    const float length = glm::length(across);
    const Vec2 way = length > 0.0f ? across / length : Vec2(e.yaw >= 0.0f ? 1.0f : -1.0f, 0.0f);
    want = Vec3(Vec2(0.5f) + way * kReticleReach, 0.0f);
  }
  if (level) want.y = 0.5f;
  const Vec2 offset = glm::clamp(Vec2(want) - Vec2(0.5f), Vec2(-kReticleReach), Vec2(kReticleReach));
  const Vec2 reticle = Vec2(controls->reticuleViewportPosition) - Vec2(0.5f);
  const Vec2 screen = engine::screenSize(engine_);
  const Vec2 step = (offset - reticle) * screen / std::max(controls->reticleMovementSpeed, 1.0f);
  if (step != Vec2(0.0f)) drag(step);
  return aligned;
}

void Hands::cursorOn(Vec3 point) {
  const engine::Camera* c = camera();
  const auto* controls = ship_.get();
  if (c == nullptr || controls == nullptr) return;
  const Vec2 screen = engine::screenSize(engine_);
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  const float reach = kCursorReachShare * controls->maxReticleDistanceFromCenter;
  const Vec3 seen = c->worldToViewportPoint(point);
  // In screen heights from the middle, as the reticle's circle is measured.
  Vec2 offset((seen.x - 0.5f) * aspect, seen.y - 0.5f);
  if (seen.z <= 0.0f || glm::length(offset) > reach) {
    const Vec3 local = c->object().inverseTransformDirection(point - c->object().position());
    const Vec2 across(local.x, local.y);
    offset = (glm::length(across) > 0.0f ? glm::normalize(across) : Vec2(1.0f, 0.0f)) * reach;
  }
  pushReticle(offset);
}

void Hands::pushReticle(Vec2 offset) {
  const auto* controls = ship_.get();
  if (controls == nullptr) return;
  const Vec2 screen = engine::screenSize(engine_);
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  const Vec2 reticle((controls->reticuleViewportPosition.x - 0.5f) * aspect,
                     controls->reticuleViewportPosition.y - 0.5f);
  const Vec2 move((offset.x - reticle.x) / aspect, offset.y - reticle.y);
  const Vec2 step = move * screen / std::max(controls->reticleMovementSpeed, 1.0f);
  if (step != Vec2(0.0f)) drag(step);
}

}  // namespace app::play
