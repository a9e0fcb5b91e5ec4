/*
 * Makes real clip files in a scratch folder and checks them by probing and decoding. The first
 * test also calls makeClips a second time to show that good files are kept and a spoiled one is
 * replaced. The others cover a folder that cannot be created and the choice of default folder,
 * which depends on the process environment.
 */
#include "engine/video/clip_maker.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/media/media_probe.h"
#include "engine/settings/settings_test_support.h"
#include "engine/video/internal/video_decoder.h"

namespace engine {
namespace {

// Six clips as a trip uses them, half seconds included, each in a colour where one channel leads.
const std::array<MadeClip, 6> kClips = {{{"Videos/Travel", 6.0, {1.0f, 0.2f, 0.2f}, 3},
                                         {"Videos/TravelQuill", 7.0, {0.2f, 1.0f, 0.2f}, -4},
                                         {"Videos/TravelMerovan", 5.0, {0.2f, 0.2f, 1.0f}, 2},
                                         {"Videos/TravelBrevik", 8.0, {1.0f, 0.2f, 0.2f}, -5},
                                         {"Videos/TravelSollen", 6.5, {0.2f, 1.0f, 0.2f}, 6},
                                         {"Videos/TravelVelmor", 7.5, {0.2f, 0.2f, 1.0f}, -3}}};

// Ties go to the earlier channel, so grey gives 0.
int leadingChannel(Vec3 colour) {
  return colour.r >= colour.g && colour.r >= colour.b ? 0 : colour.g >= colour.b ? 1 : 2;
}

// The channel that is brightest summed over the whole picture.
int leadingChannel(const RgbaImage& image) {
  // Steps over four bytes a pixel and leaves alpha out of the sums.
  std::array<long, 3> sums{};
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    for (int c = 0; c < 3; ++c)
      sums[static_cast<std::size_t>(c)] += image.pixels[i + static_cast<std::size_t>(c)];
  }
  return static_cast<int>(std::max_element(sums.begin(), sums.end()) - sums.begin());
}

// Colours are compared by their leading channel and not by value, so small shifts from encoding do
// not matter.
TEST(ClipMakerTest, MakesDecodableClipsOfTheirLengthsAndKeepsThemOnTheNextCall) {
  ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(makeClips(folder.path() / "clips", kClips, error)) << error;
  std::array<std::filesystem::file_time_type, kClips.size()> written;
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    const MadeClip& clip = kClips[i];
    const std::filesystem::path file = madeClipFile(folder.path() / "clips", clip);
    EXPECT_NEAR(probeMediaLength(file.string()).value_or(0.0), clip.seconds, 1e-3) << clip.path;
    auto decoder = VideoDecoder::open(file.string(), &error);
    ASSERT_NE(decoder, nullptr) << clip.path << ": " << error;
    EXPECT_EQ(decoder->width(), kMadeClipWidth);
    EXPECT_EQ(decoder->height(), kMadeClipHeight);
    // One second lies well inside every clip, as the shortest lasts 5.
    ASSERT_TRUE(decoder->advanceTo(1.0));
    EXPECT_EQ(leadingChannel(decoder->frame()), leadingChannel(clip.colour)) << clip.path;
    written[i] = std::filesystem::last_write_time(file);
  }

  // One clip spoiled under its own name: only that one is made again.
  const std::filesystem::path spoiled = madeClipFile(folder.path() / "clips", kClips[2]);
  // The temporary stream closes at the end of this statement, so the bad content is in the file
  // before makeClips looks at it.
  std::ofstream(spoiled) << "not a video";
  ASSERT_TRUE(makeClips(folder.path() / "clips", kClips, error)) << error;
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    if (i != 2) {
      // An unchanged write time shows that the file was left alone and not made again with the
      // same content.
      EXPECT_EQ(std::filesystem::last_write_time(madeClipFile(folder.path() / "clips", kClips[i])),
                written[i]);
    }
  }
  EXPECT_NEAR(probeMediaLength(spoiled.string()).value_or(0.0), kClips[2].seconds, 1e-3);
}

TEST(ClipMakerTest, AFolderThatCannotBeMadeGivesTheReason) {
  ScratchFolder folder;
  std::ofstream(folder.file("taken")) << "a file where the folder would go";
  std::string error;
  // A path cannot go through a plain file, so creating the folder fails whatever the user's rights
  // are. The message has to name the path.
  EXPECT_FALSE(makeClips(folder.file("taken") / "clips", std::span(kClips).first(1), error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

struct FolderCase {
  std::optional<std::string> cacheHome;
  std::filesystem::path expected;
};

TEST(ClipMakerTest, DefaultFolderFollowsTheCacheHome) {
  const char* home = std::getenv("HOME");
  // With HOME unset or empty there is nowhere to fall back to, and the expected folder is an empty
  // path.
  const std::filesystem::path fallback = home != nullptr && *home != '\0'
                                             ? std::filesystem::path(home) / ".cache/wayring/clips"
                                             : std::filesystem::path();
  // Copied into a string because the pointer from getenv may not survive the setenv calls below.
  // The optional keeps unset apart from set but empty.
  const std::optional<std::string> saved = std::getenv("XDG_CACHE_HOME") != nullptr
                                               ? std::optional<std::string>(std::getenv("XDG_CACHE_HOME"))
                                               : std::nullopt;
  const FolderCase cases[] = {{"/somewhere/cache", "/somewhere/cache/wayring/clips"},
                              {"relative/cache", fallback},  // relative values are ignored
                              {std::nullopt, fallback}};
  for (const FolderCase& c : cases) {
    if (c.cacheHome) {
      setenv("XDG_CACHE_HOME", c.cacheHome->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
    // An EXPECT and not an ASSERT, so a failing case still reaches the restore below. The variable
    // belongs to the whole process, and later tests would see the changed value.
    EXPECT_EQ(defaultClipFolder(), c.expected) << c.cacheHome.value_or("unset");
  }
  if (saved) {
    setenv("XDG_CACHE_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}

}  // namespace
}  // namespace engine
