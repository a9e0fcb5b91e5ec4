#include "engine/desktop/font_library.h"

#include "engine/core/shared_library.h"

namespace engine {

namespace {
// The name the library is installed under for programs built against SDL_ttf 2.
constexpr const char* kFontLibraryFile = "libSDL2_ttf-2.0.so.0";
}  // namespace

const FontLibrary* fontLibrary(std::string* error) {
  static const BoundLibrary<FontLibrary> loaded(
      kFontLibraryFile, [](const SharedLibrary& library, FontLibrary& f, std::string& e) {
        return library.bind(f.init, "TTF_Init", e) && library.bind(f.quit, "TTF_Quit", e) &&
               library.bind(f.openFont, "TTF_OpenFont", e) && library.bind(f.closeFont, "TTF_CloseFont", e) &&
               library.bind(f.renderUtf8Blended, "TTF_RenderUTF8_Blended", e);
      });
  return loaded.get(error);
}

}  // namespace engine
