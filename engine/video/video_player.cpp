/*
 * Runs a clip on the game's clock and lets the decoder follow it. onFrame() adds the frame's time,
 * brings the picture up to it and calls reachEnd() once the length has passed; the decoder's state
 * never decides when a clip ends. play() opens or rewinds the decoder only at time 0, so resuming
 * after a pause keeps the picture.
 */
#include "engine/video/video_player.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/video/internal/video_decoder.h"
#include "engine/video/video_system.h"

namespace engine {

// The copy starts stopped at time 0 and without a decoder, which it opens on its own first play().
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ComponentOf<VideoPlayer>(other),
      playOnLoad(other.playOnLoad),
      loop(other.loop),
      clip_(other.clip_),
      audioTarget_(other.audioTarget_) {}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setClip(Handle<VideoClip> clip) {
  stop();
  clip_ = std::move(clip);
  // openDecoder() would otherwise rewind the old clip's file.
  decoder_.reset();
}

double VideoPlayer::length() const {
  const VideoClip* c = clip_.get();
  return c != nullptr ? c->length() : 0.0;
}

const RgbaImage* VideoPlayer::picture() const {
  // Null also between opening the decoder and its first decoded frame.
  return decoder_ != nullptr && decoder_->frameTime() >= 0.0 ? &decoder_->frame() : nullptr;
}

void VideoPlayer::openDecoder() {
  const VideoClip* c = clip_.get();
  const VideoSystem* video = engine().system<VideoSystem>();
  if (c == nullptr || c->file().empty() || video == nullptr || !video->decodeFrames()) return;
  if (decoder_ != nullptr && decoder_->rewind()) return;
  std::string error;
  decoder_ = VideoDecoder::open(c->file(), &error);
  if (decoder_ == nullptr) {
    log().errorOnce(fmt::format("Video \"{}\" on \"{}\" cannot be decoded ({}); it plays without pictures",
                                c->file(), object().name(), error));
  }
}

void VideoPlayer::play() {
  if (playing_) return;
  if (!clip_) {
    log().errorOnce(
        fmt::format("Video player on \"{}\" has no clip ({})", object().name(), clip_.describe()));
    return;
  }
  // A clip that has run out starts over.
  if (time_ >= length()) time_ = 0.0;
  if (time_ == 0.0) openDecoder();
  playing_ = true;
  if (auto* sound = audioTarget_.get()) sound->play();
}

void VideoPlayer::pause() {
  playing_ = false;
  if (auto* sound = audioTarget_.get()) sound->stop();
}

void VideoPlayer::stop() {
  pause();
  time_ = 0.0;
}

void VideoPlayer::reachEnd() {
  const double clipLength = length();
  // The overshoot is kept so that loops do not drift: 2.05 seconds into a 2 second clip wraps to
  // 0.05.
  if (loop && clipLength > 0.0) {
    while (time_ >= clipLength) time_ -= clipLength;
    openDecoder();
  } else {
    time_ = clipLength;
    playing_ = false;
  }
  // Runs over a copy, since a listener may add another and so move the vector's storage. The
  // player's state is settled first, so a listener can call play() or setClip().
  const std::vector<EndListener> listeners = endListeners_;
  for (const auto& listener : listeners) listener(*this);
}

void VideoPlayer::onEnable() {
  if (playOnLoad && clip_) play();
}

void VideoPlayer::onDisable() {
  stop();
}

void VideoPlayer::onFrame() {
  if (!playing_) return;
  time_ += static_cast<double>(time().deltaTime);
  if (decoder_ != nullptr) decoder_->advanceTo(time_);
  if (time_ >= length()) reachEnd();
}

}  // namespace engine
