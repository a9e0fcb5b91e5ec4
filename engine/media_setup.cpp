/*
 * Registers the media systems with the engine, choosing an audio backend first. A windowed run
 * asks the desktop for its mixer; a headless one never calls it.
 */
#include "engine/media_setup.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/capture/screen_capture.h"
#include "engine/engine.h"
#include "engine/render/render_settings.h"
#include "engine/video/video_system.h"
#include "engine/window/window.h"

namespace engine {

void installMedia(Engine& engine, bool headless, const std::string& assetRoot) {
  std::unique_ptr<AudioBackend> backend;
  if (!headless) {
    std::string error;
    if (const Desktop* d = desktop(&error))
      backend = d->openMixer(engine.log());
    else
      engine.log().error("no sound: " + error);
  }
  // Catches three cases: a headless run, no desktop, and a mixer that came back null. AudioSystem
  // therefore gets a backend whichever way the run starts.
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  engine.addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  engine.addSystem(std::make_unique<RenderSystem>());
  engine.addSystem(std::make_unique<VideoSystem>(!headless));
  engine.addSystem(std::make_unique<ScreenCapture>(kDefaultScreenWidth, kDefaultScreenHeight));
  if (!assetRoot.empty()) installClipLoader(engine.resources(), assetRoot);
}

}  // namespace engine
