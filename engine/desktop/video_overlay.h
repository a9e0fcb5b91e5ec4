#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/rgba_image.h"
#include "engine/desktop/gl_objects.h"

namespace engine {

class Scene;

// The picture of a playing video, or null: the first enabled player in scene order that is playing
// and has decoded a frame. A travel puts one player on screen at a time, so the first is the one.
const RgbaImage* playingVideoPicture(const Scene& scene);

// Draws the playing video's picture over the whole screen, stretched, after the 3D view and before
// the canvases, so a trip's skip button stays on top of its clip. Needs a current GL 3.3 context for its
// whole life.
class VideoOverlay {
 public:
  // Null, with `error` set, when the shaders do not build.
  static std::unique_ptr<VideoOverlay> create(std::string& error);
  VideoOverlay() = default;
  VideoOverlay(const VideoOverlay&) = delete;
  VideoOverlay& operator=(const VideoOverlay&) = delete;

  // Draws nothing while no video plays with a picture.
  void draw(const Scene& scene, Vec2 screenSize);

 private:
  GlProgram program_;
  GlVertexArray vertexArray_;
  GlTexture texture_;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace engine
