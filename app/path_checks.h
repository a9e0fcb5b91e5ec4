#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

// Checks of the files a run reads and writes, made before anything runs, so that a bad path leaves the
// disk as it was. Each gives one line saying what is wrong, empty when all is well.

// The store lives in an ordinary file or is made where nothing is yet; a folder, pipe or device at the
// path is refused, never renamed or replaced, and so is a name that leaves no room for the names of the
// store's companion files. A file named on the command line (`given`) is made only in a folder that
// exists, where a typo should not grow a tree of folders; the default one makes its own.
std::string checkSettingsPath(const std::filesystem::path& file, bool given);

// The picture is written once the run ends: its folder must exist and take it now, or the run is wasted.
std::string checkScreenshotPath(const std::filesystem::path& file);

// A script is short: a longer one is a mistake (or a device that never ends), not a scenario.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

struct ScriptText {
  std::string text;
  std::string error;  // one line, empty when the whole script was read
};
ScriptText readScript(const std::filesystem::path& file);

}  // namespace app
