#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/input/axis.h"
#include "engine/input/button_state.h"
#include "engine/input/input_event.h"

namespace engine {

class ScriptedInput;

inline constexpr Vec2 kDefaultScreenSize{1280.0f, 720.0f};
inline constexpr int kMousePointerId = -1;
inline constexpr int kPointerButtonCount = 3;

struct Touch {
  int id = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // motion during this frame
  Vec2 startPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Whether every Input defines the named axis from the start: scripts check their axis names before any
// Input exists.
bool isDefaultAxis(std::string_view name);

// One step of a pointer during this frame, in the order it happened: what the UI replays to deliver
// its pointer events. The mouse is pointer kMousePointerId; touches use their ids. `locked` marks a
// step of a mouse locked to the view, which is over no point of the screen.
enum class PointerStep { Down, Move, Up, Cancel };
struct PointerChange {
  int pointerId = kMousePointerId;
  PointerStep step = PointerStep::Move;
  Vec2 position{0.0f};
  bool locked = false;
};

// The input state components read during a frame. Sources queue device events; onInput applies them at
// the start of the frame, so every component sees the same state for the whole frame. "Down" and "up"
// are true only in the frame of the change.
//
// A touch is the primary pointer: the first finger down moves the pointer and holds its primary button
// until it lifts. Positions are pixels from the bottom-left corner, y up.
//
// Every press (the mouse's primary button, a finger) has an owner, decided as it goes down and kept
// until it comes up: the world's, unless the press judge (the UI's) says it begins on the UI. What acts
// in the world on a press (a ray into the scene, a look, the steering) reads the world's answers:
// worldPointerDown and its kin, the pointer's buttons as keys, and the pointer axes, which read no
// motion while the UI holds the press.
class Input : public EngineSystem {
 public:
  explicit Input(Log& log);
  ~Input() override;

  void addSource(std::unique_ptr<InputSource> source);
  template <class T>
  T* source() const {
    for (const auto& s : sources_) {
      if (auto* found = dynamic_cast<T*>(s.get())) return found;
    }
    return nullptr;
  }

  void onInput(Engine& engine) override;
  // Applies a frame's events; onInput calls it with what the sources queued.
  void beginFrame(const std::vector<InputEvent>& events, float frameTime);

  Vec2 pointerPosition() const { return pointer_; }
  // Where the pointer points into the scene, in pixels: a finger where it touches and a free mouse where
  // it is, but a locked mouse through the middle of the screen, where the crosshair is (its position then
  // only adds up motion). The lock counted is the one the window kept while this frame's events came
  // in, so a click that frees or locks the pointer is judged as it happened.
  Vec2 pointedPosition() const;
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerDown(int button = 0) const { return pointerButton(button).down; }
  bool pointerHeld(int button = 0) const { return pointerButton(button).held; }
  bool pointerUp(int button = 0) const { return pointerButton(button).up; }
  const std::vector<PointerChange>& pointerChanges() const { return changes_; }

  // The primary pointer's button as the world sees it: a press the UI owns is not there at all. The other
  // mouse buttons are always the world's.
  bool worldPointerDown(int button = 0) const { return pointerDown(button) && worldHolds(button); }
  bool worldPointerHeld(int button = 0) const { return pointerHeld(button) && worldHolds(button); }
  bool worldPointerUp(int button = 0) const { return pointerUp(button) && worldHolds(button); }
  // Whether the pointer's press (held, or come up in this frame) is the world's; true with none.
  bool pressIsWorlds(int pointerId) const;
  // Says, as a press goes down at a point of the screen, whether it begins on the UI; the UI service
  // sets it. Without one every press is the world's.
  using PressJudge = std::function<bool(Vec2 screenPoint)>;
  void setPressJudge(PressJudge judge) { judge_ = std::move(judge); }

  // In the order the fingers went down; a lifted finger stays one frame with phase Ended or Cancelled.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  // Named axes and buttons. An unknown name is a content mistake: logged once, read as 0 / false.
  void defineAxis(std::string name, AxisSettings settings);
  bool hasAxis(std::string_view name) const;
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  void defineButton(std::string name, std::vector<Key> keys);
  bool hasButton(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool buttonHeld(std::string_view name) const;
  bool buttonUp(std::string_view name) const;

  bool keyDown(Key key) const { return keyState(key).down; }
  bool keyHeld(Key key) const { return keyState(key).held; }
  bool keyUp(Key key) const { return keyState(key).up; }
  bool anyKeyDown() const;

  // Wishes of the game that the window carries out; headless they are only state.
  bool pointerLocked() const { return pointerLocked_; }
  void setPointerLocked(bool locked) { pointerLocked_ = locked; }
  bool pointerVisible() const { return pointerVisible_; }
  void setPointerVisible(bool visible) { pointerVisible_ = visible; }

  Vec2 screenSize() const { return screen_; }

 private:
  struct Axis {
    AxisSettings settings;
    float driven = 0.0f;
    float raw = 0.0f;
    float value = 0.0f;
  };
  struct Button {
    std::vector<Key> keys;
    bool driven = false;
    ButtonState state;
  };

  // A press from its down to the frame after its up.
  struct Press {
    int number = 0;
    int pointerId = kMousePointerId;
    bool ui = false;
    bool released = false;
  };

  void apply(const InputEvent& event);
  void pressPrimary(bool down);  // the mouse's primary button
  int beginPress(int pointerId, Vec2 at, bool locked);
  void endPress(int pointerId);
  const Press* findPress(int number) const;
  bool worldHolds(int button) const;
  void applyTouch(const TouchChanged& change);
  void setPointerButton(int button, bool down);
  void movePointerTo(Vec2 position);
  void setKey(Key key, bool down);
  void refreshButtons();
  void updateAxes(float frameTime);
  const ButtonState& pointerButton(int button) const;
  const ButtonState& keyState(Key key) const;
  const Axis* findAxis(std::string_view name) const;
  const Button* findButton(std::string_view name) const;

  Log& log_;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<InputEvent> pending_;
  Vec2 screen_ = kDefaultScreenSize;
  Vec2 pointer_{0.0f};
  Vec2 pointerAtFrameStart_{0.0f};
  Vec2 pointerDelta_{0.0f};
  std::array<ButtonState, kPointerButtonCount> pointerButtons_{};
  std::array<ButtonState, kKeyCount> keys_{};
  std::vector<Touch> touches_;
  std::optional<int> primaryTouch_;
  std::vector<PointerChange> changes_;
  std::vector<Press> presses_;
  PressJudge judge_;
  int lastPress_ = 0;
  int primaryPress_ = 0;    // the press holding the primary button, kept through its up's frame
  Vec2 primaryDrag_{0.0f};  // the primary pointer's motion this frame while its press held it
  std::map<std::string, Axis, std::less<>> axes_;
  std::map<std::string, Button, std::less<>> buttons_;
  bool pointerLocked_ = false;
  bool lockedForEvents_ = false;   // the lock as of the last frame's end, which the window carried out
  bool pointerFromTouch_ = false;  // a finger moved the pointer last, not the mouse
  bool pointerVisible_ = true;
};

// The screen size from the Input service, or the headless default when there is none.
Vec2 screenSize(const Engine& engine);

// Adds the Input service with a ScriptedInput source (once; a second call returns the first service).
Input& installInput(Engine& engine);
// The scripted source of the engine's Input service, or null.
ScriptedInput* scriptedInput(const Engine& engine);

}  // namespace engine
