#include "app/player_commands.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/camera/camera.h"
#include "engine/core/quoted.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/render/sight.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/combat/common/health.h"
#include "game/enemies/ground/shooting_ai.h"
#include "game/player/controls/manage_controler.h"
#include "game/player/controls/on_screen_controls.h"
#include "game/player/weapons/auto_rifle.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/level/shooting_ai_pyrmoth.h"
#include "game/story/story_soldier.h"
#include "game/worlds/snow/swarm_machines.h"

namespace app {

namespace {

using engine::Vec2;
using engine::Vec3;

// The finger that turns the view and the one on the fire button: the first down is the primary pointer,
// so the fire button's finger never presses into the world.
constexpr int kLookFinger = 0;
constexpr int kFireFinger = 1;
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
// The look field lies under the whole screen; an element smaller than this share of it is a control.
constexpr float kLookFieldShare = 0.25f;
constexpr float kTurnDegrees = 1.0f;
// A player at rest moves less than this a frame, for this many frames; a ship never rests, so the wait
// has an end.
constexpr float kStillDistance = 0.002f;
constexpr int kStillFrames = 3;
constexpr int kSettleFramesAtMost = 120;
// How long a walker slides on for each metre a second he walks, until his first stop measures it.
constexpr float kBrakeSecondsGuess = 0.4f;
constexpr float kLeastWalkingSpeed = 0.5f;  // metres a second
// A walker who has come no nearer by this much in this long is stuck, and steps aside for a while.
constexpr float kProgress = 0.05f;
constexpr float kStuckSeconds = 0.5f;
constexpr float kSidestepSeconds = 0.6f;
constexpr float kSightsDegrees = 2.0f;
constexpr float kFinestSightsDegrees = 0.15f;
constexpr float kSightsShare = 0.5f;
constexpr long kSightCheckFrames = 8;
// Once firing, the finger stays on the button while the sights stay within this many times their width.
constexpr float kNearSights = 2.0f;
constexpr float kSteerDegrees = 3.0f;
constexpr float kTurnSeconds = 15.0f;
constexpr float kWalkSeconds = 60.0f;
constexpr float kMaxCommandSeconds = 3600.0f;
constexpr float kMaxReach = 100'000.0f;
// In a ship the pointer pushes the reticle; this far (viewport units) from the centre it pushes no more.
constexpr float kReticleReach = 0.45f;

float degrees(float radians) {
  return radians * 57.29578f;
}

// Yaw about the vertical (right positive) and elevation (up positive) of a direction, in degrees.
struct Bearing {
  float yaw = 0.0f;
  float elevation = 0.0f;
};

Bearing bearingOf(Vec3 direction) {
  const float length = glm::length(direction);
  if (length <= 0.0f) return {};
  const Vec3 d = direction / length;
  return {degrees(std::atan2(d.x, d.z)), degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

float wrapped(float angle) {
  return std::remainder(angle, 360.0f);
}

// Where to aim at an object: the middle of what is drawn of it, or its own place.
Vec3 aimPoint(const engine::SceneObject& object) {
  Vec3 sum(0.0f);
  int count = 0;
  for (const engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    sum += r->object().position();
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : object.position();
}

// How far round the middle of an object its narrowest side reaches: half the smallest extent of the box
// round what is drawn of it.
float narrowRadius(const engine::SceneObject& object) {
  Vec3 low(std::numeric_limits<float>::infinity());
  Vec3 high(-std::numeric_limits<float>::infinity());
  for (const engine::Renderer* r : object.getComponentsInChildren<engine::Renderer>()) {
    if (!r->enabled()) continue;
    const engine::Mat4 model = r->object().localToWorld() * glm::scale(engine::Mat4(1.0f), r->shape.size);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 unit{(corner & 1) != 0 ? 0.5f : -0.5f, (corner & 2) != 0 ? 0.5f : -0.5f,
                      (corner & 4) != 0 ? 0.5f : -0.5f};
      const Vec3 p(model * engine::Vec4(unit, 1.0f));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  if (!(low.x <= high.x)) return 0.0f;
  const Vec3 extent = high - low;
  return 0.5f * std::min({extent.x, extent.y, extent.z});
}

// Whether an object is out of the fight: gone, switched off, or dead by its own account (or by that of
// what it is part of).
bool down(const engine::Handle<engine::SceneObject>& handle) {
  const engine::SceneObject* o = handle.get();
  if (o == nullptr || o->destroyed() || !o->activeInHierarchy()) return true;
  if (const auto* s = o->getComponentInParent<game::StorySoldier>()) return s->isDead;
  if (const auto* s = o->getComponentInParent<game::ShootingAi>()) return s->isDead;
  if (const auto* s = o->getComponentInParent<game::ManageSkelder>()) return s->dead;
  if (const auto* s = o->getComponentInParent<game::ManageMotherSkelder>()) return s->life <= 0;
  if (const auto* s = o->getComponentInParent<game::ShootingAiPyrmoth>()) return s->isDead;
  if (const auto* v = o->getComponentInParent<game::zeltra::Vehicle>()) return v->Destroyed();
  if (const auto* h = o->getComponentInParent<game::Health>()) return h->isDead();
  return false;
}

std::string nameAfter(const ScriptLine& line, std::size_t skip, std::size_t keep) {
  std::string name;
  for (std::size_t i = skip; i + keep < line.args.size(); ++i)
    name += (name.empty() ? "" : " ") + line.args[i];
  return name;
}

// Plays one command's frames with a player's hands: a finger dragged across the look field (on foot) or
// the pointer pushing the reticle (in a ship), keys, and the fire button. Each call queues the input of
// the next frame; the command runs the frame.
class Hands {
 public:
  explicit Hands(ScriptRunner& runner) : runner_(runner), engine_(runner.engine()) {
    runner.ensureStarted();
    input_ = engine::scriptedInput(engine_);
    scene_ = engine_.activeScene();
    if (input_ == nullptr || scene_ == nullptr) {
      problem_ = "no scripted input is installed";
      return;
    }
    if (const auto* service = engine_.system<engine::Input>()) pointer_ = service->pointerPosition();
    if (auto* c = scene_->findComponent<game::zeltra::PlayerSpaceVehicleFlightControls>()) {
      ship_ = engine::Handle<game::zeltra::PlayerSpaceVehicleFlightControls>(c);
    } else if (scene_->findComponent<game::ManageControler>() == nullptr) {
      problem_ = "there is no player here to play with";
    }
  }

  const std::string& problem() const { return problem_; }
  bool inShip() const { return ship_.get() != nullptr; }
  // The scene changed or the run was stopped: the command ends where it is.
  bool over() const { return over_; }

  // Runs one frame with what was queued for it; false once over.
  bool frame() {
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
  float seconds() const { return static_cast<float>(frames_) * runner_.frameTime(); }
  long frames() const { return frames_; }
  // How long a drag takes to show in the view.
  float lagSeconds() const { return static_cast<float>(lag_) * runner_.frameTime(); }

  const engine::Camera* camera() const {
    return engine_.activeScene() != nullptr ? engine::findMainCamera(*engine_.activeScene()) : nullptr;
  }

  // How far the camera must turn to look at a point.
  std::optional<Bearing> error(Vec3 point) const {
    const engine::Camera* c = camera();
    if (c == nullptr) return std::nullopt;
    const Bearing want = bearingOf(point - c->object().position());
    const Bearing have = bearingOf(c->object().forward());
    return Bearing{wrapped(want.yaw - have.yaw), want.elevation - have.elevation};
  }

  // Queues a turn toward the point; true (nothing queued) when it is within `tolerance` degrees, its
  // elevation left out when `level`. On foot the first call measures how the view answers a drag, in
  // frames of its own. A view answers a drag some frames late: what is still on its way counts as done.
  bool turnToward(Vec3 point, float tolerance, bool level) {
    const auto e = error(point);
    if (!e) {
      problem_ = "no camera is enabled";
      return false;
    }
    if (inShip()) return steerToward(point, *e, std::max(tolerance, kSteerDegrees), level);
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

  void hold(engine::Key key, bool down) {
    bool& held = held_[key];
    if (held == down) return;
    held = down;
    input_->setKey(key, down);
  }

  // Holds the fire button (in a ship, Space) or lets it go.
  void fire(bool on) {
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

  // Lifts every finger and key (in a ship the pointer goes back to the middle); the frame after sees
  // them up.
  void letGo() {
    if (input_ == nullptr) return;
    fire(false);
    if (lookDown_) input_->endTouch(kLookFinger, lookAt_);
    lookDown_ = false;
    for (auto& [key, held] : held_) {
      if (held) input_->setKey(key, false);
      held = false;
    }
    if (inShip()) input_->movePointer(engine::screenSize(engine_) * 0.5f);
    if (!runner_.stopped()) runner_.runFrames(1);
  }

  // Waits, the keys up, until the player has come to rest (he slides a step or two after a walk), so
  // that what comes next starts from where he stands.
  void settle() {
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

  std::string place() const {
    const engine::Camera* c = camera();
    if (c == nullptr) return "(no camera)";
    const Vec3 p = c->object().position();
    return fmt::format("({},{},{})", ScriptRunner::formatNumber(p.x), ScriptRunner::formatNumber(p.y),
                       ScriptRunner::formatNumber(p.z));
  }

 private:
  Bearing bearingNow() const {
    const engine::Camera* c = camera();
    return c != nullptr ? bearingOf(c->object().forward()) : Bearing{};
  }

  std::optional<Vec2> fireButton() const {
    const auto* button = scene_->findComponent<game::FixedShoot>();
    const auto* rect = button != nullptr ? button->object().getComponent<engine::UiRect>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    return rect->screenRect().center();
  }

  // A drag of the look finger by `step` pixels in the next frame; near the screen's edge it lifts (the
  // fire button's finger with it), waits and grips again where there is room.
  void drag(Vec2 step) {
    const Vec2 screen = engine::screenSize(engine_);
    const Vec2 to = lookAt_ + step;
    const Vec2 margin = screen * kEdgeMargin;
    if (lookDown_ &&
        (glm::any(glm::lessThan(to, margin)) || glm::any(glm::greaterThan(to, screen - margin)))) {
      fire(false);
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

  // The look finger goes down where a press does least: on the look field, where a ray into the world
  // meets nothing, or else the farthest thing (the keys and people a tap would press stand near).
  void grip() {
    const engine::UiService* ui = engine_.system<engine::UiService>();
    const engine::PhysicsWorld* physics = engine_.system<engine::PhysicsWorld>();
    const engine::Camera* c = camera();
    const Vec2 screen = engine::screenSize(engine_);
    std::optional<Vec2> best;
    float bestDistance = -1.0f;
    for (float row : kGripRows) {
      for (float column : kGripColumns) {
        const Vec2 p{screen.x * column, screen.y * row};
        const engine::SceneObject* element = ui != nullptr ? ui->elementAt(*scene_, p) : nullptr;
        const auto* rect = element != nullptr ? element->getComponent<engine::UiRect>() : nullptr;
        if (rect == nullptr) continue;
        const Vec2 size = rect->screenRect().size();
        if (size.x * size.y < kLookFieldShare * screen.x * screen.y) continue;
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

  // Grips, drags a probe's length and waits for the view to answer: how many frames it takes is the
  // lag counted from then on, and how far it turned the degrees a pixel.
  void measure(const Bearing& e) {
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

  // In a ship the pointer's motion pushes the reticle and the reticle's offset from the middle steers:
  // the pointer pushes it toward where the point stands on the screen, or to the side it lies when it
  // is behind, and back to the middle once the nose is on it.
  bool steerToward(Vec3 point, const Bearing& e, float tolerance, bool level) {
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
    pointer_ += (offset - reticle) * screen / std::max(controls->reticleMovementSpeed, 1.0f);
    input_->movePointer(pointer_);
    return aligned;
  }

  ScriptRunner& runner_;
  engine::Engine& engine_;
  engine::ScriptedInput* input_ = nullptr;
  engine::Scene* scene_ = nullptr;
  engine::Handle<game::zeltra::PlayerSpaceVehicleFlightControls> ship_;
  std::string problem_;
  long frames_ = 0;
  bool over_ = false;
  bool measured_ = false;
  Vec2 gain_{1.0f};
  bool pitches_ = true;
  int lag_ = 0;
  std::deque<Vec2> inFlight_;  // the drags the view has not turned by yet
  Vec2 nextStep_{0.0f};
  bool lookDown_ = false;
  Vec2 lookAt_{0.0f};
  Vec2 pointer_{0.0f};
  bool fireDown_ = false;
  Vec2 fireAt_{0.0f};
  std::map<engine::Key, bool> held_;
};

void collectNamed(engine::SceneObject& object, const std::string& name,
                  std::vector<engine::Handle<engine::SceneObject>>& found) {
  if (!object.activeInHierarchy()) return;
  if (object.name() == name) found.push_back(object.handle());
  for (const auto& child : object.children()) collectNamed(*child, name, found);
}

engine::Handle<engine::SceneObject> findTarget(ScriptRunner& runner, const std::string& name, bool standing) {
  engine::Scene* scene = runner.engine().activeScene();
  if (scene == nullptr) return {};
  if (!standing) return scene->find(name);
  const engine::Camera* camera = engine::findMainCamera(*scene);
  engine::Handle<engine::SceneObject> nearest;
  float nearestDistance = std::numeric_limits<float>::infinity();
  std::vector<engine::Handle<engine::SceneObject>> named;
  for (const auto& root : scene->roots()) collectNamed(*root, name, named);
  for (const auto& handle : named) {
    if (down(handle)) continue;
    const float distance =
        camera != nullptr ? glm::length(handle->position() - camera->object().position()) : 0.0f;
    if (distance < nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  return nearest;
}

float levelDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

std::string turn(ScriptRunner& runner, const ScriptLine& line) {
  const std::string name = nameAfter(line, 0, 0);
  Hands hands(runner);
  if (!hands.problem().empty()) return fmt::format("turn {}: {}", engine::quoted(name), hands.problem());
  const auto target = findTarget(runner, name, false);
  if (!target) return fmt::format("turn {}: no active object of that name", engine::quoted(name));
  bool aligned = false;
  while (!aligned && !hands.over() && target && hands.seconds() < kTurnSeconds) {
    aligned = hands.turnToward(aimPoint(*target), kTurnDegrees, false);
    if (!hands.problem().empty()) break;
    if (!aligned) hands.frame();
  }
  const auto left = target ? hands.error(aimPoint(*target)) : std::nullopt;
  hands.letGo();
  if (aligned || runner.stopped()) return {};
  if (!hands.problem().empty()) return fmt::format("turn {}: {}", engine::quoted(name), hands.problem());
  if (!target) return fmt::format("turn {}: it went away", engine::quoted(name));
  return fmt::format("turn {}: still {} degrees off after {} s", engine::quoted(name),
                     ScriptRunner::formatNumber(left ? std::hypot(left->yaw, left->elevation) : 0.0f),
                     ScriptRunner::formatNumber(hands.seconds()));
}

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
  while (!hands.over() && target && hands.problem().empty() && hands.seconds() < limit) {
    const engine::Camera* camera = hands.camera();
    if (camera == nullptr) break;
    const Vec3 at = camera->object().position();
    const float speed = last ? levelDistance(at, *last) / runner.frameTime() : 0.0f;
    last = at;
    // On foot the reach is measured level; a ship comes at things from any side.
    distance = hands.inShip() ? glm::length(at - target->position()) : levelDistance(at, target->position());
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
  return fmt::format("walk {}: still {} m away after {} s, the camera at {}", engine::quoted(name),
                     ScriptRunner::formatNumber(distance), ScriptRunner::formatNumber(hands.seconds()), at);
}

std::string fire(ScriptRunner& runner, const ScriptLine& line) {
  const std::string name = nameAfter(line, 0, 1);
  const float limit = *parseReal(line.args.back());
  Hands hands(runner);
  if (!hands.problem().empty()) return fmt::format("fire {}: {}", engine::quoted(name), hands.problem());
  // With none standing yet (the next wave still on its way) the player waits for one, within the time.
  auto target = findTarget(runner, name, true);
  while (!target && !hands.over() && hands.seconds() < limit) {
    hands.frame();
    target = findTarget(runner, name, true);
  }
  if (!target) {
    hands.letGo();
    runner.out() << "fire " << name << " none stood within " << ScriptRunner::formatNumber(limit) << " s\n";
    return {};
  }
  const auto* gun = runner.engine().activeScene()->findComponent<game::AutomaticGunScriptKavo>();
  const engine::Handle<game::AutomaticGunScriptKavo> rifle(const_cast<game::AutomaticGunScriptKavo*>(gun));
  bool reloading = false;
  bool clear = true;
  float blockedSince = 0.0f;
  float sidestepUntil = -1.0f;
  engine::Key sidestepKey = engine::Key::A;
  std::optional<Vec3> lastAim;
  while (!hands.over() && !down(target) && hands.seconds() < limit && hands.problem().empty()) {
    // The sights want a share of how wide the target looks from here; the rifle's rounds fly parallel
    // to the view from its muzzle, so the view aims that far beside the target.
    const engine::Camera* camera = hands.camera();
    Vec3 aim = aimPoint(*target);
    const float away = camera != nullptr ? glm::length(aim - camera->object().position()) : 1.0f;
    const float sights = std::clamp(kSightsShare * degrees(std::atan2(narrowRadius(*target), away)),
                                    kFinestSightsDegrees, kSightsDegrees);
    if (const engine::SceneObject* muzzle = rifle ? rifle->bulletSpawnPoint.get() : nullptr;
        muzzle && camera) {
      const Vec3 forward = camera->object().forward();
      Vec3 beside = muzzle->position() - camera->object().position();
      beside -= forward * glm::dot(beside, forward);
      aim -= beside;
    }
    // A target on the move is led by where it will be once the view has turned and the round has flown.
    if (camera != nullptr && lastAim) {
      const Vec3 velocity = (aimPoint(*target) - *lastAim) / runner.frameTime();
      const float speed = rifle ? std::max(rifle->bulletForce, 1.0f) : std::numeric_limits<float>::infinity();
      aim += velocity * (hands.lagSeconds() + away / speed);
    }
    lastAim = aimPoint(*target);
    const bool onIt = hands.turnToward(aim, sights, false);
    const auto e = hands.error(aim);
    const bool near = e && std::hypot(e->yaw, e->elevation) < kNearSights * sights;
    // Nobody fires into what stands in front (a friend, a rock): every few frames he looks.
    // A ship's guns fire from the ship, not from the camera behind it: there the check would only see
    // the ship's own hull.
    if (!hands.inShip() && hands.frames() % kSightCheckFrames == 0) {
      const engine::Camera* eye = hands.camera();
      clear = eye != nullptr && engine::sightOf(*eye, *target).verdict == engine::SightVerdict::Seen;
    }
    hands.fire((onIt || near) && clear);
    // With the line of fire blocked for a while he steps aside, one way and then the other.
    if (!hands.inShip()) {
      if (clear) blockedSince = hands.seconds();
      if (hands.seconds() - blockedSince > kStuckSeconds && sidestepUntil < hands.seconds()) {
        sidestepKey = sidestepKey == engine::Key::D ? engine::Key::A : engine::Key::D;
        sidestepUntil = hands.seconds() + kSidestepSeconds;
        blockedSince = sidestepUntil;
      }
      const bool sidestepping = hands.seconds() < sidestepUntil;
      hands.hold(engine::Key::A, sidestepping && sidestepKey == engine::Key::A);
      hands.hold(engine::Key::D, sidestepping && sidestepKey == engine::Key::D);
    }
    // An empty magazine: R, as the ammunition count on the screen says.
    const bool empty = rifle && rifle->outOfAmmo;
    hands.hold(engine::Key::R, empty && !reloading);
    reloading = empty && !reloading;
    if (hands.problem().empty()) hands.frame();
  }
  // A scene that changed under the fight (the player's death, a journey on) downed nobody.
  const bool moved = hands.over() && !runner.stopped();
  const bool isDown = !moved && down(target);
  hands.letGo();
  if (!hands.problem().empty()) return fmt::format("fire {}: {}", engine::quoted(name), hands.problem());
  runner.out() << "fire " << name
               << (moved    ? " left behind by a new scene"
                   : isDown ? " down"
                            : " standing")
               << " after " << ScriptRunner::formatNumber(hands.seconds()) << " s\n";
  return {};
}

std::string printView(ScriptRunner& runner, const std::string& name) {
  engine::Scene* scene = runner.engine().activeScene();
  engine::SceneObject* object = scene != nullptr ? scene->findAny(name) : nullptr;
  if (object == nullptr) {
    runner.out() << "view " << name << " missing\n";
    return {};
  }
  const engine::Camera* camera = engine::findMainCamera(*scene);
  if (camera == nullptr) {
    runner.out() << "view " << name << " no camera\n";
    return {};
  }
  const engine::Sight sight = engine::sightOf(*camera, *object);
  runner.out() << "view " << name << ' ' << engine::verdictName(sight.verdict);
  if (sight.verdict == engine::SightVerdict::Hidden) runner.out() << " by " << sight.hiddenBy;
  if (sight.verdict != engine::SightVerdict::NotDrawn) {
    runner.out() << ' ' << sight.pointsSeen << '/' << sight.pointsTried << " at=("
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.x)) << ','
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.y)) << ") distance="
                 << ScriptRunner::formatNumber(std::round(sight.screenPoint.z * 100.0f) / 100.0f);
  }
  runner.out() << '\n';
  return {};
}

std::string needsNameAndNumbers(const ScriptLine& line, std::size_t numbers, std::size_t optional,
                                const char* shape) {
  const std::size_t least = numbers + 1;
  if (line.args.size() < least) return fmt::format("{} takes {}", line.command, shape);
  std::size_t given = 0;
  for (std::size_t i = line.args.size(); i-- > 1 && given < numbers + optional;) {
    if (!parseReal(line.args[i], 0.0f, kMaxCommandSeconds)) break;
    ++given;
  }
  if (given < numbers) {
    return fmt::format("{}: not a number from 0 to {}: {}", line.command, kMaxCommandSeconds,
                       engine::quoted(line.args.back()));
  }
  return {};
}

}  // namespace

void installPlayerCommands(ScriptRunner& runner) {
  runner.addCommand(
      "turn",
      [](const ScriptLine& l) { return l.args.empty() ? std::string("turn takes NAME") : std::string(); },
      turn);
  runner.addCommand(
      "walk", [](const ScriptLine& l) { return needsNameAndNumbers(l, 1, 1, "NAME METRES [SECONDS]"); },
      walk);
  runner.addCommand(
      "fire", [](const ScriptLine& l) { return needsNameAndNumbers(l, 1, 0, "NAME SECONDS"); }, fire);
  runner.addPrintForm("view", printView);
}

}  // namespace app
