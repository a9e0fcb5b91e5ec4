/*
 * Loads the travel scenes and the home world with frame decoding switched on and checks what each
 * video player was given: a file made in the scratch folder, or a clip with no file that only has
 * a length. Where a test uses a folder, it names it before the first load, so the scenes find it
 * when they set up their clips. The fallback tests share expectLengthOnly and differ in the log,
 * which must stay quiet without a folder and warn about an unusable one.
 */
#include "scenes/kit/travel_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/settings/settings_test_support.h"
#include "engine/video/video_system.h"
#include "game/travel/travel_fixture.h"
#include "scenes/worlds/gate_worlds.h"

namespace game {
namespace {

// The travel pieces with pictures on, as with someone at the window: clips are made into a scratch
// folder standing in for the cache.
class TravelKitClipsTest : public testing::TravelFixture {
 protected:
  TravelKitClipsTest() { engine_.system<engine::VideoSystem>()->setDecodeFrames(true); }
  void useFolder(const std::filesystem::path& folder) {
    engine_.system<engine::VideoSystem>()->setMadeClipFolder(folder.string());
  }
  // Starting rfind at 0 lets it match only at the very beginning, so this tests for a path prefix.
  bool fromFolder(const engine::VideoPlayer& player) const {
    const std::string& file = player.clip()->file();
    return file.rfind(folder_.path().string(), 0) == 0;
  }
  long linesWith(std::string_view text) const {
    return std::count_if(logLines_.begin(), logLines_.end(),
                         [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  // Two scenes that use the clips, the second finding them registered.
  void expectLengthOnly() {
    load(::scenes::kTravelVideoScene);
    load(::scenes::kTravelPreviewScene);
    auto& video = *object("Video Player").getComponent<engine::VideoPlayer>();
    // No file stands behind the clip, yet the player still reports 6 s.
    EXPECT_TRUE(video.clip()->file().empty()) << video.clip()->file();
    EXPECT_DOUBLE_EQ(video.length(), 6.0);
  }

  engine::ScratchFolder folder_;
};

TEST_F(TravelKitClipsTest, TravelScenesPlayTheMadeClips) {
  useFolder(folder_.path());
  store().setInt(keys::kNewTravel, 3);
  load(::scenes::kTravelVideoScene);
  const auto& shown = *object("Video").getComponent<engine::VideoPlayer>();
  EXPECT_TRUE(fromFolder(shown)) << shown.clip()->file();
  EXPECT_DOUBLE_EQ(shown.length(), 5.0) << "the made clip's duration is the trip's length";

  load(::scenes::kTravelPreviewScene);
  tap("Clip4");
  frames(4);
  const auto& preview = *object("Video Player").getComponent<engine::VideoPlayer>();
  EXPECT_TRUE(fromFolder(preview)) << preview.clip()->file();
  EXPECT_NE(preview.picture(), nullptr);
}

TEST_F(TravelKitClipsTest, CrossingTheHorizonPlaysTheMadeClipOnTheWorldsPlayer) {
  useFolder(folder_.path());
  loadHome();
  frames(1);
  gate().dial.TotalAdress = "36171127312220";
  openHorizon(gate());
  walkIn();
  frames(4);
  EXPECT_TRUE(video().isPlaying());
  EXPECT_TRUE(fromFolder(video())) << video().clip()->file();
  EXPECT_NE(video().picture(), nullptr);
}

TEST_F(TravelKitClipsTest, WithoutAFolderClipsPlayByLengthSilently) {
  expectLengthOnly();
  EXPECT_EQ(linesWith("Travel clips cannot be made"), 0);
}

TEST_F(TravelKitClipsTest, AFolderThatCannotBeWrittenIsLoggedOnceAndClipsPlayByLength) {
  // A regular file takes the name where a directory is needed, so "taken/clips" cannot be created.
  std::ofstream(folder_.file("taken")) << "a file where the folder would go";
  useFolder(folder_.file("taken") / "clips");
  expectLengthOnly();
  // Two scenes were loaded, so a count of 1 shows that the second did not repeat the warning.
  EXPECT_EQ(linesWith("Travel clips cannot be made"), 1);
}

}  // namespace
}  // namespace game
