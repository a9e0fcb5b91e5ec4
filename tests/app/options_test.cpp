#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(OptionBoundsTest, WindowSizesAtTheirBoundsAreTaken) {
  EXPECT_EQ(parseOptions({"--window", "320x240"}).options.windowSize, (WindowSize{320, 240}));
  EXPECT_EQ(parseOptions({"--window", "7680x4320"}).options.windowSize, (WindowSize{7680, 4320}));
  EXPECT_EQ(parseOptions({"--window", "900x1600"}).options.windowSize, (WindowSize{900, 1600})) << "upright";
  EXPECT_EQ(Options{}.windowSize, std::nullopt);
}

// Only a run that shows nothing and would never end by itself says so, and how to end it.
TEST(HeadlessNoticeTest, OnlyARunWithNoWindowAndNoEndIsTold) {
  const auto notice = headlessNotice(Options{}, /*windowOpen=*/false);
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->find("headless"), std::string::npos);
  EXPECT_NE(notice->find("Ctrl+C"), std::string::npos);
  EXPECT_EQ(notice->back(), '\n');
  EXPECT_EQ(std::count(notice->begin(), notice->end(), '\n'), 1);
  EXPECT_EQ(headlessNotice(Options{}, /*windowOpen=*/true), std::nullopt);
  EXPECT_EQ(headlessNotice(parseOptions({"--frames", "10"}).options, false), std::nullopt);
}

}  // namespace
}  // namespace app
