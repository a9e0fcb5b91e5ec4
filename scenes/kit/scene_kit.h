#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/color.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

// Pieces every placeholder world is built from: shapes with materials, colliders, sounds, UI panels,
// and the first-style console and gate. Positions are local to the parent.
namespace game {
struct RingPolicy;
}  // namespace game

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
engine::SceneObject& panel(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           engine::Vec2 position, engine::Vec2 size,
                           engine::Vec4 colour = {0.1f, 0.12f, 0.16f, 0.85f});
engine::SceneObject& button(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            engine::Vec2 position, engine::Vec2 size, std::string caption);
engine::SceneObject& label(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           engine::Vec2 position, engine::Vec2 size, std::string text, int fontSize = 24);
// A slider: a dark track "NAME" that takes the drag and a fill "NAME Fill" that follows the value.
engine::Slider& slider(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                       engine::Vec2 position, engine::Vec2 size);

// How a first-style console is laid out.
struct ConsoleLayout {
  bool centreKey = true;  // "Center" with its light "LightCenterKelpad"
  // Keys at their table depths with their lit twins 100 behind, as the gates that place them want; or,
  // for a gate that places no key, each key standing proud of the face with its twin hidden inside it:
  // a press brings both to depth 0, where the twin, a shade larger, shows lit over the key.
  bool depthTable = true;
  float yawDegrees = 0.0f;  // the console faces its local -z turned by this about the vertical
};
// The first-style console: 38 glyph keys (round "Center" where it has one), each as the key "N", its
// press pad "NP" in front of it and its lit twin "NOpen", all children of the console. Each key and its
// twin carry the key's number, the placeholder's glyph.
engine::SceneObject& firstStyleConsole(engine::Scene& scene, std::string name, engine::Vec3 position,
                                       ConsoleLayout layout = {});
inline constexpr float kConsoleRadius = 0.8f;

// The first-style gate: the ring "Ring.001", fourteen chevron lamps "Lock_Light.002" to ".015", the
// horizon "Cylinder", the burst "Vortex0" and the horizon light "BlueLight". The gate faces its local -z,
// turned so that the ring's angles of the world's row turn the ring in the gate's plane: a row turns it
// by its pitch about the axis its yaw gives, and rolls it by -90 degrees, which stands the ring's local y
// along that axis; the gate's normal is that axis. The ring starts at the row's start angle.
// A world may turn the gate the other way round (`yawDegrees` 180 degrees from gateYaw): the ring's axis
// is the same line.
engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, engine::Vec3 position,
                                    const game::RingPolicy& ring, std::optional<float> yawDegrees = {});
// With the usual ring's angles.
engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, engine::Vec3 position);
// The yaw of a gate whose ring turns by these angles: its local -z is where its horizon faces.
float gateYaw(const game::RingPolicy& ring);
// The ring's outer radius, the frame round it and the horizon inside, in metres.
inline constexpr float kGateRadius = 4.2f;
inline constexpr float kGateFrameWidth = 0.5f;
inline constexpr float kHorizonRadius = kGateRadius - 0.1f;
// How far the frame sinks into what it stands on: the horizon's foot is wide enough to walk through.
inline constexpr float kGateSunk = 0.8f;
// The gate's centre standing on ground whose top is `groundTop`.
inline constexpr float gateCentreOn(float groundTop) {
  return groundTop + kGateRadius + kGateFrameWidth - kGateSunk;
}

// What the console stands on, from the ground's top up to it: a post under the console.
engine::SceneObject& consoleStand(engine::Scene& scene, engine::Vec3 consolePosition, float groundTop,
                                  float yawDegrees = 0.0f);

// The numbered horizon materials and the two chevron materials, at the paths the gate loads.
void registerGateMaterials(engine::Scene& scene);

// The options panel of a first-style world, hidden below the canvas: the first style's page with its
// close, page, position-reset buttons and the difficulty screen, the second style's page, and the
// address book as the second page; the tutorial page and the Earth entry where the world has them.
struct OptionsPanelParts {
  bool tutorial = true;
  bool earth = true;
};
engine::SceneObject& optionsPanel(engine::Scene& scene, engine::SceneObject& canvas, OptionsPanelParts parts);

// The difficulty screen: "ImageEasy", "ImageMedium" and "ImageHard" with their pictures, driven by a
// Difficulty component, as a page of a gate world's options panel. The chosen one's picture is lit and
// framed, the others' dim; the captions name the three.
engine::SceneObject& difficultyScreen(engine::Scene& scene, engine::SceneObject& parent,
                                      engine::Vec2 position);

// The gate's sound objects under a "Sounds" group: press, ring, lock, fail, open, close, loop, crossing.
void gateSounds(engine::Scene& scene);

}  // namespace scenes::kit
