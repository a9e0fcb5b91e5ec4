#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "support/temp_dir.h"

namespace app {

// Runs the program in-process on a settings file of its own.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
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
