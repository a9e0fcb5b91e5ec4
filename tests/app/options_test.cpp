#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

TEST(OptionBoundsTest, NumbersAtTheirBoundsAreTaken) {
  const ParsedOptions fastest = parseOptions({"--frames", "5184000", "--frame-time", "0.0001"});
  ASSERT_EQ(fastest.error, "");
  EXPECT_EQ(fastest.options.frames, 5184000);
  EXPECT_EQ(fastest.options.frameTime, kMinFrameTime);
  const ParsedOptions slowest = parseOptions({"--frames", "0", "--frame-time", "0.33333334"});
  ASSERT_EQ(slowest.error, "");
  EXPECT_EQ(slowest.options.frameTime, kMaxFrameTime);
  // A value may start with one dash: it is no option of ours.
  EXPECT_EQ(parseOptions({"--settings", "-x.db"}).options.settingsFile, std::filesystem::path("-x.db"));
}

}  // namespace
}  // namespace app
