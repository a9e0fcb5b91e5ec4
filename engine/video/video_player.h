#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/rgba_image.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"

namespace engine {

class VideoDecoder;

// Plays a video clip in game time: a clip ends once its length has passed, whether or not a decoder
// shows its pictures, so headless runs and the device agree on when a travel ends. With frame
// decoding switched on (VideoSystem) and a file present, the current picture is decoded for the window.
class VideoPlayer : public ComponentOf<VideoPlayer> {
 public:
  using EndListener = std::function<void(VideoPlayer&)>;

  VideoPlayer();
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  const Handle<VideoClip>& clip() const { return clip_; }
  // Stops what was playing.
  void setClip(Handle<VideoClip> clip);

  // From the start, or on from where a pause left it; playing again while playing goes on.
  void play();
  void pause();
  // Back to the start; fires no end event.
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double playbackTime() const { return time_; }
  // The clip's length, 0 without one.
  double length() const;

  bool playOnLoad = true;  // the scene's player starts by itself
  bool loop = false;       // a looping clip fires its end event at each wrap

  // Called once each time the clip reaches its end. Listeners are not copied with the component.
  void addEndListener(EndListener listener) { endListeners_.push_back(std::move(listener)); }

  // The sound source that carries the clip's sound track; it plays and stops with the video.
  void setAudioTarget(Handle<SoundSource> target) { audioTarget_ = std::move(target); }
  const Handle<SoundSource>& audioTarget() const { return audioTarget_; }

  // The decoded picture, or null when nothing is decoded.
  const RgbaImage* picture() const;

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

 private:
  void reachEnd();
  void openDecoder();

  Handle<VideoClip> clip_;
  Handle<SoundSource> audioTarget_;
  std::vector<EndListener> endListeners_;
  std::unique_ptr<VideoDecoder> decoder_;
  double time_ = 0.0;
  bool playing_ = false;
};

}  // namespace engine
