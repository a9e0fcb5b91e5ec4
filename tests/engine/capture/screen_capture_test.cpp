#include "engine/capture/screen_capture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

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
