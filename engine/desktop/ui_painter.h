#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/rgba_image.h"
#include "engine/desktop/font_library.h"
#include "engine/desktop/gl_objects.h"
#include "engine/ui/rich_text.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class Log;
class Scene;
class SceneObject;
class Sprite;
struct PictureCaption;
class TextLabel;
struct TextRun;

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Draws the scene's canvases, each element after its parent in scene order: images as their colour (a
// sprite as the shapes and captions of its drawing, or a plain card in its path's colour where it has
// none, tinted by the colour, cut by its fill),
// labels as their rich-text runs in DejaVu Sans. Canvases over the screen go over the 3D picture, lower
// sort orders first; canvases in the world go into each camera's view, farthest first, hidden by what
// stands before them (after the view's see-through shapes, which therefore do not tint a board behind).
// Inactive objects and disabled components are not drawn; an element moved off its canvas simply lands off
// the screen. Needs a current GL 3.3 context for its whole life.
class UiPainter {
 public:
  // Null, with `error` set, when the shaders do not build. Fonts missing only cost the text (logged).
  static std::unique_ptr<UiPainter> create(Log& log, std::string& error);
  explicit UiPainter(Log& log) : log_(log) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // The frame's canvases, gathered once before the views draw; the two draws below use them, and the
  // screen's draw lets them go at the frame's end.
  void gather(const Scene& scene);
  // The canvases in the world as `camera` sees them, into the view it has just drawn (its viewport and
  // depth still bound). Costs nothing when the scene has none.
  void drawWorld(const Camera& camera);
  // The canvases over the screen, over everything.
  void drawScreen(Vec2 screenSize);

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
  };
  struct TextPicture {
    GlTexture texture;
    Vec2 size{0.0f};
    long lastUsed = 0;
  };
  struct FontDeleter {
    // Fonts exist only where the library was found.
    void operator()(TTF_Font* font) const { fontLibrary()->closeFont(font); }
  };
  using FontKey = std::tuple<int, bool, bool, bool>;  // pixel size, bold, italic, monospace

  void beginCanvases(const Mat4& projection, bool depthTested);
  void endCanvases();
  void drawTree(const SceneObject& object, bool isRoot, float alpha);
  void drawImage(const Image& image, const Rect& rect, float alpha);
  void drawLabel(const TextLabel& label, const Rect& rect, float scale, float alpha);
  // The lines broken again where they run wider than `width` screen pixels.
  std::vector<std::vector<TextRun>> wrapped(const std::vector<std::vector<TextRun>>& lines, float width,
                                            float scale);
  void drawTriangles(const std::vector<Vertex>& vertices, Vec4 colour, GLuint texture);
  void drawQuad(const Rect& rect, Rect uv, Vec4 colour, GLuint texture);
  TTF_Font* font(int pixelSize, bool bold, bool italic, bool monospace);
  const TextPicture* picture(const TextRun& run, int pixelSize);
  GLuint spriteTexture(const Sprite& sprite);
  void writeCaption(RgbaImage& image, const PictureCaption& caption, Vec2 pixelsPerUnit);

  Log& log_;
  const FontLibrary* ttf_ = nullptr;
  bool ttfStarted_ = false;
  bool fontsMissingLogged_ = false;
  GlProgram program_;
  GLint projection_ = -1, colour_ = -1, textured_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  std::map<FontKey, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
  std::map<std::string, TextPicture> pictures_;
  std::map<std::string, GlTexture> sprites_;
  std::vector<const Canvas*> screenCanvases_;
  std::vector<const Canvas*> worldCanvases_;
  std::vector<std::pair<float, const Canvas*>> farthestFirst_;
  long frame_ = 0;
};

// A stable colour for a name, the same on every run and different for different names: how sprites and
// other placeholder pictures tell themselves apart.
Vec4 placeholderColour(std::string_view name);

}  // namespace engine
