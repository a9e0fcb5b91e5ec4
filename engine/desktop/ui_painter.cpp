/*
 * Draws the user interface canvases as flat or textured triangles streamed through one vertex
 * buffer. Each frame starts with gather, which sorts the enabled canvases into world and screen
 * lists; drawWorld may then run for several cameras, and drawScreen comes last because it empties
 * both lists and drops text pictures long unused. Both walk the object tree through drawTree,
 * which passes the faded alpha down and draws images and labels. Text pictures, fonts and sprite
 * textures are made at first use and kept in caches, so a frame that shows nothing new mostly
 * reuses them.
 */
#include "engine/desktop/ui_painter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/rgba_image.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Locations 0 and 1 must agree with the attribute pointers set in create. The projection takes
// canvas units to clip space, for screen and world canvases alike.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
uniform mat4 projection;
out vec2 textureUv;
void main() {
  textureUv = uv;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The sampler is left at its default of unit 0, the unit drawTriangles binds to. The texture is
// multiplied by the colour, which is how white glyphs get their tint.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 textureUv;
out vec4 fragColour;
uniform vec4 colour;
uniform int textured;
uniform sampler2D picture;
void main() {
  fragColour = textured != 0 ? colour * texture(picture, textureUv) : colour;
}
)";

// A sprite is drawn at twice its size, so that it stays sharp where the canvas scales it up.
constexpr float kSpritePixelsPerUnit = 2.0f;
constexpr Vec2 kCardSize{128.0f, 64.0f};  // a sprite of no size of its own
constexpr float kCardFrame = 3.0f;
constexpr float kCardFrameShade = 0.55f;
// The caption's letters at their full size stand this many times their font's pixel size.
constexpr float kCaptionLineHeight = 1.2f;
// Steps in a full turn. At 7.5 degrees each, the corners at 45, 135, 225 and 315 degrees fall on
// step ends, so a full square fan covers its whole rectangle.
constexpr int kRadialSegments = 48;
constexpr long kTextKeptFrames = 120;  // a label's picture outlives a few frames of not being shown
constexpr float kTwoPi = 6.28318530718f;

Vec4 toVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// The folder and name are joined as they stand, with no separator put between them. Bold with
// italic has to be tested first, or it would end as plain bold.
std::string fontFile(bool bold, bool italic, bool monospace) {
  const char* style = bold && italic ? "-BoldOblique" : bold ? "-Bold" : italic ? "-Oblique" : "";
  return std::string(kFontFolder) + (monospace ? "DejaVuSansMono" : "DejaVuSans") + style + ".ttf";
}

// Expects tightly packed rows unless the caller has set a row length, and leaves the texture
// bound. The minifying filter must be set: GL's default wants mipmaps, and without them the
// texture would be incomplete. Clamping keeps linear filtering from bleeding the opposite edge in
// at the borders.
void uploadRgba(GLuint texture, int width, int height, const void* pixels, GLint filter) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A framed card in the path's colour, so that sprites of one screen stay apart and the same sprite looks
// the same everywhere.
SpriteDrawing plainCard(std::string_view path, Vec2 size) {
  const Vec4 c = placeholderColour(path);
  const Rect whole{Vec2(0.0f), size};
  // Two shapes over the same area: the card itself, then a frame 3 units wide at 0.55 of its
  // colour, so a channel of 0.9 becomes 0.495. Alpha is 1 in both.
  return {.shapes = {{.colour = {c.r, c.g, c.b, 1.0f}, .area = whole},
                     {.colour = {kCardFrameShade * c.r, kCardFrameShade * c.g, kCardFrameShade * c.b, 1.0f},
                      .area = whole,
                      .line = kCardFrame}}};
}

