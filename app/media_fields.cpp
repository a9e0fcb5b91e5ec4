/*
 * Adds the material, playing and light fields to a printed object. Each is a callback that appends
 * its own text, starting with a space, and appends nothing when the object lacks the component, so
 * the fields can be combined freely.
 */
#include "app/media_fields.h"

#include "app/script_runner.h"
#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

namespace app {
namespace {

// The resource path where the material was loaded by one, else its own name; "none" for an empty slot.
std::string materialLabel(const engine::Renderer& renderer) {
  const engine::Material* m = renderer.material().get();
  if (m == nullptr) return "none";
  return m->path().empty() ? m->name() : m->path();
}

// The first component found decides, even when it is stopped: an object with a silent sound source
// and a running particle effect reports false. Nothing is returned only when it has none of the
// three.
std::optional<bool> playingState(const engine::SceneObject& object) {
  if (const auto* s = object.getComponent<engine::SoundSource>()) return s->isPlaying();
  if (const auto* p = object.getComponent<engine::ParticleSystem>()) return p->isPlaying();
  if (const auto* v = object.getComponent<engine::VideoPlayer>()) return v->isPlaying();
  return std::nullopt;
}

}  // namespace

void installMediaFields(ScriptRunner& runner) {
  runner.addObjectField([](const engine::SceneObject& object, std::string& line) {
    if (const auto* r = object.getComponent<engine::Renderer>()) line += " material=" + materialLabel(*r);
  });
  runner.addObjectField([](const engine::SceneObject& object, std::string& line) {
    // The outer test asks whether there is a state at all, the inner one what it is; a stopped
    // component still prints playing=0.
    if (auto playing = playingState(object)) line += *playing ? " playing=1" : " playing=0";
  });
  runner.addObjectField([](const engine::SceneObject& object, std::string& line) {
    if (const auto* l = object.getComponent<engine::Light>()) {
      line += " light=" + ScriptRunner::formatNumber(l->intensity()) + "," +
              ScriptRunner::formatNumber(l->range());
    }
  });
}

}  // namespace app
