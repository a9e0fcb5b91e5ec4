#pragma once

#include <array>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"

namespace game {

inline constexpr int kTravelClips = 6;
// A travel ends this long after its clip's length, unless skipped first.
inline constexpr double kTravelGrace = 1.0;
inline constexpr int kSkipPresses = 2;

// A trip's clip is done with: played out with the grace after it, or skipped by two presses.
inline bool travelOver(double lenghtvideo, float timer, int skipvideo) {
  return lenghtvideo + kTravelGrace <= static_cast<double>(timer) || skipvideo >= kSkipPresses;
}

// Clips 1 to 6 of a travel video player, set in the scene.
struct TravelClipSet {
  engine::Handle<engine::VideoClip> Travel, TravelQuill, TravelMerovan, TravelBrevik, TravelSollen,
      TravelVelmor;
  // Clip `number`, or empty outside 1 to 6.
  engine::Handle<engine::VideoClip> number(int n) const;
};

// The travel-video scene between two worlds: shows the stored clip and loads the stored destination
// in the background, switching as soon as it is ready.
class LoadVideo : public engine::ComponentOf<LoadVideo> {
 public:
  void onStart() override;
  engine::Routine LoadNamedSceneAsync(std::string sceneName);

  engine::Handle<engine::VideoPlayer> Video;
  TravelClipSet clips;
  int NewTravel = 0;
  std::string NewWorldName;
};

// The preview panel of the six travel clips: each button plays one with its own sound track and stops
// it 1 s after the clip's length.
class debug : public engine::ComponentOf<debug> {
 public:
  struct ClassWide {
    engine::Handle<engine::VideoPlayer> Video;
    bool esplay = false;
    engine::Handle<engine::SoundSource> TravelAudio, TravelQuillAudio, TravelMerovanAudio, TravelBrevikAudio,
        TravelSollenAudio, TravelVelmorAudio;
    engine::Handle<engine::SoundSource> PlayTravel;
  };
  static ClassWide& state();

  void onStart() override;
  void onFrame() override;

  void NewTravel1() { preview(1); }
  void NewTravel2() { preview(2); }
  void NewTravel3() { preview(3); }
  void NewTravel4() { preview(4); }
  void NewTravel5() { preview(5); }
  void NewTravel6() { preview(6); }
  void Ramdom();

  TravelClipSet clips;
  int NewTravel = 0;
  double lenghtvideo = 0.0;
  float timer = 0.0f;

 private:
  void preview(int number);
  void playClip(int number);
};

}  // namespace game
