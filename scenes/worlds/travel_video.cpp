// The travel-video scene a trip can pass through, and the preview panel of the six clips.
#include "game/travel/travel_video.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/worlds/gate_worlds.h"

namespace scenes {

namespace {
constexpr float kClipTrackSeconds = 8.0f;

// Shared by both builders: makes the tagged camera and the player object, sets the Travel clip as
// the first one, and returns the component so that each caller can go on configuring it.
engine::VideoPlayer& screen(engine::Scene& scene, std::string name, const game::TravelClipSet& clips) {
  engine::SceneObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  auto& video = scene.createObject(std::move(name)).addComponent<engine::VideoPlayer>();
  video.setClip(clips.Travel);
  return video;
}
}  // namespace

void buildTravelVideo(engine::Scene& scene) {
  const game::TravelClipSet clips = kit::travelClips(scene);
  engine::VideoPlayer& video = screen(scene, "Video", clips);
  auto& loader = scene.createObject("LoadVideo").addComponent<game::LoadVideo>();
  loader.Video = engine::Handle<engine::VideoPlayer>(&video);
  loader.clips = clips;
}

void buildTravelPreview(engine::Scene& scene) {
  const game::TravelClipSet clips = kit::travelClips(scene);
  engine::VideoPlayer& video = screen(scene, "Video Player", clips);
  // Switched off for the preview, where clips are picked by button; the travel scene leaves this
  // flag at its default.
  video.playOnLoad = false;
  engine::SceneObject& tracks = kit::group(scene, "Sounds");
  for (const char* track : {"TravelAudio", "TravelQuillAudio", "TravelMerovanAudio", "TravelBrevikAudio",
                            "TravelSollenAudio", "TravelVelmorAudio"}) {
    kit::sound(scene, track, &tracks, kClipTrackSeconds);
  }
  auto& preview = scene.createObject("Debug").addComponent<game::debug>();
  preview.clips = clips;

  engine::SceneObject& ui = kit::canvas(scene, "UI");
  const engine::Handle<game::debug> self(&preview);
  // Makes one button, with name as both its object name and its caption. The handler captures the
  // handle and the method by value because it outlives this function, and it tests the handle at
  // each click, so a click does nothing once the handle yields null.
  auto bind = [&](std::string name, float x, void (game::debug::*operation)()) {
    engine::SceneObject& b = kit::button(scene, name, ui, {x, -380.0f}, {130.0f, 60.0f}, name);
    b.getComponent<engine::Button>()->addClickHandler([self, operation] {
      if (game::debug* d = self.get()) (d->*operation)();
    });
  };
  // The buttons step by 160 and are 130 wide, which leaves 30 between neighbours, from -600 to
  // 360.
  bind("Clip1", -600.0f, &game::debug::NewTravel1);
  bind("Clip2", -440.0f, &game::debug::NewTravel2);
  bind("Clip3", -280.0f, &game::debug::NewTravel3);
  bind("Clip4", -120.0f, &game::debug::NewTravel4);
  bind("Clip5", 40.0f, &game::debug::NewTravel5);
  bind("Clip6", 200.0f, &game::debug::NewTravel6);
  bind("Random", 360.0f, &game::debug::Ramdom);
}

}  // namespace scenes
