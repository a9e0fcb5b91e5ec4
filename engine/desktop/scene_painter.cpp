/*
 * Draws a scene's placeholder shapes with one shader, once for each camera. `draw` clears to the
 * sky colour, drops cameras covered by a later full-screen one, and has `gather` flatten the
 * enabled renderers and lights into lists that the cameras share. For each view `drawCamera` sets
 * the uniforms, then draws opaque shapes and after them transparent ones, with `drawOne` taking
 * each mesh from a cache. The lists point into the scene, so they are good only during the `draw`
 * that filled them. A GL context must be current, with the target frame buffer already bound.
 */
#include "engine/desktop/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/desktop/ui_painter.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  worldNormal = normalMatrix * normal;
  gl_Position = viewProjection * world;
}
)";

// A lightVector with w = 0 is a direction towards the light; otherwise it is a position, and the
// light fades by the square of the range left: at 5 of 10 units, 0.5 becomes 0.25. Emission is
// added after the shading is capped, so it shows in the dark, and fog comes last, over both.
// fogParams holds density, start and end: linear fog from 10 to 50 keeps 0.75 of the colour at
// distance 20. The arrays have 8 slots, which kMaxLights must not exceed.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
out vec4 fragColour;
uniform vec4 colour;
uniform vec3 emission;
uniform vec3 ambient;
uniform int lit;
uniform int lightCount;
uniform vec4 lightVector[8];
uniform vec3 lightColour[8];
uniform float lightRange[8];
uniform vec3 eye;
uniform int fogMode;
uniform vec3 fogColour;
uniform vec3 fogParams;
void main() {
  vec3 shade = vec3(1.0);
  if (lit != 0) {
    vec3 n = normalize(worldNormal);
    // Faces are drawn from both sides: the side we see is the one turned towards the eye. (Asking
    // gl_FrontFacing would tie this to the winding, which our mirrored view turns around.)
    if (dot(n, eye - worldPosition) < 0.0) n = -n;
    shade = ambient;
    for (int i = 0; i < lightCount; ++i) {
      vec3 toLight;
      float fade = 1.0;
      if (lightVector[i].w == 0.0) {
        toLight = lightVector[i].xyz;
      } else {
        vec3 d = lightVector[i].xyz - worldPosition;
        float distance = length(d);
        toLight = d / max(distance, 1e-4);
        fade = clamp(1.0 - distance / max(lightRange[i], 1e-4), 0.0, 1.0);
        fade *= fade;
      }
      // Half-Lambert keeps the sides turned away readable: these are placeholders, not a lighting study.
      float facing = dot(n, toLight) * 0.5 + 0.5;
      shade += lightColour[i] * facing * fade;
    }
  }
  vec3 c = min(colour.rgb * min(shade, vec3(1.0)) + emission, vec3(1.0));
  if (fogMode != 0) {
    float distance = length(worldPosition - eye);
    float keep = 1.0;
    if (fogMode == 1) keep = clamp((fogParams.z - distance) / max(fogParams.z - fogParams.y, 1e-4), 0.0, 1.0);
    if (fogMode == 2) keep = exp(-fogParams.x * distance);
    if (fogMode == 3) keep = exp(-pow(fogParams.x * distance, 2.0));
    c = mix(fogColour, c, keep);
  }
  fragColour = vec4(c, colour.a);
}
)";

constexpr const char* kEmissionProperty = "_EmissionColor";
constexpr const char* kSkyTintProperty = "_Tint";

Vec4 colourOf(const Renderer& renderer) {
  Handle<Material> material = renderer.material();
  if (!material) return kFallbackColour;
  const Vec4 base = material->baseColour();
  // Content that gave a material no colour leaves it white; a colour of its own from its path keeps such
  // materials apart, so a sequence of them (a horizon opening) is seen to change.
  if (base.r == 1.0f && base.g == 1.0f && base.b == 1.0f)
    return {Vec3(placeholderColour(material->path())), base.a};
  return base;
}

// The standard emissive property, from the renderer's block or its material; none by default. Its
// alpha plays no part, as with any emissive colour.
Vec3 emissionOf(const Renderer& renderer) {
  return Vec3(renderer.colour(kEmissionProperty).value_or(Vec4(0.0f)));
}

// The fragment shader tests these same numbers in `fogMode`, so change both together. 0 means no
// fog, also for a value outside the enum.
int fogModeCode(const RenderSettings& settings) {
  if (!settings.fog) return 0;
  switch (settings.fogMode) {
    case FogMode::Linear:
      return 1;
    case FogMode::Exponential:
      return 2;
    case FogMode::ExponentialSquared:
      return 3;
  }
  return 0;
}

