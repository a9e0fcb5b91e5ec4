#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr float kDefaultFrameTime = 1.0f / 60.0f;

struct Options {
  bool headless = false;
  bool help = false;
  std::optional<long> frames;  // run this many frames, then quit
  float frameTime = kDefaultFrameTime;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::filesystem::path> scriptFile;
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line naming the bad option or value; empty when all is well
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usage();

// Strict number parsing shared with the scenario scripts: the whole text must be the number.
std::optional<long> parseWhole(const std::string& text);
std::optional<float> parseReal(const std::string& text);

}  // namespace app
