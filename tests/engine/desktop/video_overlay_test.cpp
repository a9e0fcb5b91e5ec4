/*
 * Plays a generated clip in a hidden window and reads pixels back to see that it covers the
 * camera's view, stays beneath the canvas and disappears when it ends. SetUp adds the video
 * system, writes and registers the clip, then builds a scene whose player stays idle. The test
 * starts the player itself and runs frames before each round of checks, so the same probe points
 * are read before, during and after playback.
 */
#include "engine/desktop/video_overlay.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/desktop/offscreen_window.h"
#include "engine/settings/settings_test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/video/clip_maker.h"
#include "engine/video/video_player.h"
#include "engine/video/video_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Rect kPanel{{4.0f, 4.0f}, {24.0f, 20.0f}};
const MadeClip kRedClip{"Videos/Red", 0.5, {1.0f, 0.1f, 0.1f}, 3};

struct Pixel {
  int r, g, b;
};

// A hidden window on SDL's offscreen driver, decoding pictures, over a camera's empty view with a
// green panel in the corner, and a red clip waiting on a player.
class VideoOverlayTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    std::string error;
    capture_ = testing::openOffscreenWindow(engine_, kWidth, kHeight, error);
    if (capture_ == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
    engine_.addSystem(std::make_unique<VideoSystem>(true));
    // The file has to exist before the clip is registered from it. A failure here ends SetUp and
    // the test body does not run.
    ASSERT_TRUE(writeMadeClip(madeClipFile(folder_.path(), kRedClip), kRedClip, error)) << error;
    Handle<VideoClip> clip =
        registerVideoClip(engine_.resources(), kRedClip.path, 9.0, folder_.path().string());
    load("Screen", [&](Scene& scene) {
      SceneObject& eye = scene.createObject("Eye");
      eye.setTag(kMainCameraTag);
      eye.addComponent<Camera>();
      auto& player = eye.addComponent<VideoPlayer>();
      // Left idle so that the test can first show the probes are not red without the clip.
      player.playOnLoad = false;
      player.setClip(clip);
      player_ = Handle<VideoPlayer>(&player);
      SceneObject& canvas = scene.createObject("Canvas");
      canvas.addComponent<Canvas>();
      SceneObject& panel = scene.createObject("Panel", &canvas);
      panel.setLocalPosition({kPanel.min.x, kPanel.min.y, 0.0f});
      auto& rect = panel.addComponent<UiRect>();
      rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.0f);
      rect.size = kPanel.size();
      panel.addComponent<Image>().color = kGreen;
    });
  }

  // At a screen point in pixels, y up, in the last frame drawn.
  Pixel at(Vec2 screen) const {
    // Kept in a local because p points into its pixels until the three channels have been copied
    // out.
    const RgbaImage picture = capture_->currentFrame();
    // Picture rows run from the top down while screen y runs up: y 70 of 90 is row 19. At x 40
    // that is pixel 19 * 160 + 40 = 3080, four bytes each, so byte 12320.
    const int row = kHeight - 1 - static_cast<int>(screen.y);
    const std::uint8_t* p =
        &picture.pixels[static_cast<std::size_t>(row * kWidth + static_cast<int>(screen.x)) * 4];
    return {p[0], p[1], p[2]};
  }
  // Red must lead both other channels by more than 40, which no grey, white or green pixel does.
  static bool reddish(Pixel p) { return p.r > p.g + 40 && p.r > p.b + 40; }

  // Away from the tunnel's dark centre and from the panel.
  static constexpr Vec2 kProbes[] = {{40.0f, 70.0f}, {120.0f, 70.0f}, {130.0f, 20.0f}, {80.0f, 80.0f}};

  ScratchFolder folder_;
  ScreenCapture* capture_ = nullptr;
  Handle<VideoPlayer> player_;
};

TEST_F(VideoOverlayTest, PlayingClipFillsTheScreenUnderTheCanvasAndLeavesWithItsEnd) {
  frames(1);
  for (Vec2 p : kProbes) EXPECT_FALSE(reddish(at(p))) << "nothing plays yet at " << p.x << "," << p.y;

  player_->play();
  frames(2);
  ASSERT_NE(playingVideoPicture(*engine_.activeScene()), nullptr);
  for (Vec2 p : kProbes) EXPECT_TRUE(reddish(at(p))) << "the clip at " << p.x << "," << p.y;
  const Pixel panel = at(kPanel.center());
  EXPECT_GE(panel.g, 250) << "the canvas stays over the clip";
  EXPECT_LE(panel.r, 5);

  frames(32);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(playingVideoPicture(*engine_.activeScene()), nullptr);
  for (Vec2 p : kProbes) EXPECT_FALSE(reddish(at(p))) << "the clip has ended at " << p.x << "," << p.y;
}

}  // namespace
}  // namespace engine
