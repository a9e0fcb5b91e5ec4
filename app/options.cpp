/*
 * Turns the command line into options and decides what kind of display a run gets. Parsing stops
 * at the first error and returns it as text beside whatever was read so far, so the error must be
 * looked at before the options are used. The strict number parsers underneath never throw: they
 * return nothing for text that is not wholly a number within its bounds.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/quoted.h"

namespace app {

namespace {

constexpr std::string_view kOptionPrefix = "--";

}  // namespace

std::optional<long> parseWhole(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no leading space and takes no plus sign, so " 5" and "+5" fail. For "12x" it
  // stops at the x, which the test of `ptr` against `end` catches, and a number too large for a
  // long is reported through `ec`.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> parseReal(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan" as numbers; the finite test keeps them out, which
  // matters because a NaN would pass both comparisons of the bounded overload.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> parseWhole(const std::string& text, long min, long max) {
  auto value = parseWhole(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

std::optional<float> parseReal(const std::string& text, float min, float max) {
  auto value = parseReal(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

std::optional<WindowSize> parseWindowSize(const std::string& text) {
  const std::size_t by = text.find('x');
  if (by == std::string::npos) return std::nullopt;
  // For "1280x720" the split is at index 4, giving "1280" and "720". In "1280x720x2" the second
  // part is "720x2", which the whole-number parser refuses, as it does an empty side. The bounds
  // also make the casts to int below lossless.
  const auto width = parseWhole(text.substr(0, by), kMinWindowWidth, kMaxWindowWidth);
  const auto height = parseWhole(text.substr(by + 1), kMinWindowHeight, kMaxWindowHeight);
  if (!width || !height) return std::nullopt;
  return WindowSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<std::string> headlessNotice(const Options& options, bool windowOpen) {
  // Any frame count silences the notice, 0 included, because the test is whether one was given.
  if (windowOpen || options.frames) return std::nullopt;
  return std::string("wayring: running headless, with no window; press Ctrl+C to stop\n");
}

DisplayEnvironment DisplayEnvironment::current() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0';
  };
  return {set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")};
}

Display chooseDisplay(const Options& options, const DisplayEnvironment& environment) {
  // Scripts are checks of behaviour: a window would only slow them and tie them to a machine.
  if (!options.headless && !options.scriptFile && environment.hasDisplay) return Display::Window;
  // Where no window is shown a screenshot is still drawn, in a hidden one: the same picture on every
  // machine, headless or not.
  return options.screenshotFile ? Display::Hidden : Display::Headless;
}

std::string usage() {
  return "usage: wayring [options]\n"
         "  --headless         run without a window\n"
         "  --frames N         run N frames, then quit\n"
         "  --frame-time S     seconds of game time per frame (default 1/60)\n"
         "  --settings FILE    keep the stored settings in FILE\n"
         "  --scene NAME       start in the named scene instead of the last visited world\n"
         "  --script FILE      run a scenario script headless (hidden window with --screenshot)\n"
         "  --screenshot FILE  write a PNG of the last frame when the run ends\n"
         "  --window WxH       open the window (and take screenshots) at W by H pixels\n"
         "  --help             show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  // An option given twice keeps its last value, since later arguments overwrite the same field.
  for (std::size_t i = 0; i < args.size() && parsed.error.empty(); ++i) {
    const std::string& arg = args[i];
    // The value an option expects is the next argument, unless there is none or it is another option:
    // `--settings --headless` must not make a file named "--headless".
    auto value = [&](std::string_view needs) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        parsed.error = fmt::format("{} needs {}", arg, needs);
        return std::nullopt;
      }
      // Only the double dash marks an option, so "--frames -5" passes "-5" on to the number
      // parser, which then reports it as out of range.
      if (args[i + 1].starts_with(kOptionPrefix)) {
        parsed.error = fmt::format("{} needs {}, but {} follows it", arg, needs, engine::quoted(args[i + 1]));
        return std::nullopt;
      }
      // The index moves only when a value is really taken, so the loop's own step then lands on
      // the next option. `arg` still refers to the option, which keeps later messages naming it.
      return args[++i];
    };
    auto number = [&](std::string_view needs, auto parse, auto& field) {
      const auto text = value(needs);
      if (!text) return;
      // A value that fails to parse leaves the field as it was and sets the error, which ends the
      // loop.
      if (auto n = parse(*text)) {
        field = *n;
      } else {
        parsed.error = fmt::format("{}: not {}: {}", arg, needs, engine::quoted(*text));
      }
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--frames") {
      number(
          fmt::format("a whole number of frames from 0 to {}", kMaxRunFrames),
          [](const std::string& t) { return parseWhole(t, 0, kMaxRunFrames); }, o.frames);
    } else if (arg == "--frame-time") {
      number(
          fmt::format("a number of seconds from {} to {}", kMinFrameTime, kMaxFrameTime),
          [](const std::string& t) { return parseReal(t, kMinFrameTime, kMaxFrameTime); }, o.frameTime);
    } else if (arg == "--settings") {
      if (auto v = value("a file")) o.settingsFile = *v;
    } else if (arg == "--scene") {
      if (auto v = value("a scene name")) o.scene = *v;
    } else if (arg == "--script") {
      if (auto v = value("a file")) o.scriptFile = *v;
    } else if (arg == "--screenshot") {
      if (auto v = value("a file")) o.screenshotFile = *v;
    } else if (arg == "--window") {
      number(fmt::format("a size WIDTHxHEIGHT from {}x{} to {}x{}", kMinWindowWidth, kMinWindowHeight,
                         kMaxWindowWidth, kMaxWindowHeight),
             parseWindowSize, o.windowSize);
    } else {
      parsed.error = "unknown option: " + engine::quoted(arg);
    }
  }
  return parsed;
}

}  // namespace app
