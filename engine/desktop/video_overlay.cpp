/*
 * Shows the playing video by finding its current picture and stretching it over the whole screen.
 * Creation builds the program, an empty vertex array and a texture without storage. Each draw then
 * looks the picture up afresh, sends its pixels to that one texture and draws two triangles. The
 * size kept between draws decides whether the texture gets new storage or only new pixels.
 */
#include "engine/desktop/video_overlay.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

namespace engine {

namespace {

// One strip over the screen made from the vertex number alone, so the overlay needs no vertex buffer.
// Pictures come rows from the top; the texture's first row is its bottom, hence the flipped v.
constexpr const char* kVertexShader = R"(#version 330 core
out vec2 textureUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  textureUv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 textureUv;
out vec4 fragColour;
uniform sampler2D picture;
void main() {
  fragColour = vec4(texture(picture, textureUv).rgb, 1.0);
}
)";

// Vertex numbers 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1). Number 2, for example,
// lands at (-1,1), the top left, with uv (0,0), the picture's first row.
constexpr GLsizei kStripVertices = 4;

}  // namespace

const RgbaImage* playingVideoPicture(const Scene& scene) {
  for (const VideoPlayer* player : scene.findComponents<VideoPlayer>()) {
    if (!player->enabled() || !player->isPlaying()) continue;
    // A player that is playing but has no usable picture yet is passed over, and the search goes
    // on.
    if (const RgbaImage* picture = player->picture(); picture != nullptr && picture->valid()) return picture;
  }
  return nullptr;
}

std::unique_ptr<VideoOverlay> VideoOverlay::create(std::string& error) {
  GlProgram program = linkGlProgram(kVertexShader, kFragmentShader, error);
  if (!program) return nullptr;
  auto overlay = std::make_unique<VideoOverlay>();
  overlay->program_ = std::move(program);
  overlay->vertexArray_ = makeGlVertexArray();
  overlay->texture_ = makeGlTexture();
  glBindTexture(GL_TEXTURE_2D, overlay->texture_.get());
  // Only level 0 is ever uploaded, and the default minifying filter wants mipmaps, without which
  // the texture would sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return overlay;
}

void VideoOverlay::draw(const Scene& scene, Vec2 screenSize) {
  const RgbaImage* picture = playingVideoPicture(scene);
  if (picture == nullptr) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A clip's frames keep one size, so after its first frame only the pixels are sent.
  if (picture->width != textureWidth_ || picture->height != textureHeight_) {
    textureWidth_ = picture->width;
    textureHeight_ = picture->height;
    // The kept size starts at 0 by 0, so the first picture comes through here and gets the storage
    // that glTexSubImage2D needs.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->pixels.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, textureWidth_, textureHeight_, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture->pixels.data());
  }
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
  // With the depth test off, the 3D view's depth cannot hide the strip. These three states stay
  // off afterwards, so later drawing must set its own.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_.get());
  glBindVertexArray(vertexArray_.get());
  glDrawArrays(GL_TRIANGLE_STRIP, 0, kStripVertices);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
