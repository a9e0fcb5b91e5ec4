// How the hands turn the view on foot: a finger gripping the look field and dragging across it, the
// drag's answer measured first.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/play/hands.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_service.h"

namespace app::play {

using engine::Vec2;
using engine::Vec3;

namespace {
// The first drag of a command is a probe: how far the view turns for it says how far to drag after.
constexpr float kProbePixels = 24.0f;
constexpr int kLongestLag = 10;
constexpr float kLargestStepPixels = 48.0f;  // a quick swipe a frame
// Below this many degrees a pixel the view did not follow the drag at all.
constexpr float kLeastResponse = 0.005f;
// A finger that comes this close to the screen's edge (a fraction of its size) lifts and grips again.
constexpr float kEdgeMargin = 0.08f;
constexpr int kRegripFrames = 2;
// Where a finger may grip: across the middle of the screen, clear of the controls in its corners.
constexpr float kGripRows[] = {0.55f, 0.7f, 0.4f, 0.85f};
constexpr float kGripColumns[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
}  // namespace

bool Hands::turnToward(Vec3 point, float tolerance, bool level) {
  const auto e = error(point);
  if (!e) {
    problem_ = "no camera is enabled";
    return false;
  }
  if (inShip()) return steerToward(point, *e, tolerance, level);
  const bool pitched = !level && pitches_;
  Vec2 coming(0.0f);
  for (const Vec2& step : inFlight_) coming += step * gain_;
  const bool settled = coming == Vec2(0.0f);
  if (settled && std::abs(e->yaw) < tolerance && (!pitched || std::abs(e->elevation) < tolerance))
    return true;
  if (!measured_) {
    measure(*e);
    return false;
  }
  const Vec2 left{e->yaw - coming.x, pitched ? e->elevation - coming.y : 0.0f};
  Vec2 step = left / gain_;
  // What is left within the tolerance's half waits for what is on its way to land.
  if (std::abs(left.x) < 0.5f * tolerance) step.x = 0.0f;
  if (std::abs(left.y) < 0.5f * tolerance) step.y = 0.0f;
  step = glm::clamp(step, Vec2(-kLargestStepPixels), Vec2(kLargestStepPixels));
  if (step != Vec2(0.0f)) drag(step);
  return false;
}

Bearing Hands::bearingNow() const {
  const engine::Camera* c = camera();
  return c != nullptr ? bearingOf(c->object().forward()) : Bearing{};
}

void Hands::drag(Vec2 step) {
  const Vec2 screen = engine::screenSize(engine_);
  const Vec2 to = lookAt_ + step;
  const Vec2 margin = screen * kEdgeMargin;
  if (lookDown_ && (glm::any(glm::lessThan(to, margin)) || glm::any(glm::greaterThan(to, screen - margin)))) {
    // The fire button's finger lifts with it, lest it become the primary pointer; a ship's trigger is a
    // key and stays held.
    if (!inShip()) fire(false);
    input_->endTouch(kLookFinger, lookAt_);
    lookDown_ = false;
    for (int i = 0; i < kRegripFrames && frame(); ++i) {
    }
  }
  if (!lookDown_) {
    grip();
    return;
  }
  lookAt_ += step;
  nextStep_ = step;
  input_->moveTouch(kLookFinger, lookAt_);
}

void Hands::grip() {
  const engine::UiService* ui = engine_.system<engine::UiService>();
  const engine::PhysicsWorld* physics = engine_.system<engine::PhysicsWorld>();
  const engine::Camera* c = camera();
  const Vec2 screen = engine::screenSize(engine_);
  std::optional<Vec2> best;
  float bestDistance = -1.0f;
  for (float row : kGripRows) {
    for (float column : kGripColumns) {
      const Vec2 p{screen.x * column, screen.y * row};
      if (ui == nullptr || ui->pressTakerAt(*scene_, p).ui) continue;
      float distance = std::numeric_limits<float>::infinity();
      if (physics != nullptr && c != nullptr) {
        if (auto hit = physics->raycast(c->screenPointToRay(p))) distance = hit->distance;
      }
      if (distance > bestDistance) {
        best = p;
        bestDistance = distance;
      }
    }
  }
  if (!best) {
    problem_ = "no free part of the screen to drag on";
    return;
  }
  lookAt_ = *best;
  input_->beginTouch(kLookFinger, lookAt_);
  lookDown_ = true;
}

void Hands::measure(const Bearing& e) {
  if (!lookDown_) {
    grip();
    if (!problem_.empty() || !frame()) return;
  }
  const Bearing before = bearingNow();
  const Vec2 probe{e.yaw >= 0.0f ? kProbePixels : -kProbePixels,
                   e.elevation >= 0.0f ? kProbePixels : -kProbePixels};
  drag(probe);
  nextStep_ = Vec2(0.0f);
  int frames = 0;
  while (frames < kLongestLag &&
         std::abs(wrapped(bearingNow().yaw - before.yaw)) < kProbePixels * kLeastResponse) {
    if (!frame()) return;
    ++frames;
  }
  // A pitch may answer a frame after the turn: one frame more for it.
  if (!frame()) return;
  const Bearing after = bearingNow();
  gain_ = {wrapped(after.yaw - before.yaw) / probe.x, (after.elevation - before.elevation) / probe.y};
  if (std::abs(gain_.x) < kLeastResponse) {
    problem_ = "the view does not turn for a drag";
    return;
  }
  // A view that does not pitch (or a pitch at its limit) is turned only round.
  pitches_ = std::abs(gain_.y) >= kLeastResponse;
  if (!pitches_) gain_.y = gain_.x;
  lag_ = frames;
  inFlight_.clear();
  measured_ = true;
}

}  // namespace app::play
