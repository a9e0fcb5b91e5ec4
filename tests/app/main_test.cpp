#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace app {
namespace {

// Everything the dynamic loader says about the files it loads, for one run of the program.
std::string loadedFilesOf(const std::string& arguments) {
  const std::string command = fmt::format("LD_DEBUG=files '{}' {} 2>&1", WAYRING_BINARY, arguments);
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    pclose(pipe);
  }
  return output;
}

// A headless run decodes no video, makes no clip, plays no sound and draws no text, so it starts without
// libav, the media module, SDL_mixer and SDL_ttf, and everything those pull in.
TEST(ProgramStartTest, AHeadlessRunLoadsNoMediaLibraries) {
  const std::filesystem::path dir = engine::testing::uniqueTempDir("wayring-start");
  std::filesystem::create_directories(dir);
  const std::string loaded =
      loadedFilesOf(fmt::format("--headless --frames 2 --settings '{}'", (dir / "settings.db").string()));
  std::filesystem::remove_all(dir);
  ASSERT_NE(loaded.find("libBulletCollision"), std::string::npos) << "the loader's report is there";
  for (const char* library :
       {"libavcodec", "libavformat", "libswscale", "libwayring_media", "libSDL2_mixer", "libSDL2_ttf"}) {
    EXPECT_EQ(loaded.find(library), std::string::npos) << library;
  }
}

}  // namespace
}  // namespace app