// The inverse transpose keeps normals at right angles to an unevenly stretched surface: a scale of
// (2, 1, 1) gives (0.5, 1, 1). That changes their length, which the fragment shader puts right by
// normalising.
glm::mat3 normalMatrixOf(const Mat4& model) {
  const glm::mat3 linear(model);
  // A shape squashed flat (a burst scaled to nothing) has no inverse; its normals hardly matter then.
  if (std::abs(glm::determinant(linear)) < 1e-12f) return glm::mat3(1.0f);
  return glm::transpose(glm::inverse(linear));
}

}  // namespace

std::unique_ptr<ScenePainter> ScenePainter::create(std::string& error) {
  GlProgram program = linkGlProgram(kVertexShader, kFragmentShader, error);
  if (!program) return nullptr;
  auto painter = std::make_unique<ScenePainter>();
  painter->program_ = std::move(program);
  const GLuint p = painter->program_.get();
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  // Filled by position, so the order must follow the members of Uniforms. A name the driver
  // optimised away gives -1, which the glUniform calls ignore.
  painter->uniforms_ = {
      at("model"),      at("normalMatrix"), at("viewProjection"), at("colour"),     at("ambient"),
      at("lightCount"), at("lightVector"),  at("lightColour"),    at("lightRange"), at("lit"),
      at("eye"),        at("fogMode"),      at("fogColour"),      at("fogParams"),  at("emission")};
  return painter;
}

