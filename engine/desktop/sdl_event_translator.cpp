/*
 * Maps one SDL event at a time to zero or more input events appended to the caller's list. Window
 * coordinates run down from the top, so positions are turned over using the current window height,
 * which resize events keep up to date. The last pointer position is kept between calls, because in
 * relative mode a motion event carries just a step and has to be added to it.
 */
#include "engine/desktop/sdl_event_translator.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Keys outside the letter and digit runs, searched in order. The size is written out, so adding a
// row means raising it too.
constexpr std::array<std::pair<SDL_Scancode, Key>, 19> kNamedKeys = {{
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
}};

// SDL numbers the mouse buttons from 1, left, middle, right; the layer has primary, secondary, middle.
int pointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // Negative tells translate to drop the event, so a side button sends nothing.
      return -1;
  }
}

}  // namespace

Key keyFromScancode(SDL_Scancode scancode) {
  // Works by offset, so Key's letters must be consecutive as SDL's are: D is three past A in both.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  }
  // SDL runs 1..9 then 0; the layer runs 0..9.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode == SDL_SCANCODE_0) return Key::Digit0;
  for (const auto& [code, key] : kNamedKeys) {
    if (code == scancode) return key;
  }
  return Key::None;
}

Vec2 SdlEventTranslator::flipped(int x, int y) const {
  // Row 0 of the window is its top: the top row of pixels is screen height - 1 with y up.
  return {static_cast<float>(x), screen_.y - 1.0f - static_cast<float>(y)};
}

// Remembers the position as well as sending it; the next relative step starts from here.
void SdlEventTranslator::movePointer(Vec2 position, std::vector<InputEvent>& out) {
  pointer_ = position;
  out.emplace_back(PointerMoved{position});
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      // A relative step has y down, so it is negated: from (100, 100), a step of (5, 8) leads to
      // (105, 92). Nothing clamps the result to the window.
      if (relative_) {
        movePointer(
            pointer_ + Vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)),
            out);
      } else {
        movePointer(flipped(event.motion.x, event.motion.y), out);
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = pointerButton(event.button.button);
      if (button < 0) return;
      // A click can come without any motion before it (a window just focused): place the pointer first.
      if (!relative_) movePointer(flipped(event.button.x, event.button.y), out);
      out.emplace_back(PointerButtonChanged{button, event.type == SDL_MOUSEBUTTONDOWN});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // Finger positions come as fractions of the window from its top-left corner.
      const Vec2 position{event.tfinger.x * screen_.x, (1.0f - event.tfinger.y) * screen_.y};
      // On a window 600 high, a finger a quarter of the way down lands at y 450.
      out.emplace_back(TouchChanged{static_cast<int>(event.tfinger.fingerId), phase, position});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key gives one press until it is let go.
      if (event.key.repeat != 0) return;
      const Key key = keyFromScancode(event.key.keysym.scancode);
      if (key == Key::None) return;
      out.emplace_back(KeyChanged{key, event.type == SDL_KEYDOWN});
      return;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Stored before the event goes out, since later flips and finger positions are measured
        // against it.
        screen_ = {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)};
        out.emplace_back(ScreenResized{screen_});
      }
      return;
    default:
      return;
  }
}

}  // namespace engine
