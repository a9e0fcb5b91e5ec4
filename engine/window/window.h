#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"

namespace engine {

class AudioBackend;
class ScreenCapture;

// The screen's size until a window says otherwise: a window's own by default, and the capture's first.
inline constexpr int kDefaultScreenWidth = 1280;
inline constexpr int kDefaultScreenHeight = 720;

struct WindowSettings {
  std::string title = "Wayring";
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  // A hidden window still draws: screenshots taken with no one watching.
  bool visible = true;
  bool vsync = true;
  // Draw with SDL's offscreen driver, the one that draws where there is no display.
  bool offscreen = false;
};

// What the program asks of its window, however it was made.
class Window : public EngineSystem {
 public:
  // The player closed the window (or the system asked the program to end).
  virtual bool quitRequested() const = 0;
  // Whether swapping waits for the display, so the frame loop need not pace itself.
  virtual bool vsync() const = 0;
  // Hands the capture this window's pixels and keeps its size in step with the window's.
  virtual void attachCapture(ScreenCapture& capture) = 0;
  // Whether each frame is drawn at its end, as a window someone looks at must be, or only when its
  // picture is asked for.
  virtual bool drawsEveryFrame() const = 0;
  virtual void setDrawsEveryFrame(bool every) = 0;
};

// The desktop's window and sound: SDL2 with OpenGL, and SDL2_mixer. They live in a module of their own,
// loaded the first time a window or the mixer is asked for, so that SDL2, libepoxy and the fifty-odd
// libraries they pull in (X11, Wayland, PulseAudio, ALSA) are not loaded at start-up, and a headless
// run never loads them. A program that has them built in (the tests) uses those instead.
class Desktop {
 public:
  // Null, with the reason in `error`, when there is no video or no GL 3.3 context.
  virtual std::unique_ptr<Window> openWindow(Engine& engine, const WindowSettings& settings,
                                             std::string& error) const = 0;
  virtual std::unique_ptr<AudioBackend> openMixer(Log& log) const = 0;

 protected:
  ~Desktop() = default;
};

// The desktop, loaded on the first call and kept for the program's life; null, with the reason in
// `error`, when the module cannot be loaded (that is then said on every call).
const Desktop* desktop(std::string* error = nullptr);

// The module's only entry point, a C function of this name and type.
inline constexpr const char* kDesktopEntry = "wayringDesktop";
using DesktopEntry = const Desktop* (*)();

}  // namespace engine
