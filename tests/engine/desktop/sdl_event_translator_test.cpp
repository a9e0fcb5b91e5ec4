/*
 * Feeds hand-made SDL events to a translator and checks the engine input events it appends to a
 * list. Small builders make the SDL side, and describe() writes each result as a short line, so
 * that expectations are plain strings. Many cases turn on the vertical flip, as SDL counts y from
 * the top and the engine from the bottom. The translator carries screen size, pointer position and
 * relative mode from one call to the next, which the last two tests rely on by feeding one
 * translator in sequence.
 */
#include "engine/desktop/sdl_event_translator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// With a height of 100, a mouse y becomes 99 - y, since it names a pixel row, while a finger's
// fraction becomes 100 * (1 - y) and can reach 100 itself.
constexpr Vec2 kScreen{200.0f, 100.0f};

SDL_Event motion(int x, int y, int dx = 0, int dy = 0, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// Here `which` is the button, unlike in motion(), where it is the device. The device goes in
// `mouse`, and SDL_TOUCH_MOUSEID there marks a click that SDL made up from a touch.
SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = mouse;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

// Events written out in one line each, so that a table can say what a translation should give.
std::string describe(const InputEvent& event) {
  // The cast drops fractions, so the tables compare whole pixels only.
  auto xy = [](Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  };
  if (auto* e = std::get_if<PointerMoved>(&event)) return "move " + xy(e->position);
  if (auto* e = std::get_if<PointerButtonChanged>(&event)) {
    return "button " + std::to_string(e->button) + (e->down ? " down" : " up");
  }
  if (auto* e = std::get_if<TouchChanged>(&event)) {
    // The phase appears as its number: in the table 0 goes with a finger down, 1 with a move and 3
    // with a lift.
    return "touch " + std::to_string(e->id) + " " + std::to_string(static_cast<int>(e->phase)) + " " +
           xy(e->position);
  }
  if (auto* e = std::get_if<KeyChanged>(&event))
    return std::string("key ") + std::string(keyName(e->key)) + (e->down ? " down" : " up");
  if (auto* e = std::get_if<ScreenResized>(&event)) return "screen " + xy(e->size);
  // No row expects this text, so an event of another kind fails the comparison instead of passing
  // unnoticed.
  return "other";
}

// The expected lines stand in the order the events must come out; an empty list means the SDL
// event must produce nothing.
struct Row {
  const char* what;
  SDL_Event event;
  std::vector<std::string> expected;
};

TEST(SdlEventTranslatorTest, EventsBecomeTheLayersInputWithYUp) {
  const std::vector<Row> rows = {
      {"top-left pixel", motion(0, 0), {"move 0,99"}},
      {"bottom-right pixel", motion(199, 99), {"move 199,0"}},
      {"left click places the pointer first",
       button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30),
       {"move 20,69", "button 0 down"}},
      {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 20, 30), {"move 20,69", "button 1 up"}},
      {"middle press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0), {"move 0,99", "button 2 down"}},
      {"extra mouse buttons mean nothing", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), {}},
      {"mouse made up from a finger", motion(5, 5, 0, 0, SDL_TOUCH_MOUSEID), {}},
      {"click made up from a finger",
       button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
       {}},
      {"finger down, top quarter", finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {"touch 7 0 100,75"}},
      {"finger moves", finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f), {"touch 7 1 0,0"}},
      {"finger lifts", finger(SDL_FINGERUP, 7, 1.0f, 0.0f), {"touch 7 3 200,100"}},
      {"W", key(SDL_KEYDOWN, SDL_SCANCODE_W), {"key W down"}},
      {"left arrow up", key(SDL_KEYUP, SDL_SCANCODE_LEFT), {"key LeftArrow up"}},
      {"space", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), {"key Space down"}},
      {"digit 1 after SDL's 0", key(SDL_KEYDOWN, SDL_SCANCODE_1), {"key 1 down"}},
      {"digit 0", key(SDL_KEYDOWN, SDL_SCANCODE_0), {"key 0 down"}},
      {"right bracket", key(SDL_KEYDOWN, SDL_SCANCODE_RIGHTBRACKET), {"key RightBracket down"}},
      {"left bracket up", key(SDL_KEYUP, SDL_SCANCODE_LEFTBRACKET), {"key LeftBracket up"}},
      {"key repeat is no new press", key(SDL_KEYDOWN, SDL_SCANCODE_A, 1), {}},
      {"a key the game has no code for", key(SDL_KEYDOWN, SDL_SCANCODE_F7), {}},
      {"window resized", resized(640, 480), {"screen 640,480"}},
  };
  for (const Row& row : rows) {
    // A new translator for each row keeps the rows independent; otherwise a resize or a pointer
    // position would carry over into the rows after it.
    SdlEventTranslator translator(kScreen);
    std::vector<InputEvent> out;
    translator.translate(row.event, out);
    std::vector<std::string> got;
    for (const InputEvent& e : out) got.push_back(describe(e));
    EXPECT_EQ(got, row.expected) << row.what;
  }
}

TEST(SdlEventTranslatorTest, PositionsFollowTheNewSizeAfterAResize) {
  SdlEventTranslator translator(kScreen);
  std::vector<InputEvent> out;
  translator.translate(resized(400, 300), out);
  translator.translate(motion(0, 0), out);
  ASSERT_EQ(out.size(), 2u);
  // The first entry is the resize itself. The top row is now 300 - 1 = 299; with the old height it
  // would be 99.
  EXPECT_EQ(describe(out[1]), "move 0,299");
}

TEST(SdlEventTranslatorTest, LockedPointerMovesByTheMotionWithYUp) {
  SdlEventTranslator translator(kScreen);
  std::vector<InputEvent> out;
  translator.translate(motion(50, 50), out);  // at (50, 49)
  translator.setRelativeMotion(true);
  translator.translate(motion(0, 0, 10, 4), out);
  ASSERT_EQ(out.size(), 2u);
  // The event's own position (0, 0) must be ignored while the pointer is locked. Only the motion
  // counts: 50 + 10 = 60, and 49 - 4 = 45, as moving down lowers y.
  EXPECT_EQ(describe(out[1]), "move 60,45");
}

}  // namespace
}  // namespace engine
