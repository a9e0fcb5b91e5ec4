#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/window/gl_objects.h"
#include "engine/window/shape_mesh.h"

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

  // Clears to the sky and draws the main camera's view, then those of enabled cameras of higher depth
  // over it (their own depth cleared), into the bound framebuffer. A scene without an enabled camera
  // shows only its sky.
  void draw(const Scene& scene, Vec2 screenSize);

 private:
  struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer buffer;
    GLsizei count = 0;
  };
  struct Uniforms {
    GLint model, normalMatrix, viewProjection, colour, ambient, lightCount, lightVector, lightColour, lightRange,
        lit, eye, fogMode, fogColour, fogParams, emission;
  };

  void drawCamera(const Scene& scene, const Camera& camera);
  const Mesh& meshFor(const PlaceholderShape& shape);
  static Mesh upload(const std::vector<MeshVertex>& vertices);

  GlProgram program_;
  Uniforms uniforms_{};
  std::map<int, Mesh> meshes_;
};

}  // namespace engine
