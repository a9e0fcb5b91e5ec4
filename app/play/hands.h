#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "app/play/bearing.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {
class Camera;
class Engine;
class Scene;
class ScriptedInput;
}  // namespace engine
namespace game::zeltra {
class PlayerSpaceVehicleFlightControls;
}

namespace app {
class ScriptRunner;
}

namespace app::play {

// Plays one command's frames with a player's hands: a finger dragged across the look field (on foot) or
// the pointer pushing the reticle (in a ship), keys, and the fire button. Each call queues the input of
// the next frame; the command runs the frame. What a new command needs of the player's hands belongs
// here, so that every command plays by the same inputs.
class Hands {
 public:
  explicit Hands(ScriptRunner& runner);

  const std::string& problem() const { return problem_; }
  bool inShip() const;
  // The scene changed or the run was stopped: the command ends where it is.
  bool over() const { return over_; }

  // Runs one frame with what was queued for it; false once over.
  bool frame();
  float seconds() const;
  long frames() const { return frames_; }
  // How long a drag takes to show in the view.
  float lagSeconds() const;

  const engine::Camera* camera() const;
  // How far the camera must turn to look at a point.
  std::optional<Bearing> error(engine::Vec3 point) const;

  // Queues a turn toward the point; true (nothing queued) when it is within `tolerance` degrees, its
  // elevation left out when `level`. On foot the first call measures how the view answers a drag, in
  // frames of its own. A view answers a drag some frames late: what is still on its way counts as done.
  bool turnToward(engine::Vec3 point, float tolerance, bool level);

  // In a ship: drags so that the reticle goes onto the point where the screen shows it, or as far as it
  // goes the way the point lies when that is off the screen or behind. The reticle's offset
  // from the middle steers, so a reticle held on a point brings the nose round onto it.
  void cursorOn(engine::Vec3 point);

  void hold(engine::Key key, bool down);
  // Holds the fire button (in a ship, Space) or lets it go.
  void fire(bool on);
  // Lifts every finger and key (in a ship the finger drags the reticle back to the middle first, so that
  // the ship flies straight on); the frame after sees them up.
  void letGo();
  // Waits, the keys up, until the player has come to rest (he slides a step or two after a walk), so
  // that what comes next starts from where he stands.
  void settle();
  // Where the main camera stands, as a command's message gives it.
  std::string place() const;

 private:
  // The finger that turns the view and the one on the fire button: the first down is the primary
  // pointer, so the fire button's finger never presses into the world.
  static constexpr int kLookFinger = 0;
  static constexpr int kFireFinger = 1;

  Bearing bearingNow() const;
  std::optional<engine::Vec2> fireButton() const;
  // A drag of the look finger by `step` pixels in the next frame; near the screen's edge it lifts (the
  // fire button's finger with it), waits and grips again where there is room.
  void drag(engine::Vec2 step);
  // The look finger goes down where a press does least: on empty screen, where the press is the world's
  // (on foot the look field lies there), where a ray into the world meets nothing, or else on the
  // farthest thing (the keys, glyphs and people a tap would press stand near).
  void grip();
  // Grips, drags a probe's length and waits for the view to answer: how many frames it takes is the
  // lag counted from then on, and how far it turned the degrees a pixel.
  void measure(const Bearing& e);
  // In a ship a drag across empty screen pushes the reticle and the reticle's offset from the middle
  // steers: the finger pushes it toward where the point stands on the screen, or to the side it lies
  // when it is behind, and back to the middle once the nose is on it.
  bool steerToward(engine::Vec3 point, const Bearing& e, float tolerance, bool level);
  // In a ship: the reticle within a hair of the middle, where it steers no more.
  bool reticleCentred() const;
  // Drags by what takes the reticle to `offset` from the middle, in screen heights.
  void pushReticle(engine::Vec2 offset);

  ScriptRunner& runner_;
  engine::Engine& engine_;
  engine::ScriptedInput* input_ = nullptr;
  engine::Scene* scene_ = nullptr;
  engine::Handle<game::zeltra::PlayerSpaceVehicleFlightControls> ship_;
  std::string problem_;
  long frames_ = 0;
  bool over_ = false;
  bool measured_ = false;
  engine::Vec2 gain_{1.0f};
  bool pitches_ = true;
  int lag_ = 0;
  std::deque<engine::Vec2> inFlight_;  // the drags the view has not turned by yet
  engine::Vec2 nextStep_{0.0f};
  bool lookDown_ = false;
  engine::Vec2 lookAt_{0.0f};
  bool fireDown_ = false;
  engine::Vec2 fireAt_{0.0f};
  std::map<engine::Key, bool> held_;
};

}  // namespace app::play
