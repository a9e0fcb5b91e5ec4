#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.h"

namespace app {

inline constexpr float kDefaultFrameTime = 1.0f / 60.0f;
// Frame times the engine runs as they are given: above its clamp a frame would pass less time than asked;
// below a tenth of a millisecond a long `seconds` line would take billions of frames.
inline constexpr float kMinFrameTime = 1.0e-4f;
inline constexpr float kMaxFrameTime = engine::kMaxFrameTime;
// The longest run a number may ask for, on the command line or in a script: a day of game time, or that
// many frames at the default rate. Past it a number is a slip of the keyboard, not a plan.
inline constexpr float kMaxRunSeconds = 24.0f * 60.0f * 60.0f;
inline constexpr long kMaxRunFrames = static_cast<long>(kMaxRunSeconds) * 60;
// Window sizes `--window` takes, in pixels: from a small phone's screen on its side to an 8K display.
inline constexpr int kMinWindowWidth = 320;
inline constexpr int kMinWindowHeight = 240;
inline constexpr int kMaxWindowWidth = 7680;
inline constexpr int kMaxWindowHeight = 4320;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// What the platform set-up opens: nothing (tests, scripts, servers), a window, or a hidden window on
// SDL's offscreen driver, which draws for a screenshot where there is no display.
enum class Display { Headless, Window, Hidden };

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<long> frames;  // run this many frames, then quit
  float frameTime = kDefaultFrameTime;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::filesystem::path> scriptFile;
  std::optional<std::string> scene;                     // start in this scene instead of the start-up routing
  std::optional<std::filesystem::path> screenshotFile;  // written once the run ends
  std::optional<WindowSize> windowSize;  // the window's (and a screenshot's) size; the default otherwise
  // Not an option of its own: the program sets it from chooseDisplay, so an Options made in code (tests,
  // benchmarks) stays headless.
  Display display = Display::Headless;
};

// Whether the program can show a window: an X or Wayland display, or an SDL video driver picked
// explicitly (SDL_VIDEODRIVER=offscreen counts, it draws without a display).
struct DisplayEnvironment {
  bool hasDisplay = false;
  static DisplayEnvironment current();
};

// A window when a display is there, unless the run is headless or a script; otherwise a hidden window
// to take a screenshot, and nothing without one.
Display chooseDisplay(const Options& options, const DisplayEnvironment& environment);

struct ParsedOptions {
  Options options;
  std::string error;  // one line naming the bad option or value; empty when all is well
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();
// "WIDTHxHEIGHT" within the bounds above; nothing for anything else.
std::optional<WindowSize> parseWindowSize(const std::string& text);
// The line a run that shows nothing and never ends by itself prints first, so that whoever started it
// knows it works and how to stop it; nothing for a run with a window or a frame count.
std::optional<std::string> headlessNotice(const Options& options, bool windowOpen);

// Strict number parsing shared with the scenario scripts: the whole text must be the number, and with
// bounds it must lie between them, both included.
std::optional<long> parseWhole(const std::string& text);
std::optional<long> parseWhole(const std::string& text, long min, long max);
std::optional<float> parseReal(const std::string& text);
std::optional<float> parseReal(const std::string& text, float min, float max);

}  // namespace app
