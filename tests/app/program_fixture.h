#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/run_game.h"
#include "support/class_wide_state.h"
#include "support/temp_dir.h"

namespace app {

// Runs the built program with `args`, its output and errors together: the exit code and the text.
inline std::pair<int, std::string> runProgram(const std::vector<std::string>& args) {
  std::string command = std::string("'") + WAYRING_BINARY + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot start " + command};
  char buffer[4096];
  while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Runs the program in-process on a settings file of its own.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    // In-process, the program's class-wide state is what the tests before left; a fresh one starts clean.
    game::testing::resetClassWideState();
    dir_ = engine::testing::uniqueTempDir("wayring");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    settings_ = dir_ / "settings.db";
  }
  ~ProgramTest() override { std::filesystem::remove_all(dir_); }

  int run(std::vector<std::string> args) {
    out_.str({});
    err_.str({});
    return runGame(args, out_, err_);
  }
  std::filesystem::path writeScript(const std::string& script) {
    const auto file = dir_ / "scenario.txt";
    std::ofstream(file) << script;
    return file;
  }
  int runScript(const std::string& script) {
    return run({"--settings", settings_.string(), "--script", writeScript(script).string()});
  }

  std::filesystem::path dir_;
  std::filesystem::path settings_;
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace app
