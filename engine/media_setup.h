#pragma once

#include <string>

namespace engine {

class Engine;

// Adds the media services: audio (SDL_mixer, or the recording null backend when headless), rendering
// state, video (pictures decoded only with a window) and screen capture, plus the sound-file loader
// over `assetRoot` (none when empty).
void installMedia(Engine& engine, bool headless, const std::string& assetRoot = {});

}  // namespace engine