// Runs split at line breaks, as the lines they make.
std::vector<std::vector<TextRun>> splitLines(const std::vector<TextRun>& runs) {
  // Starts with one line, so text without a break, or no text at all, still gives a line. "a\n\nb"
  // gives three, the middle one without runs, and a break at the end leaves an empty last line. A
  // run with no break joins the line the previous run ended on.
  std::vector<std::vector<TextRun>> lines(1);
  for (const TextRun& run : runs) {
    std::size_t from = 0;
    while (true) {
      const std::size_t cut = run.text.find('\n', from);
      TextRun piece{run.text.substr(from, cut == std::string::npos ? std::string::npos : cut - from),
                    run.style};
      if (!piece.text.empty()) lines.back().push_back(std::move(piece));
      if (cut == std::string::npos) break;
      lines.emplace_back();
      from = cut + 1;
    }
  }
  return lines;
}

}  // namespace

Vec4 placeholderColour(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and builds
  for (char ch : name) {
    // The cast matters where char is signed: bytes above 127 would otherwise be sign-extended and
    // change the hash from platform to platform.
    hash ^= static_cast<std::uint8_t>(ch);
    hash *= 16777619u;
  }
  // A hue from the hash at a fixed, readable saturation and brightness.
  const float hue = static_cast<float>(hash % 360u) / 60.0f;
  // Rises and falls between 0 and 1 as the hue crosses a sector, giving the channel in between. A
  // hash remainder of 90 is hue 1.5, so x is 0.5, mid is 0.6 and case 1 returns (0.6, 0.9, 0.3).
  const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
  constexpr float kLow = 0.3f, kHigh = 0.9f;
  const float mid = kLow + (kHigh - kLow) * x;
  switch (static_cast<int>(hue)) {
    case 0:
      return {kHigh, mid, kLow, 1.0f};
    case 1:
      return {mid, kHigh, kLow, 1.0f};
    case 2:
      return {kLow, kHigh, mid, 1.0f};
    case 3:
      return {kLow, mid, kHigh, 1.0f};
    case 4:
      return {mid, kLow, kHigh, 1.0f};
    // Sector 5: the remainder stays below 360, so the hue stays below 6.
    default:
      return {kHigh, kLow, mid, 1.0f};
  }
}

