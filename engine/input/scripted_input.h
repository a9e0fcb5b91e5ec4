#pragma once

#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// An input source driven by calls: tests, the scenario runner and (turning each SDL event into one of
// these calls) the desktop window. Every call takes effect at the start of the next frame; a release
// queued with `nextFrame` waits one frame more.
class ScriptedInput : public InputSource {
 public:
  void movePointer(Vec2 position) { push(PointerMoved{position}); }
  void pressPointer(int button = 0) { push(PointerButtonChanged{button, true}); }
  void releasePointer(int button = 0) { push(PointerButtonChanged{button, false}); }
  // The primary button goes down at `position` in the next frame and comes up in the frame after.
  void tap(Vec2 position);

  void beginTouch(int id, Vec2 position) { push(TouchChanged{id, TouchPhase::Began, position}); }
  void moveTouch(int id, Vec2 position) { push(TouchChanged{id, TouchPhase::Moved, position}); }
  void endTouch(int id, Vec2 position) { push(TouchChanged{id, TouchPhase::Ended, position}); }
  void cancelTouch(int id, Vec2 position) { push(TouchChanged{id, TouchPhase::Cancelled, position}); }

  void setKey(Key key, bool down) { push(KeyChanged{key, down}); }
  void setButton(std::string name, bool down) { push(ButtonChanged{std::move(name), down}); }
  void setAxis(std::string name, float value) { push(AxisChanged{std::move(name), value}); }
  void resizeScreen(Vec2 size) { push(ScreenResized{size}); }

  template <class Event>
  void push(Event event) {
    queued_.emplace_back(std::in_place_type<Event>, std::move(event));
  }
  template <class Event>
  void pushNextFrame(Event event) {
    deferred_.emplace_back(std::in_place_type<Event>, std::move(event));
  }

  void drain(std::vector<InputEvent>& into) override;

 private:
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> deferred_;
};

}  // namespace engine
