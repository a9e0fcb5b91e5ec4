#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::testing {

// A folder of the running test's own: CTest runs the tests of one file side by side, so a shared
// name would let one test's clean-up pull the floor from under another.
inline std::filesystem::path uniqueTempDir(std::string_view base) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(base) + "-" + std::to_string(::getpid());
  if (info != nullptr) name += std::string("-") + info->test_suite_name() + "-" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised names carry slashes
  }
  return std::filesystem::path(::testing::TempDir()) / name;
}

}  // namespace engine::testing