// Needs a current GL context. Null is returned just for shaders that do not build; with no font
// library the painter still comes back and draws images, and its labels are skipped.
std::unique_ptr<UiPainter> UiPainter::create(Log& log, std::string& error) {
  GlProgram program = linkGlProgram(kVertexShader, kFragmentShader, error);
  if (!program) return nullptr;
  auto painter = std::make_unique<UiPainter>(log);
  painter->program_ = std::move(program);
  const GLuint p = painter->program_.get();
  painter->projection_ = glGetUniformLocation(p, "projection");
  painter->colour_ = glGetUniformLocation(p, "colour");
  painter->textured_ = glGetUniformLocation(p, "textured");
  painter->vertexArray_ = makeGlVertexArray();
  painter->buffer_ = makeGlBuffer();
  // The vertex array records the attribute layout together with the buffer bound at each pointer
  // call, so the buffer has to be bound before them.
  glBindVertexArray(painter->vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, painter->buffer_.get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  std::string missing;
  painter->ttf_ = fontLibrary(&missing);
  // Zero is success. The flag guards later font use and decides whether the destructor has to shut
  // the library down.
  painter->ttfStarted_ = painter->ttf_ != nullptr && painter->ttf_->init() == 0;
  if (!painter->ttfStarted_) {
    log.error(std::string("text cannot be drawn: ") + (painter->ttf_ == nullptr ? missing : SDL_GetError()));
  }
  return painter;
}

UiPainter::~UiPainter() {
  // Fonts must be closed while the library still runs. Left to the members' own destruction, they
  // would be closed after quit.
  fonts_.clear();
  if (ttfStarted_) ttf_->quit();
}

void UiPainter::gather(const Scene& scene) {
  // The clock that text pictures are aged by.
  ++frame_;
  screenCanvases_.clear();
  worldCanvases_.clear();
  // Plain pointers are kept, so the canvases must stay alive until drawScreen clears the lists.
  for (const Canvas* canvas : scene.findComponents<Canvas>()) {
    if (canvas->enabled()) (canvas->inWorld() ? worldCanvases_ : screenCanvases_).push_back(canvas);
  }
  // Lower orders are drawn first and end up underneath; a stable sort leaves equal ones in the
  // order the scene gave them. World canvases are not sorted here, as their order depends on the
  // camera.
  std::stable_sort(screenCanvases_.begin(), screenCanvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

void UiPainter::beginCanvases(const Mat4& projection, bool depthTested) {
  if (depthTested) {
    // Tested against the view's scene but not written: boards are thin, their texts' margins are
    // clear, and the farthest comes first, so nearer ones cover it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // Quads wind counter-clockwise and radial fans clockwise, so culling would lose one or the
  // other, and a world canvas can also be seen from behind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up properly: half-transparent
  // over opaque gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_.get());
  glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
  glBindVertexArray(vertexArray_.get());
  // The array buffer binding is not part of the vertex array, and drawTriangles uploads to
  // whatever is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
}

void UiPainter::endCanvases() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Clearing depth obeys the write mask, so leaving it off would keep the next depth clear from
  // working. The depth test and culling stay as beginCanvases set them.
  glDepthMask(GL_TRUE);
}

// Expects the view's viewport and depth to be in place still. The list is left as it was, so the
// next camera can draw the same canvases in its own order.
void UiPainter::drawWorld(const Camera& camera) {
  if (worldCanvases_.empty()) return;
  const Vec3 eye = camera.object().position();
  const Vec3 forward = camera.object().forward();
  farthestFirst_.clear();
  for (const Canvas* canvas : worldCanvases_) {
    // Depth along the view direction, not distance: boards side by side in a plane facing the
    // camera count as equally far.
    farthestFirst_.emplace_back(glm::dot(canvas->object().position() - eye, forward), canvas);
  }
  std::stable_sort(farthestFirst_.begin(), farthestFirst_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  beginCanvases(viewProjection, true);
  for (const auto& [depth, canvas] : farthestFirst_) {
    // Read from the right: canvas units to world, then to clip space. This replaces the matrix
    // beginCanvases loaded, once per canvas.
    const Mat4 projection = viewProjection * canvas->canvasToWorld();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
    drawTree(canvas->object(), true, groupAlpha(canvas->object()));
  }
  endCanvases();
}

void UiPainter::drawScreen(Vec2 screenSize) {
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
  // One unit is one pixel, with the origin at the bottom left.
  beginCanvases(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y), false);
  for (const Canvas* canvas : screenCanvases_) drawTree(canvas->object(), true, groupAlpha(canvas->object()));
  endCanvases();
  screenCanvases_.clear();
  worldCanvases_.clear();

  // A picture last used in frame 10 survives frame 130 and goes in frame 131. This waits until
  // drawing is over, because drawLabel holds pointers into the cache.
  std::erase_if(pictures_,
                [this](const auto& entry) { return frame_ - entry.second.lastUsed > kTextKeptFrames; });
}

// Parents are drawn before their children, so children lie on top. The root's alpha must arrive
// complete, since its own group is not multiplied in here; below it factors combine, so 0.5 inside
// 0.5 draws at 0.25.
void UiPainter::drawTree(const SceneObject& object, bool isRoot, float alpha) {
  if (!object.activeInHierarchy()) return;
  // A canvas inside another draws in its own turn, by its own sort order.
  if (!isRoot && object.getComponent<Canvas>() != nullptr) return;
  if (!isRoot) alpha *= ownGroupAlpha(object);
  if (alpha <= 0.0f) return;  // a faded-out group hides all it holds
  // An object without a rectangle draws nothing itself, but its children are still visited. Within
  // one object, images go under labels.
  if (const UiRect* rect = object.getComponent<UiRect>()) {
    const Rect screen = rect->screenRect();
    const Canvas* canvas = rect->canvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    for (const Image* image : object.getComponents<Image>()) {
      if (image->enabled()) drawImage(*image, screen, alpha);
    }
    for (const TextLabel* label : object.getComponents<TextLabel>()) {
      if (label->enabled()) drawLabel(*label, screen, scale, alpha);
    }
  }
  for (const auto& child : object.children()) drawTree(*child, false, alpha);
}

void UiPainter::drawImage(const Image& image, const Rect& rect, float alpha) {
  Vec4 colour = toVec4(image.color);
  colour.a *= alpha;
  // Zero means no texture: an image without a sprite is a plain block of its colour.
  GLuint texture = 0;
  if (const Sprite* sprite = image.sprite.get()) texture = spriteTexture(*sprite);
  const float fill = image.fillAmount();
  Rect part = rect;
  Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
  switch (image.fillMethod) {
    case FillMethod::Whole:
      break;
    case FillMethod::Horizontal:
      // The rectangle and the texture range are cut together, so the picture is uncovered rather
      // than squeezed: at 0.25 a width of 200 becomes 50 and shows the left quarter.
      part.max.x = rect.min.x + rect.size().x * fill;
      uv.max.x = fill;
      break;
    case FillMethod::Vertical:
      part.max.y = rect.min.y + rect.size().y * fill;
      // Filling rises from the bottom, and v runs down the picture, so at 0.25 the range is 0.75
      // to 1, its bottom quarter.
      uv.min.y = 1.0f - fill;
      break;
    case FillMethod::Radial: {
      // Round from the top, clockwise, as a fan about the centre.
      std::vector<Vertex> fan;
      const Vec2 centre = rect.center();
      const Vec2 half = rect.size() * 0.5f;
      auto at = [&](float turn) {
        const Vec2 dir{std::sin(turn * kTwoPi), std::cos(turn * kTwoPi)};
        // Dividing by the larger part pushes the direction out to the edge of a square, so the fan
        // fills a rectangle, not an ellipse. A turn of 0.125 becomes (1, 1), the upper right
        // corner, with texture position (1, 0). Sine and cosine are never both zero, so the
        // divisor is not either.
        const Vec2 clampedDir = dir / std::max(std::abs(dir.x), std::abs(dir.y));
        const Vec2 p = centre + clampedDir * half;
        return Vertex{p, {0.5f + 0.5f * clampedDir.x, 0.5f - 0.5f * clampedDir.y}};
      };
      // Steps grow with the fill: a half needs 24. At least one keeps the count usable as a
      // divisor; the loop's own test leaves the fan empty at fill 0, and drawTriangles ignores an
      // empty list.
      const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
      for (int s = 0; s < segments && fill > 0.0f; ++s) {
        fan.push_back({centre, {0.5f, 0.5f}});
        fan.push_back(at(fill * static_cast<float>(s) / segments));
        fan.push_back(at(fill * static_cast<float>(s + 1) / segments));
      }
      drawTriangles(fan, colour, texture);
      return;
    }
  }
  drawQuad(part, uv, colour, texture);
}

// Breaks lines by measuring each word's rendered picture, at the same pixel size drawLabel uses,
// so the pictures made here are found in the cache when drawn. Each input line gives at least one
// output line, which keeps blank lines.
std::vector<std::vector<TextRun>> UiPainter::wrapped(const std::vector<std::vector<TextRun>>& lines,
                                                     float width, float scale) {
  std::vector<std::vector<TextRun>> out;
  for (const auto& line : lines) {
    out.emplace_back();
    float used = 0.0f;
    for (const TextRun& run : line) {
      const int pixels = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
      // Words with the spaces after them: a break falls before a word, never inside one.
      for (std::size_t from = 0; from < run.text.size();) {
        std::size_t end = run.text.find(' ', from);
        // The piece ends after the spaces that follow the word: "to be" splits into "to " and
        // "be". Those spaces count towards the width.
        end = end == std::string::npos ? run.text.size() : run.text.find_first_not_of(' ', end);
        if (end == std::string::npos) end = run.text.size();
        TextRun word{run.text.substr(from, end - from), run.style};
        const TextPicture* pic = picture(word, pixels);
        const float wide = pic != nullptr ? pic->size.x : 0.0f;
        // With a width of 100, a word of 50 after one of 60 starts a new line. The first test
        // keeps a word wider than the whole width from leaving an empty line before it; such a
        // word simply overhangs.
        if (used > 0.0f && used + wide > width) {
          out.emplace_back();
          used = 0.0f;
        }
        used += wide;
        out.back().push_back(std::move(word));
        from = end;
      }
    }
  }
  return out;
}

void UiPainter::drawLabel(const TextLabel& label, const Rect& rect, float scale, float alpha) {
  if (!ttfStarted_) return;
  // Measured first, drawn second: the block's height must be known before the first line can be
  // placed. The pointers are held across further picture calls, so the cache has to keep its
  // entries in place as it grows.
  std::vector<std::vector<const TextPicture*>> lines;
  std::vector<std::vector<Vec4>> tints;
  std::vector<Vec2> lineSizes;
  float blockHeight = 0.0f;
  std::vector<std::vector<TextRun>> laidOut = splitLines(label.runs());
  if (label.wrap) laidOut = wrapped(laidOut, rect.size().x, scale);
  for (const auto& runs : laidOut) {
    std::vector<const TextPicture*> pictures;
    std::vector<Vec4> colours;
    // Starting from the label's own font size gives a line without pictures its height, so blank
    // lines still take up room.
    Vec2 size{0.0f, static_cast<float>(label.fontSize) * scale};
    for (const TextRun& run : runs) {
      const int pixels = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
      const TextPicture* pic = picture(run, pixels);
      if (pic == nullptr) continue;
      pictures.push_back(pic);
      colours.push_back(toVec4(run.style.color) * Vec4(1.0f, 1.0f, 1.0f, alpha));
      size.x += pic->size.x;
      size.y = std::max(size.y, pic->size.y);
    }
    lines.push_back(std::move(pictures));
    tints.push_back(std::move(colours));
    lineSizes.push_back(size);
    blockHeight += size.y;
  }
  // Relies on the alignments being numbered row by row in threes: 5 is column 2, row 1, so right
  // and middle.
  const int align = static_cast<int>(label.alignment);
  const int column = align % 3;  // left, centre, right
  const int row = align / 3;     // upper, middle, lower
  // The top edge of the text block, with y up. In a rectangle from 0 to 100, a block 40 high
  // starts at 100, 70 or 40.
  float top = row == 0   ? rect.max.y
              : row == 1 ? rect.center().y + blockHeight * 0.5f
                         : rect.min.y + blockHeight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Vec2 size = lineSizes[i];
    float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - size.x * 0.5f : rect.max.x - size.x;
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      const TextPicture& pic = *lines[i][j];
      // Rounded to whole units, which on a screen canvas puts glyph pixels on screen pixels and
      // keeps them sharp. The running x stays unrounded, so the errors do not add up along the
      // line.
      const float left = std::round(x);
      // The bottom of the line, shared by its pictures, so smaller ones stand on the same lower
      // edge as the tallest.
      const float y = std::round(top - size.y);
      drawQuad({{left, y}, {left + pic.size.x, y + pic.size.y}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, tints[i][j],
               pic.texture.get());
      x += pic.size.x;
    }
    top -= size.y;
  }
}

void UiPainter::drawQuad(const Rect& rect, Rect uv, Vec4 colour, GLuint texture) {
  // Texture rows run from the top of the picture down, screen y runs up.
  const std::vector<Vertex> quad = {
      {rect.min, {uv.min.x, uv.max.y}}, {{rect.max.x, rect.min.y}, {uv.max.x, uv.max.y}},
      {rect.max, {uv.max.x, uv.min.y}}, {rect.min, {uv.min.x, uv.max.y}},
      {rect.max, {uv.max.x, uv.min.y}}, {{rect.min.x, rect.max.y}, {uv.min.x, uv.min.y}},
  };
  drawTriangles(quad, colour, texture);
}

// Draws with the program, matrix and buffer set by beginCanvases, so it works just between that
// call and endCanvases.
void UiPainter::drawTriangles(const std::vector<Vertex>& vertices, Vec4 colour, GLuint texture) {
  if (vertices.empty() || colour.a <= 0.0f) return;
  glUniform4fv(colour_, 1, glm::value_ptr(colour));
  glUniform1i(textured_, texture != 0 ? 1 : 0);
  if (texture != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
  }
  // A fresh store for each draw lets the driver hand out new memory instead of waiting for the
  // previous draw to finish reading.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

TTF_Font* UiPainter::font(int pixelSize, bool bold, bool italic, bool monospace) {
  const FontKey key{pixelSize, bold, italic, monospace};
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  if (!ttfStarted_) return nullptr;
  TTF_Font* opened = ttf_->openFont(fontFile(bold, italic, monospace).c_str(), pixelSize);
  // A missing styled face falls back to the plain one, kept under the style asked for, so the
  // search is not repeated.
  if (opened == nullptr && (bold || italic || monospace))
    opened = ttf_->openFont(fontFile(false, false, false).c_str(), pixelSize);
  if (opened == nullptr && !fontsMissingLogged_) {
    fontsMissingLogged_ = true;
    log_.error(fmt::format("no font for text under {}: {}", kFontFolder, SDL_GetError()));
  }
  // A failure is stored as null too, which spares the disk a retry for each label in each frame.
  return fonts_.emplace(key, std::unique_ptr<TTF_Font, FontDeleter>(opened)).first->second.get();
}

const UiPainter::TextPicture* UiPainter::picture(const TextRun& run, int pixelSize) {
  std::string key = run.text;
  // The separator keeps text and size apart: without it "a1" at size 2 and "a" at size 12 would
  // share a key.
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += run.style.bold ? 'b' : '-';
  key += run.style.italic ? 'i' : '-';
  key += run.style.monospace ? 'm' : '-';
  auto found = pictures_.find(key);
  if (found == pictures_.end()) {
    TTF_Font* f = font(pixelSize, run.style.bold, run.style.italic, run.style.monospace);
    if (f == nullptr) return nullptr;
    // White glyphs, tinted by the run's colour when drawn, so one picture serves every colour.
    SDL_Surface* rendered = ttf_->renderUtf8Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return nullptr;
    // This format is red, green, blue, alpha in byte order on any machine, matching what
    // uploadRgba tells GL.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) return nullptr;
    TextPicture made{makeGlTexture(), {static_cast<float>(rgba->w), static_cast<float>(rgba->h)}, frame_};
    // Surface rows can be padded, and GL counts the row length in pixels: a pitch of 48 bytes is
    // 12 pixels even if the picture is 10 wide. It goes back to 0 afterwards, or the next upload
    // would step through its rows wrongly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    uploadRgba(made.texture.get(), rgba->w, rgba->h, rgba->pixels, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    found = pictures_.emplace(std::move(key), std::move(made)).first;
  }
  // Set on every request, measuring in wrapped included, so a label in use does not lose its
  // pictures.
  found->second.lastUsed = frame_;
  return &found->second;
}

void UiPainter::writeCaption(RgbaImage& image, const PictureCaption& caption, Vec2 pixelsPerUnit) {
  if (caption.text.empty()) return;
  const float left = caption.area.min.x * pixelsPerUnit.x;
  const float right = caption.area.max.x * pixelsPerUnit.x;
  // Caption areas have y up and image rows run down, so the area's top edge gives the smaller row.
  // In an image 128 high at 2 pixels per unit, y 10 to 30 becomes rows 68 to 108.
  const float top = static_cast<float>(image.height) - caption.area.max.y * pixelsPerUnit.y;
  const float bottom = static_cast<float>(image.height) - caption.area.min.y * pixelsPerUnit.y;
  const float boxWidth = right - left, boxHeight = bottom - top;
  if (boxWidth < 1.0f || boxHeight < 1.0f) return;
  // Hands back a surface the caller has to free, or null when there is no font or the text does
  // not render.
  auto render = [&](int pixels) -> SDL_Surface* {
    TTF_Font* f = font(pixels, caption.bold, false, false);
    if (f == nullptr) return nullptr;
    SDL_Surface* rendered = ttf_->renderUtf8Blended(f, caption.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    return rgba;
  };
  // As tall as the area lets the line be, then smaller where the words are wider than it.
  int pixels = std::max(1, static_cast<int>(boxHeight / kCaptionLineHeight));
  SDL_Surface* text = render(pixels);
  if (text == nullptr) return;
  // A box of 100 by 40 starts at 33 pixels; if the words come out 200 wide, fit is 0.5 and they
  // are rendered again at 16. Rendering anew keeps the letters crisper than shrinking the picture
  // would.
  const float fit = std::min(boxWidth / static_cast<float>(text->w), boxHeight / static_cast<float>(text->h));
  if (fit < 1.0f) {
    SDL_FreeSurface(text);
    pixels = std::max(1, static_cast<int>(static_cast<float>(pixels) * fit));
    text = render(pixels);
    if (text == nullptr) return;
  }
  const int x0 = static_cast<int>(std::lround(left + (boxWidth - static_cast<float>(text->w)) * 0.5f));
  const int row0 = static_cast<int>(std::lround(top + (boxHeight - static_cast<float>(text->h)) * 0.5f));
  for (int y = 0; y < text->h; ++y) {
    const int row = row0 + y;
    // The second size is not measured again and cannot go below one pixel, so the text may still
    // overhang; what falls outside the area is cut off here and in the column test.
    if (static_cast<float>(row) < top || static_cast<float>(row) >= bottom) continue;
    const auto* source =
        static_cast<const std::uint8_t*>(text->pixels) + static_cast<std::ptrdiff_t>(y) * text->pitch;
    for (int x = 0; x < text->w; ++x) {
      const int column = x0 + x;
      if (static_cast<float>(column) < left || static_cast<float>(column) >= right) continue;
      // The glyphs are white, so their alpha alone carries the shape, used as the strength of the
      // caption's colour.
      blendOnto(image, column, row, caption.colour, static_cast<float>(source[x * 4 + 3]) / 255.0f);
    }
  }
  SDL_FreeSurface(text);
}

// The cache goes by path alone: the first sprite drawn under a path settles the texture for later
// ones, whatever their size or drawing.
GLuint UiPainter::spriteTexture(const Sprite& sprite) {
  auto found = sprites_.find(sprite.path());
  if (found == sprites_.end()) {
    // A size below 1 either way counts as none, which also keeps the divisions further down away
    // from zero.
    const Vec2 size = sprite.size.x >= 1.0f && sprite.size.y >= 1.0f ? sprite.size : kCardSize;
    // One branch yields a temporary, so the result is a temporary as well, and binding it to the
    // reference keeps it alive to the end of the block.
    const SpriteDrawing& drawing = sprite.drawing ? *sprite.drawing : plainCard(sprite.path(), size);
    RgbaImage image = paintShapes(drawing, size, kSpritePixelsPerUnit);
    // Taken from the finished image rather than the constant, so captions line up with the
    // whole-pixel size it really has.
    const Vec2 pixelsPerUnit{static_cast<float>(image.width) / size.x,
                             static_cast<float>(image.height) / size.y};
    for (const PictureCaption& caption : drawing.captions) writeCaption(image, caption, pixelsPerUnit);
    GlTexture texture = makeGlTexture();
    uploadRgba(texture.get(), image.width, image.height, image.pixels.data(), GL_LINEAR);
    found = sprites_.emplace(sprite.path(), std::move(texture)).first;
  }
  return found->second.get();
}

}  // namespace engine
