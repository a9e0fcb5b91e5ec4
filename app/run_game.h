#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// The whole program: parses the command line, opens the stored settings, and runs the game (or a
// scenario script). Returns the exit code.
int runGame(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
