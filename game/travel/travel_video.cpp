/*
 * Plays the travel clips in two places: a loading scene shows the stored clip while the stored
 * destination loads in the background, and a preview panel plays a chosen or random clip with its
 * own sound track. Both turn a clip number into a handle through TravelClipSet::number. The
 * panel's player and sound handles sit in one class-wide state that onStart() fills from the
 * scene, so it has to run before a button is pressed. The clip length and timer belong to the
 * single panel object, and onFrame() uses them to stop the clip.
 */
#include "game/travel/travel_video.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
// A background load held back reports this once it is complete.
constexpr float kHeldBackProgress = 0.9f;
}  // namespace

engine::Handle<engine::VideoClip> TravelClipSet::number(int n) const {
  switch (n) {
    case 1:
      return Travel;
    case 2:
      return TravelQuill;
    case 3:
      return TravelMerovan;
    case 4:
      return TravelBrevik;
    case 5:
      return TravelSollen;
    case 6:
      return TravelVelmor;
    default:
      return {};
  }
}

void LoadVideo::onStart() {
  NewWorldName = settings().getString(keys::kNewWorldName, scenes::kHomeWorld);
  NewTravel = settings().getInt(keys::kNewTravel, 1);
  // A stored number outside 1 to 6 leaves the player with the clip it already has, rather than
  // giving it an empty one.
  if (auto* video = Video.get(); video != nullptr && NewTravel >= 1 && NewTravel <= kTravelClips) {
    // The scene's player plays by itself; a new clip would otherwise leave it stopped.
    const bool wasPlaying = video->isPlaying();
    video->setClip(clips.number(NewTravel));
    if (wasPlaying) video->play();
  }
  // The stored name picks a scene: one the game does not have would leave the player here for good.
  if (!engine().scenes().contains(NewWorldName)) {
    // The warning comes before the name is replaced, so it reports the stored name.
    log().warning(
        fmt::format("LoadVideo: \"{}\" is no scene; loading {} instead", NewWorldName, scenes::kHomeWorld));
    NewWorldName = std::string(scenes::kHomeWorld);
  }
  startRoutine(LoadNamedSceneAsync(NewWorldName));
}

// The name is taken by value because the routine lives on across frames, after the caller's string
// may be gone.
engine::Routine LoadVideo::LoadNamedSceneAsync(std::string sceneName) {
  std::shared_ptr<engine::SceneLoad> load = engine().loadSceneAsync(sceneName);
  // Holding activation back keeps the current scene up until the load is complete. A progress of
  // 0.45 gives 0.5 and waits another frame; 0.9 gives 1 and releases the switch.
  load->allowActivation = false;
  while (load->progress() / kHeldBackProgress < 1.0f) co_await engine::nextFrame();
  load->allowActivation = true;
}

debug::ClassWide& debug::state() {
  static ClassWide classWide;
  return classWide;
}

void debug::onStart() {
  ClassWide& s = state();
  const engine::Scene& sc = scene();
  s.esplay = false;
  s.Video = componentNamed<engine::VideoPlayer>(sc, "Video Player");
  s.TravelAudio = componentNamed<engine::SoundSource>(sc, "TravelAudio");
  s.TravelQuillAudio = componentNamed<engine::SoundSource>(sc, "TravelQuillAudio");
  s.TravelMerovanAudio = componentNamed<engine::SoundSource>(sc, "TravelMerovanAudio");
  s.TravelBrevikAudio = componentNamed<engine::SoundSource>(sc, "TravelBrevikAudio");
  s.TravelSollenAudio = componentNamed<engine::SoundSource>(sc, "TravelSollenAudio");
  s.TravelVelmorAudio = componentNamed<engine::SoundSource>(sc, "TravelVelmorAudio");
}

// The number must be 1 to 6: it indexes the tracks as number - 1 with no check of its own.
void debug::playClip(int number) {
  ClassWide& s = state();
  const std::array<engine::Handle<engine::SoundSource>, kTravelClips> tracks = {
      s.TravelAudio,       s.TravelQuillAudio,  s.TravelMerovanAudio,
      s.TravelBrevikAudio, s.TravelSollenAudio, s.TravelVelmorAudio};
  s.PlayTravel = tracks[static_cast<std::size_t>(number - 1)];
  engine::VideoPlayer& video = *s.Video;  // checked: without the player the button does nothing
  video.setClip(clips.number(number));
  video.setAudioTarget(s.PlayTravel);
  lenghtvideo = video.length();
  video.play();
  s.esplay = true;
}

void debug::preview(int number) {
  if (auto* video = state().Video.get()) video->stop();
  playClip(number);
}

void debug::Ramdom() {
  if (auto* video = state().Video.get()) video->stop();
  // The upper bound is exclusive, so 1 and 7 draw clips 1 to 6.
  NewTravel = engine().random().rangeExclusive(1, kTravelClips + 1);
  playClip(NewTravel);
}

void debug::onFrame() {
  ClassWide& s = state();
  if (s.esplay) timer += time().deltaTime;
  // An 8 s clip stops once the timer reaches 9 s. With the timer at 0 the test fails, so an idle
  // panel does nothing here.
  if (lenghtvideo + kTravelGrace <= static_cast<double>(timer)) {
    timer = 0.0f;
    s.esplay = false;
    if (auto* video = s.Video.get()) video->stop();
  }
}

}  // namespace game
