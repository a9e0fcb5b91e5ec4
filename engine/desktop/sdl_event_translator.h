#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// The layer's key for an SDL scancode (Key::None for keys the game has no code for). Scancodes name
// places on the keyboard, so WASD stays under the left hand on any layout.
Key keyFromScancode(SDL_Scancode scancode);

// Turns SDL events into the layer's input events: positions in pixels from the bottom-left corner, the
// mouse as pointer buttons 0-2, fingers as touches with their ids, keys by code, window size changes.
// Mouse events SDL makes up from fingers are dropped: the touch already moves the primary pointer.
class SdlEventTranslator {
 public:
  explicit SdlEventTranslator(Vec2 screenSize) : screen_(screenSize) {}

  // Appends what the event means to the game (often nothing).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

  // With the pointer locked SDL reports only motion, so the pointer moves by it from where it was and
  // the pointer axes keep reading the mouse.
  void setRelativeMotion(bool relative) { relative_ = relative; }
  Vec2 screenSize() const { return screen_; }

 private:
  Vec2 flipped(int x, int y) const;
  void movePointer(Vec2 position, std::vector<InputEvent>& out);

  Vec2 screen_;
  Vec2 pointer_{0.0f};
  bool relative_ = false;
};

}  // namespace engine
