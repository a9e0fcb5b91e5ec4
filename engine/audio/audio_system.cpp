#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/internal/attenuation.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

void AudioSystem::track(SoundSource& source) {
  Handle<SoundSource> h(&source);
  if (std::find(sources_.begin(), sources_.end(), h) == sources_.end()) sources_.push_back(h);
}

void AudioSystem::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->setPaused(paused);
}

float AudioSystem::gainOf(const SoundSource& source) const {
  return gainOf(source, source.scene().findComponent<SoundListener>());
}

float AudioSystem::gainOf(const SoundSource& source, const SoundListener* l) const {
  float gain = source.volume * master_;
  if (const MixerGroup* g = source.outputGroup().get()) gain *= g->gain();
  // No listener: heard as if standing on the source, rather than silenced by a scene's omission.
  if (l != nullptr) {
    const float distance = glm::length(source.object().position() - l->object().position());
    gain *= spatialGain(distanceAttenuation(distance, source.minDistance(), source.maxDistance()),
                        source.spatialBlend);
  }
  return std::max(gain, 0.0f);
}

VoiceId AudioSystem::startVoice(const SoundSource& source) {
  return startVoice(source, source.clip().require(), source.loop);
}

VoiceId AudioSystem::startVoice(const SoundSource& source, const AudioClip& clip, bool loop) {
  VoiceRequest request;
  request.clipPath = clip.path();
  request.file = clip.file();
  request.objectName = source.object().name();
  request.loop = loop;
  request.gain = gainOf(source);
  request.pitch = source.pitch;
  if (const MixerGroup* g = source.outputGroup().get()) request.group = g->id();
  return backend_->start(request);
}

void AudioSystem::onFrameEnd(Engine& engine) {
  const double now = engine.time().time;
  std::erase_if(sources_, [](const Handle<SoundSource>& h) { return h.empty(); });
  // Over a copy: a clip ending can start nothing new, but a delayed start adds no entry either way.
  const std::vector<Handle<SoundSource>> walk = sources_;
  // The listener is looked up once per scene for the whole walk: nothing in it adds or removes one.
  const Scene* listenerScene = nullptr;
  const SoundListener* listener = nullptr;
  for (const auto& h : walk) {
    SoundSource* s = h.get();
    if (s == nullptr) continue;
    s->advance(now);
    if (&s->scene() != listenerScene) {
      listenerScene = &s->scene();
      listener = listenerScene->findComponent<SoundListener>();
    }
    const float gain = gainOf(*s, listener);
    if (s->voice_ != kNoVoice) backend_->setGain(s->voice_, gain);
    for (const auto& shot : s->oneShots_) backend_->setGain(shot.voice, gain);
  }
  std::erase_if(sources_, [](const Handle<SoundSource>& h) {
    const SoundSource* s = h.get();
    return s == nullptr || !s->sounding();
  });
}

}  // namespace engine
