#include "engine/capture/screen_capture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/capture/internal/png_file.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

struct ReadBack {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

ReadBack readPng(const std::string& path) {
  ReadBack r;
  int channels = 0;
  if (stbi_uc* data = stbi_load(path.c_str(), &r.width, &r.height, &channels, 4)) {
    r.pixels.assign(data, data + static_cast<std::size_t>(r.width) * r.height * 4);
    stbi_image_free(data);
  }
  return r;
}

class ScreenCaptureTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    dir_ = engine::testing::uniqueTempDir("wayring-capture");
    std::filesystem::create_directories(dir_);
    capture_ = &engine_.addSystem(std::make_unique<ScreenCapture>(8, 4));
  }
  void TearDown() override {
    EngineFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  ScreenCapture* capture_ = nullptr;
};

TEST_F(ScreenCaptureTest, HeadlessFrameIsAClearedScreenSizedPng) {
  ASSERT_TRUE(capture_->captureTo(engine_, file("shot.png")));
  const ReadBack shot = readPng(file("shot.png"));
  EXPECT_EQ(shot.width, 8);
  EXPECT_EQ(shot.height, 4);
  ASSERT_EQ(shot.pixels.size(), 8u * 4u * 4u);
  EXPECT_EQ(shot.pixels[0], 0);
  EXPECT_EQ(shot.pixels[3], 255);
}

TEST_F(ScreenCaptureTest, PixelSourceIsWrittenAtTheEndOfTheFrame) {
  capture_->setPixelSource([] {
    RgbaImage image = RgbaImage::filled(3, 2, 0x102030ffu);
    image.pixels[4 * 5] = 200;  // the last pixel, bottom right
    return image;
  });
  capture_->requestCapture(engine_, file("late.png"));
  EXPECT_TRUE(std::filesystem::exists(file("late.png"))) << "outside a frame the capture is immediate";
  const ReadBack shot = readPng(file("late.png"));
  EXPECT_EQ(shot.width, 3);
  EXPECT_EQ(shot.height, 2);
  EXPECT_EQ(shot.pixels[1], 0x20);
  EXPECT_EQ(shot.pixels[4 * 5], 200) << "rows are written top down";
}

// A write that fails part way is a failed capture, and a file the capture made for it is gone again: a
// disk that is full (the null device's full twin refuses every write as one), and a file-size limit,
// which a child process sets for itself, its signal ignored as the program ignores it.
TEST_F(ScreenCaptureTest, AWriteThatFailsIsReportedAndLeavesNoFileItMade) {
  std::string error;
  const RgbaImage image = RgbaImage::filled(64, 64, 0x336699ffu);
  EXPECT_FALSE(writePng("/dev/full", image, &error));
  EXPECT_EQ(error, "the file could not be written: No space left on device");

  struct Limit {
    const char* name;
    bool existedBefore;
    int exitCode;  // 0: failed and reported, the file gone; 3: failed and reported, the old file there
  };
  for (const Limit& row : {Limit{"limited.png", false, 0}, Limit{"overwritten.png", true, 3}}) {
    const std::string path = file(row.name);
    if (row.existedBefore) {
      ASSERT_TRUE(writePng(path, image));
    }
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      constexpr rlim_t kLimitBytes = 64;
      const rlimit limit{kLimitBytes, kLimitBytes};
      std::signal(SIGXFSZ, SIG_IGN);
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(1);
      std::string why;
      if (writePng(path, image, &why) || why != "the file could not be written: File too large") ::_exit(2);
      ::_exit(std::filesystem::exists(path) ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << row.name;
    EXPECT_EQ(WEXITSTATUS(status), row.exitCode) << row.name;
  }
}

TEST_F(ScreenCaptureTest, UnwritableFileOrBadImageIsReportedNotFatal) {
  EXPECT_FALSE(capture_->captureTo(engine_, file("no/such/dir/shot.png")));
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("no/such/dir/shot.png"), std::string::npos);
  std::string error;
  EXPECT_FALSE(writePng(file("bad.png"), RgbaImage{4, 4, {}}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
