#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/gl_objects.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"

namespace engine {

class Camera;
class Scene;

inline constexpr Vec4 kSkyColour{0.47f, 0.62f, 0.82f, 1.0f};
// What a renderer with no material looks like: loud, so that a missing material is seen at once.
inline constexpr Vec4 kFallbackColour{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr int kMaxLights = 8;

// Draws a scene's renderers as their placeholder shapes in their first material's base colour (a white one
// in its path's placeholder colour instead), lit by
// the scene's lights over its ambient colour (a scene with no light shows its colours flat), fogged as
// its render settings say, materials with alpha below 1 blended back to front over the opaque ones.
// Needs a current GL 3.3 context for its whole life.
class ScenePainter {
 public:
  // Null, with `error` set, when the shaders do not build.
  static std::unique_ptr<ScenePainter> create(std::string& error);

  // What a view adds over the scene once it has drawn it, with the view's viewport and depth still in
  // place (the canvases in the world).
  using ViewOverlay = std::function<void(const Camera&)>;

  // Clears the bound framebuffer to the sky, then draws the view of every enabled camera in draw order
  // (camerasInDrawOrder), each inside its viewport rectangle, which it first clears to the sky when
  // another view drew before it, and hands each view to `overlay`; views under a later one that covers
  // the whole screen are left out. A scene without an enabled camera shows only its sky.
  void draw(const Scene& scene, Vec2 screenSize, const ViewOverlay& overlay = {});

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer buffer;
    GLsizei count = 0;
  };
  struct Uniforms {
    GLint model, normalMatrix, viewProjection, colour, ambient, lightCount, lightVector, lightColour,
        lightRange, lit, eye, fogMode, fogColour, fogParams, emission;
  };
  struct Draw {
    Mat4 model;
    Vec4 colour;
    Vec3 emission;  // glows whatever the light: a lit lamp, a screen, a flash
    const PlaceholderShape* shape;
    Vec3 position;
    std::uint32_t layerBit;  // its object's layer, for the cameras' culling masks
  };

  // What every view of the frame draws: gathered once, however many cameras there are.
  void gather(const Scene& scene);
  void drawCamera(const Scene& scene, const Camera& camera);
  void drawOne(const Draw& d);
  const Mesh& meshFor(const PlaceholderShape& shape);
  static Mesh upload(const std::vector<MeshVertex>& vertices);

  GlProgram program_;
  Uniforms uniforms_{};
  std::map<int, Mesh> meshes_;
  std::vector<Draw> opaque_;
  std::vector<Draw> blended_;
  std::vector<std::pair<float, const Draw*>> backToFront_;  // blended draws by depth, for one view
  std::vector<Vec4> lightVectors_;
  std::vector<Vec3> lightColours_;
  std::vector<float> lightRanges_;
};

}  // namespace engine
