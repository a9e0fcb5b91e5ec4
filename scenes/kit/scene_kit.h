#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/color.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

// The primitives every placeholder scene is built from: shapes with materials, colliders, projectiles,
// sounds, the sun, and UI canvases, panels, buttons, labels and sliders. Positions are local to the
// parent.
namespace engine {
class UiRect;
}  // namespace engine

namespace scenes::kit {

// Registers a material once; later calls return the same handle, whatever colour they pass.
engine::Handle<engine::Material> material(engine::Scene& scene, std::string_view path, engine::Vec4 colour);
// The same for a picture: registered once, at the size of its first call.
engine::Handle<engine::Sprite> sprite(engine::Resources& resources, std::string_view path, engine::Vec2 size);

engine::SceneObject& shape(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           engine::Vec3 position, engine::ShapeKind kind, engine::Vec3 size,
                           std::string_view materialPath, engine::Vec4 colour);
engine::SceneObject& group(engine::Scene& scene, std::string name, engine::SceneObject* parent = nullptr,
                           engine::Vec3 position = engine::Vec3(0.0f));
void boxCollider(engine::SceneObject& object, engine::Vec3 size, bool trigger = false);

// A round projectile's template, made once at `path` (later calls return it): a sphere of `radius` in
// its material, a body of `mass` (continuous for a fast one, without gravity where it flies straight),
// its collider, its tag and layer; `finish` adds the projectile's own components when it is made.
struct RoundProjectile {
  std::string_view path;
  std::string_view name;
  std::string_view tag;
  int layer = 0;
  float radius = 0.0f;
  float mass = 1.0f;
  bool continuous = false;
  bool gravity = true;
  std::string_view materialPath;
  engine::Vec4 colour{1.0f};
};
engine::Handle<engine::SceneObject> roundProjectile(engine::Scene& scene, const RoundProjectile& look,
                                                    const std::function<void(engine::SceneObject&)>& finish);

// A sound object with a clip of the given length (silence headless, a file where the package has one).
engine::SceneObject& sound(engine::Scene& scene, std::string name, engine::SceneObject* parent,
                           float clipSeconds, bool loop = false, bool playOnLoad = false);

// A sun: a directional light from high in the south-east, warm white, and a softer sky light, so that
// every face of the placeholders reads.
void sun(engine::Scene& scene);

// UI: a canvas (the control layer), panels, buttons and labels, sized in canvas units. The canvas keeps
// a 1200 x 900 unit rectangle in view whatever the window's shape: it grows wider or taller around it,
// so that what is pinned to its middle fits and what is pinned to an edge stays on that edge.
inline engine::Color toColor(engine::Vec4 c) {
  return {c.r, c.g, c.b, c.a};
}
inline constexpr engine::Vec2 kUiReference{1200.0f, 900.0f};
engine::SceneObject& canvas(engine::Scene& scene, std::string name);
// Places a UI element at `position` on its parent, with a rectangle of `size`.
engine::UiRect& uiRect(engine::SceneObject& element, engine::Vec2 position, engine::Vec2 size);
// Where on its parent a UI element hangs: its position becomes an offset from that point of the parent
// (and of the element), so (1, 1) with (-20, -20) keeps it 20 units in from the top-right corner.
namespace edge {
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kMiddle{0.5f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
}  // namespace edge
engine::SceneObject& pin(engine::SceneObject& element, engine::Vec2 at);
// A plain group pinned to a point of its parent, carrying its children by their own offsets from it.
engine::SceneObject& pinnedGroup(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                                 engine::Vec2 at, engine::Vec2 offset = engine::Vec2(0.0f));
// A plain panel (a bar, a banner, a mark) lets presses through to what lies behind it.
engine::SceneObject& panel(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           engine::Vec2 position, engine::Vec2 size,
                           engine::Vec4 colour = {0.1f, 0.12f, 0.16f, 0.85f});
// A panel a player reads and touches (a menu, an options page, a dialogue): a press on its background is
// its own, and neither the world nor an element behind it gets it.
engine::SceneObject& sheet(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           engine::Vec2 position, engine::Vec2 size,
                           engine::Vec4 colour = {0.1f, 0.12f, 0.16f, 0.85f});
engine::SceneObject& button(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            engine::Vec2 position, engine::Vec2 size, std::string caption);
engine::SceneObject& label(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           engine::Vec2 position, engine::Vec2 size, std::string text, int fontSize = 24);
// A slider: a dark track "NAME" that takes the drag and a fill "NAME Fill" that follows the value.
engine::Slider& slider(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                       engine::Vec2 position, engine::Vec2 size);

}  // namespace scenes::kit