ScenePainter::Mesh ScenePainter::upload(const std::vector<MeshVertex>& vertices) {
  Mesh mesh{makeGlVertexArray(), makeGlBuffer(), static_cast<GLsizei>(vertices.size())};
  glBindVertexArray(mesh.vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The vertex array records the buffer bound at this moment, so the bind must come first and Mesh
  // keeps both alive. Attributes 0 and 1 match the vertex shader's locations, and offset zero
  // relies on the position being MeshVertex's first member.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  return mesh;
}

// Builds and uploads a mesh the first time its key is seen; shapes with an equal key share it.
// Whatever changes the vertices must therefore change the key.
const ScenePainter::Mesh& ScenePainter::meshFor(const PlaceholderShape& shape) {
  const ShapeMeshForm form = shapeMeshForm(shape);
  auto found = meshes_.find(form.key());
  if (found == meshes_.end()) found = meshes_.emplace(form.key(), upload(form.build())).first;
  return found->second;
}

void ScenePainter::draw(const Scene& scene, Vec2 screenSize, const ViewOverlay& overlay) {
  const RenderSettings* settings = renderSettings(scene);
  Vec4 sky = kSkyColour;
  if (settings != nullptr && settings->skyMaterial) {
    sky = settings->skyMaterial->baseColour();
    // A sky's tint is neutral at mid grey: below it darkens the sky, above it brightens it.
    if (auto tint = settings->skyMaterial->properties().colour(kSkyTintProperty)) {
      // Doubling makes 0.5 neutral: a channel of 0.6 becomes 0.9 with a tint of 0.75, and 0.3 with
      // a tint of 0.25.
      sky = Vec4(glm::clamp(Vec3(sky) * Vec3(*tint) * 2.0f, 0.0f, 1.0f), sky.a);
    }
  }
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Camera*> cameras = camerasInDrawOrder(scene);
  // A view that covers the whole screen covers every view before it, which need not be drawn.
  const Rect screen{Vec2(0.0f), screenSize};
  // Searches from the last camera, so it finds the topmost full-screen view. `covering.base()`
  // points one past that camera, hence std::prev: of A, B and C with B covering, only A is erased.
  const auto covering = std::find_if(cameras.rbegin(), cameras.rend(),
                                     [&](const Camera* c) { return c->pixelRectOn(screenSize) == screen; });
  if (covering != cameras.rend()) cameras.erase(cameras.begin(), std::prev(covering.base()));
  if (cameras.empty()) return;
  gather(scene);
  bool first = true;
  for (const Camera* camera : cameras) {
    const Rect area = camera->pixelRectOn(screenSize);
    // Edges are rounded rather than sizes, so that neighbouring views meet without gap or overlap:
    // split at 50.5 on a 101-pixel screen, one covers 0 to 51 and the other 51 to 101.
    const auto x = static_cast<GLint>(std::lround(area.min.x));
    const auto y = static_cast<GLint>(std::lround(area.min.y));
    const auto width = static_cast<GLsizei>(std::lround(area.max.x)) - x;
    const auto height = static_cast<GLsizei>(std::lround(area.max.y)) - y;
    if (width <= 0 || height <= 0) continue;
    glViewport(x, y, width, height);
    // The first view lands on the cleared screen; a later one wipes only its own rectangle.
    if (!first) {
      // glClear ignores the viewport but obeys the scissor; without it the views already drawn
      // would be wiped.
      glEnable(GL_SCISSOR_TEST);
      glScissor(x, y, width, height);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
    }
    first = false;
    drawCamera(scene, *camera);
    if (overlay) overlay(*camera);
  }
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
}

void ScenePainter::gather(const Scene& scene) {
  opaque_.clear();
  blended_.clear();
  for (const Renderer* renderer : scene.findComponents<Renderer>()) {
    if (!renderer->enabled()) continue;
    const SceneObject& object = renderer->object();
    // The shape's size scales the mesh before the object's own transform applies. The layer
    // becomes a single bit to test against a camera's culling mask, layer 3 giving 8; `& 31` keeps
    // the shift within 32 bits.
    Draw d{object.localToWorld() * glm::scale(Mat4(1.0f), renderer->shape.size),
           colourOf(*renderer),
           emissionOf(*renderer),
           &renderer->shape,
           object.position(),
           std::uint32_t{1} << static_cast<unsigned>(object.layer() & 31)};
    (d.colour.a < 1.0f ? blended_ : opaque_).push_back(d);
  }
  lightVectors_.clear();
  lightColours_.clear();
  lightRanges_.clear();
  for (const Light* light : scene.findComponents<Light>()) {
    // Lights past kMaxLights are dropped, in the order the scene returns them. The three lists
    // must grow together, since the shader reads them by one index.
    if (!light->enabled() || static_cast<int>(lightVectors_.size()) == kMaxLights) continue;
    if (light->type == LightType::Directional) {
      // Negated because the shader wants the direction from the surface to the light, not the way
      // the light shines.
      lightVectors_.emplace_back(-light->object().forward(), 0.0f);
    } else {
      lightVectors_.emplace_back(light->object().position(), 1.0f);
    }
    lightColours_.push_back(Vec3(light->colour()) * light->intensity());
    lightRanges_.push_back(light->range());
  }
}

void ScenePainter::drawCamera(const Scene& scene, const Camera& camera) {
  const Vec3 eye = camera.object().position();
  const Vec3 forward = camera.object().forward();
  backToFront_.clear();
  for (const Draw& d : blended_) {
    if ((d.layerBit & camera.cullingMask) != 0)
      backToFront_.emplace_back(glm::dot(d.position - eye, forward), &d);
  }
  // Farthest first, measured along the view direction, since blending needs what lies behind to be
  // drawn already. The stable sort leaves equal depths in gathered order.
  std::stable_sort(backToFront_.begin(), backToFront_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  const RenderSettings* settings = renderSettings(scene);
  const RenderSettings fallback;
  const RenderSettings& look = settings != nullptr ? *settings : fallback;
  const Uniforms& u = uniforms_;
  glUseProgram(program_.get());
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(u.ambient, 1, glm::value_ptr(Vec3(look.ambientColour)));
  // Without any light the shader skips shading, ambient included, and shows plain colours instead
  // of a dark scene.
  glUniform1i(u.lit, lightVectors_.empty() ? 0 : 1);
  const auto count = static_cast<GLsizei>(lightVectors_.size());
  glUniform1i(u.lightCount, count);
  if (count > 0) {
    glUniform4fv(u.lightVector, count, glm::value_ptr(lightVectors_.front()));
    glUniform3fv(u.lightColour, count, glm::value_ptr(lightColours_.front()));
    glUniform1fv(u.lightRange, count, lightRanges_.data());
  }
  glUniform3fv(u.eye, 1, glm::value_ptr(eye));
  glUniform1i(u.fogMode, fogModeCode(look));
  glUniform3fv(u.fogColour, 1, glm::value_ptr(Vec3(look.fogColour)));
  glUniform3f(u.fogParams, look.fogDensity, look.fogStart, look.fogEnd);

  // Placeholders are seen from inside and from behind (a quad, a ring's far side): no culling.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Draw& d : opaque_) {
    if ((d.layerBit & camera.cullingMask) != 0) drawOne(d);
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent shapes are still hidden by opaque ones, but write no depth and so do not hide each
  // other.
  glDepthMask(GL_FALSE);
  for (const auto& [depth, d] : backToFront_) drawOne(*d);
  // Must be on again before the next view: glClear leaves the depth buffer alone while depth
  // writes are masked.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Relies on `drawCamera` having bound the program and set the per-view uniforms; only what differs
// between shapes is set here.
void ScenePainter::drawOne(const Draw& d) {
  const Uniforms& u = uniforms_;
  const Mesh& mesh = meshFor(*d.shape);
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrixOf(d.model)));
  glUniform4fv(u.colour, 1, glm::value_ptr(d.colour));
  glUniform3fv(u.emission, 1, glm::value_ptr(d.emission));
  glBindVertexArray(mesh.vertexArray.get());
  glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

}  // namespace engine
