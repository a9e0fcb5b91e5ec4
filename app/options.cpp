#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

std::optional<long> parseWhole(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> parseReal(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

DisplayEnvironment DisplayEnvironment::current() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return {set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")};
}

Display chooseDisplay(const Options& options, const DisplayEnvironment& environment) {
  if (options.headless) return Display::Headless;
  // Scripts are checks of behaviour: a window would only slow them and tie them to a machine. One that
  // ends in a screenshot draws in a hidden window, the same picture on every machine.
  if (options.scriptFile) return options.screenshotFile ? Display::Hidden : Display::Headless;
  if (environment.hasDisplay) return Display::Window;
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
         "  --help             show this text\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--frames") {
      const std::string* v = value();
      if (v == nullptr) return fail("--frames needs a number of frames");
      auto n = parseWhole(*v);
      if (!n || *n < 0) return fail("--frames: not a whole number of frames: " + *v);
      o.frames = *n;
    } else if (arg == "--frame-time") {
      const std::string* v = value();
      if (v == nullptr) return fail("--frame-time needs a number of seconds");
      auto s = parseReal(*v);
      if (!s || *s <= 0.0f) return fail("--frame-time: not a positive number of seconds: " + *v);
      o.frameTime = *s;
    } else if (arg == "--settings") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail("--settings needs a file");
      o.settingsFile = *v;
    } else if (arg == "--scene") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail("--scene needs a scene name");
      o.scene = *v;
    } else if (arg == "--script") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail("--script needs a file");
      o.scriptFile = *v;
    } else if (arg == "--screenshot") {
      const std::string* v = value();
      if (v == nullptr || v->empty()) return fail("--screenshot needs a file");
      o.screenshotFile = *v;
    } else {
      return fail("unknown option: " + arg);
    }
  }
  return parsed;
}

}  // namespace app
