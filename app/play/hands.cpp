#include "app/play/hands.h"

#include <fmt/format.h>

#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_rect.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/controls/on_screen_controls.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"

namespace app::play {

using engine::Vec2;
using engine::Vec3;

namespace {
// A player at rest moves less than this a frame, for this many frames; a ship never rests, so the wait
// has an end.
constexpr float kStillDistance = 0.002f;
constexpr int kStillFrames = 3;
constexpr int kSettleFramesAtMost = 120;
// A reticle this near the middle (viewport units) steers no more; a few drags bring it there.
constexpr float kCentredReticle = 0.002f;
constexpr int kCentringFramesAtMost = 8;
}  // namespace

Hands::Hands(ScriptRunner& runner) : runner_(runner), engine_(runner.engine()) {
  runner.ensureStarted();
  input_ = engine::scriptedInput(engine_);
  scene_ = engine_.activeScene();
  if (input_ == nullptr || scene_ == nullptr) {
    problem_ = "no scripted input is installed";
    return;
  }
  if (auto* c = scene_->findComponent<game::zeltra::PlayerSpaceVehicleFlightControls>()) {
    ship_ = engine::Handle<game::zeltra::PlayerSpaceVehicleFlightControls>(c);
  } else if (scene_->findComponent<game::ManageControler>() == nullptr) {
    problem_ = "there is no player here to play with";
  }
}

bool Hands::inShip() const {
  return ship_.get() != nullptr;
}

bool Hands::reticleCentred() const {
  const auto* controls = ship_.get();
  return controls == nullptr ||
         glm::length(Vec2(controls->reticuleViewportPosition) - Vec2(0.5f)) < kCentredReticle;
}

bool Hands::frame() {
  if (over_) return false;
  inFlight_.push_back(nextStep_);
  nextStep_ = Vec2(0.0f);
  // A drag made before a frame shows after `lag_` frames: the last lag_ - 1 are still on their way.
  while (!inFlight_.empty() && static_cast<int>(inFlight_.size()) > lag_ - 1) inFlight_.pop_front();
  runner_.runFrames(1);
  ++frames_;
  over_ = runner_.stopped() || engine_.activeScene() != scene_;
  return !over_;
}

float Hands::seconds() const {
  return static_cast<float>(frames_) * runner_.frameTime();
}

float Hands::lagSeconds() const {
  return static_cast<float>(lag_) * runner_.frameTime();
}

const engine::Camera* Hands::camera() const {
  return engine_.activeScene() != nullptr ? engine::findMainCamera(*engine_.activeScene()) : nullptr;
}

std::optional<Bearing> Hands::error(Vec3 point) const {
  const engine::Camera* c = camera();
  if (c == nullptr) return std::nullopt;
  const Bearing want = bearingOf(point - c->object().position());
  const Bearing have = bearingOf(c->object().forward());
  return Bearing{wrapped(want.yaw - have.yaw), want.elevation - have.elevation};
}

void Hands::hold(engine::Key key, bool down) {
  bool& held = held_[key];
  if (held == down) return;
  held = down;
  input_->setKey(key, down);
}

void Hands::fire(bool on) {
  if (inShip()) return hold(engine::Key::Space, on);
  if (on == fireDown_) return;
  if (on) {
    const std::optional<Vec2> button = fireButton();
    if (!button) {
      problem_ = "there is no fire button";
      return;
    }
    // The look finger goes down first, so that the fire button's finger is never the primary pointer.
    if (!lookDown_) grip();
    if (!lookDown_) return;
    fireAt_ = *button;
    input_->beginTouch(kFireFinger, fireAt_);
  } else {
    input_->endTouch(kFireFinger, fireAt_);
  }
  fireDown_ = on;
}

void Hands::letGo() {
  if (input_ == nullptr) return;
  fire(false);
  // In a ship the finger first drags the reticle back to the middle, so that the ship flies straight on.
  for (int i = 0; inShip() && !reticleCentred() && i < kCentringFramesAtMost; ++i) {
    pushReticle(Vec2(0.0f));
    if (!frame()) break;
  }
  if (lookDown_) input_->endTouch(kLookFinger, lookAt_);
  lookDown_ = false;
  for (auto& [key, held] : held_) {
    if (held) input_->setKey(key, false);
    held = false;
  }
  if (!runner_.stopped()) runner_.runFrames(1);
}

void Hands::settle() {
  const engine::Camera* c = camera();
  if (c == nullptr || over_) return;
  Vec3 last = c->object().position();
  for (int still = 0, frame = 0; still < kStillFrames && frame < kSettleFramesAtMost; ++frame) {
    runner_.runFrames(1);
    ++frames_;
    c = camera();
    if (runner_.stopped() || engine_.activeScene() != scene_ || c == nullptr) return;
    const Vec3 now = c->object().position();
    still = glm::length(now - last) < kStillDistance ? still + 1 : 0;
    last = now;
  }
}

std::string Hands::place() const {
  const engine::Camera* c = camera();
  if (c == nullptr) return "(no camera)";
  const Vec3 p = c->object().position();
  return fmt::format("({},{},{})", ScriptRunner::formatNumber(p.x), ScriptRunner::formatNumber(p.y),
                     ScriptRunner::formatNumber(p.z));
}

std::optional<Vec2> Hands::fireButton() const {
  const auto* button = scene_->findComponent<game::FixedShoot>();
  const auto* rect = button != nullptr ? button->object().getComponent<engine::UiRect>() : nullptr;
  if (rect == nullptr) return std::nullopt;
  return rect->screenRect().center();
}

}  // namespace app::play
