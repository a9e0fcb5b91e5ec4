#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine {

// SDL_ttf's functions, found in the library when the window's UI painter first starts rather than
// linked: the library and what it pulls in (FreeType, HarfBuzz, GLib) stay out of a program that draws
// no text, every headless run among them.
struct FontLibrary {
  decltype(&TTF_Init) init = nullptr;
  decltype(&TTF_Quit) quit = nullptr;
  decltype(&TTF_OpenFont) openFont = nullptr;
  decltype(&TTF_CloseFont) closeFont = nullptr;
  decltype(&TTF_RenderUTF8_Blended) renderUtf8Blended = nullptr;
};

// Loaded on the first call and kept; null, with the reason in `error`, when the library or one of these
// functions is missing.
const FontLibrary* fontLibrary(std::string* error = nullptr);

}  // namespace engine
