#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/color.h"
#include "engine/ui/sprite.h"

// Pieces every placeholder world is built from: shapes with materials, colliders, sounds, UI panels,
// and the first-style console and gate. Positions are local to the parent.
namespace scenes::kit {

// Registers a material once; later calls return the same handle, whatever colour they pass.
engine::Handle<engine::Material> material(engine::Scene& scene, std::string_view path, engine::Vec4 colour);
// The same for a picture: registered once, at the size of its first call.
engine::Handle<engine::Sprite> sprite(engine::Resources& resources, std::string_view path, engine::Vec2 size);

engine::SceneObject& shape(engine::Scene& scene, std::string name, engine::SceneObject* parent, engine::Vec3 position,
                           engine::ShapeKind kind, engine::Vec3 size, std::string_view materialPath,
                           engine::Vec4 colour);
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
engine::SceneObject& sound(engine::Scene& scene, std::string name, engine::SceneObject* parent, float clipSeconds,
                           bool loop = false, bool playOnLoad = false);

// UI: a canvas (the control layer), panels, buttons and labels, sized in canvas units.
inline engine::Color toColor(engine::Vec4 c) { return {c.r, c.g, c.b, c.a}; }
engine::SceneObject& canvas(engine::Scene& scene, std::string name);
engine::SceneObject& panel(engine::Scene& scene, std::string name, engine::SceneObject& parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Vec4 colour = {0.1f, 0.12f, 0.16f, 0.85f});
engine::SceneObject& button(engine::Scene& scene, std::string name, engine::SceneObject& parent, engine::Vec2 position,
                            engine::Vec2 size, std::string caption);
engine::SceneObject& label(engine::Scene& scene, std::string name, engine::SceneObject& parent, engine::Vec2 position,
                           engine::Vec2 size, std::string text, int fontSize = 24);

// How a first-style console is laid out.
struct ConsoleLayout {
  bool centreKey = true;  // "Center" with its light "LightCenterKelpad"
  // Keys at their table depths with their lit twins 100 behind, as the gates that place them want; or,
  // for a gate that places no key, each key standing proud of the face with its twin hidden inside it:
  // a press brings both to depth 0, where the twin, a shade larger, shows lit over the key.
  bool depthTable = true;
};
// The first-style console: 38 glyph keys (round "Center" where it has one), each as the key "N", its
// press pad "NP" in front of it and its lit twin "NOpen", all children of the console, which faces -z.
engine::SceneObject& firstStyleConsole(engine::Scene& scene, std::string name, engine::Vec3 position,
                                       ConsoleLayout layout = {});

// The first-style gate: the ring "Ring.001", fourteen chevron lamps "Lock_Light.002" to ".015", the
// horizon "Cylinder", the burst "Vortex0" and the horizon light "BlueLight". The gate faces -z.
engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, engine::Vec3 position);

// What the console and the gate stand on, from the ground's top up to them: a post under the console and
// a plinth that carries the gate's frame.
engine::SceneObject& consoleStand(engine::Scene& scene, engine::Vec3 consolePosition, float groundTop);
engine::SceneObject& gatePlinth(engine::Scene& scene, engine::Vec3 gatePosition, float groundTop);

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
// Difficulty component, as a page of a gate world's options panel.
engine::SceneObject& difficultyScreen(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 position);

// The gate's sound objects under a "Sounds" group: press, ring, lock, fail, open, close, loop, crossing.
void gateSounds(engine::Scene& scene);

}  // namespace scenes::kit
