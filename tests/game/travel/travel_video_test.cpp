/*
 * Checks two scenes that play travel clips. The travel video scene takes its clip number and
 * destination from the store, starts the clip and goes on to the stored world. The preview scene
 * plays nothing until a button picks a clip, then stops it by a timer that keeps counting when the
 * clip is changed.
 */
#include "game/travel/travel_video.h"

#include <gtest/gtest.h>

#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

class TravelVideoTest : public testing::HomeWorldFixture {
 protected:
  // The object must exist and carry a video player, because the result is dereferenced unchecked.
  engine::VideoPlayer& player(const std::string& name) {
    return *object(name).getComponent<engine::VideoPlayer>();
  }
  std::string clipPath(const std::string& name) { return player(name).clip()->path(); }
  // Fill the store before calling this: the clip is already chosen and playing when the load
  // returns.
  void travelVideo() {
    engine_.loadScene(::scenes::kTravelVideoScene);
    EXPECT_EQ(scene().name(), ::scenes::kTravelVideoScene);
  }
};

struct LoadCase {
  // An empty optional means that the key is not written at all, which is a different case from
  // storing 0.
  std::optional<int> clip;
  std::optional<std::string_view> destination;
  std::string_view shownClip;
  std::string_view loaded;
};

TEST_F(TravelVideoTest, ShowsTheStoredClipAndLoadsTheStoredWorld) {
  const LoadCase cases[] = {
      {std::nullopt, std::nullopt, "Videos/Travel", scenes::kHomeWorld},
      {4, scenes::kSnow, "Videos/TravelBrevik", scenes::kSnow},
      {0, scenes::kCave, "Videos/Travel", scenes::kCave},  // outside 1 to 6: the scene's own clip
      {7, scenes::kHunt, "Videos/Travel", scenes::kHunt},
  };
  for (const LoadCase& c : cases) {
    // Removes the keys of the row before, so that a missing value is really missing.
    store().wipe();
    if (c.clip) store().setInt(keys::kNewTravel, *c.clip);
    if (c.destination) store().setString(keys::kNewWorldName, *c.destination);
    travelVideo();
    EXPECT_EQ(clipPath("Video"), c.shownClip);
    EXPECT_TRUE(player("Video").isPlaying());
    frames(2);  // staged at the end of the first frame, let in on the next
    EXPECT_EQ(scene().name(), c.loaded);
  }
}

TEST_F(TravelVideoTest, StoredNameOfNoSceneLoadsTheHomeWorldWithALogLine) {
  // A name that matches no scene must not stop the trip: the home world is loaded and the log
  // names both.
  store().setString(keys::kNewWorldName, "Scene_07");
  travelVideo();
  frames(2);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(),
                      "LoadVideo: \"Scene_07\" is no scene; loading Ancient_Egypt_U5 instead"),
            logLines_.end());
}

TEST_F(TravelVideoTest, PreviewStopsOneSecondAfterTheClipCountingFromTheLastStop) {
  engine_.loadScene(::scenes::kTravelPreviewScene);
  frames(4);
  EXPECT_FALSE(player("Video Player").isPlaying()) << "nothing before a button";
  tap("Clip3");  // 5 s
  EXPECT_TRUE(player("Video Player").isPlaying());
  EXPECT_TRUE(object("TravelMerovanAudio").getComponent<engine::SoundSource>()->isPlaying());
  seconds(2.0f);
  tap("Clip4");  // 8 s, but the 2 s already counted stay
  EXPECT_EQ(clipPath("Video Player"), "Videos/TravelBrevik");
  const auto* preview = object("Debug").getComponent<debug>();
  // If the timer stands at 2 s, 9 s needs 7 more, which is 448 frames. 447 are run with the clip
  // still playing, and the next one stops it.
  const int left = static_cast<int>((8.0 + 1.0 - preview->timer) * 64.0) - 1;
  frames(left);
  EXPECT_TRUE(player("Video Player").isPlaying());
  frames(1);
  EXPECT_FALSE(player("Video Player").isPlaying());
  EXPECT_FALSE(debug::state().esplay);
}

}  // namespace
}  // namespace game
