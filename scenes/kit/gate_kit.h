#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

// The first-style gate's pieces the worlds are built from: the console and its stand, the gate with its
// materials and sounds, and the options panel with the difficulty screen and the address book.
// Positions are local to the parent.
namespace game {
struct RingPolicy;
}  // namespace game

namespace scenes::kit {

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
// press pad "NP" where the key rests and its lit twin "NOpen", all children of the console. Each key and
// its twin carry the key's number, the placeholder's glyph. Every collider a tap can meet is the shape
// drawn, the body's included, so a tap presses the key seen under the pointer and none through the body.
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

// The console's close-up "SecondCamera", off until the view button turns it on: square in front of the
// console's face and far enough out that the centre key and the whole ring of keys stand in the middle of
// the view, clear of the controls round the screen's edges. It leaves out the player's layer: he stands
// between it and the keys when he looks through it.
engine::SceneObject& consoleCloseUp(engine::Scene& scene, engine::Vec3 consolePosition, float yawDegrees);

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
