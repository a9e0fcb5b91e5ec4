#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game::zeltra {
class CameraViewTarget;
class ControlsMenuController;
class GameAgent;
class ModuleMount;
class TamrikText;
class Vehicle;
class VehicleCamera;
class VehicleClass;
}  // namespace game::zeltra

// The player's fighter and what flies it: the ship with its views, guns, boost tank and boarding zone,
// the pilot's agent, the camera rig, and the flight HUD's readouts, bars and controls menu. Every space
// scene the player flies in builds its fighter from here.
namespace scenes::space {

inline constexpr const char* kFighterClass = "Space/VehicleClasses/Fighter";
inline constexpr const char* kExteriorView = "Space/CameraViews/Exterior";
inline constexpr const char* kInteriorView = "Space/CameraViews/Interior";
inline constexpr const char* kGunsMountId = "Guns";
inline constexpr float kFighterFarClip = 4000.0f;

// Seats the pilot in its first vehicle, as a spawn point will.
class BoardAtStart : public engine::ComponentOf<BoardAtStart> {
 public:
  engine::Handle<game::zeltra::GameAgent> agent;
  engine::Handle<game::zeltra::Vehicle> vehicle;
  void onStart() override;
};

// Stands in for the flight HUD: speed, throttle, the gun in use and the distance from `rangeFrom`.
class FlightReadout : public engine::ComponentOf<FlightReadout> {
 public:
  engine::Handle<game::zeltra::GameAgent> agent;
  engine::Handle<game::zeltra::TamrikText> flight;
  engine::Handle<game::zeltra::TamrikText> weapon;
  engine::Handle<game::zeltra::TamrikText> range;
  engine::Vec3 rangeFrom{0.0f};  // in the scene's first coordinates
  void onFrame() override;
};

// Whatever the floating origin moves back when the camera strays too far.
void shiftedWithTheOrigin(std::initializer_list<engine::SceneObject*> objects);

// A camera view point on `on`, tilted by `tilt` degrees.
game::zeltra::CameraViewTarget& viewPoint(engine::Scene& scene, const std::string& name,
                                          engine::SceneObject& on, engine::Vec3 at, engine::Vec3 tilt,
                                          const char* view, int sortingIndex);

// The fighter `name` at `at`: hull, canopy, wings and engine glow, its chase, wide and cockpit views, the
// pulse and rail cannons on its gun mount, a boost tank, its engines and a boarding zone.
engine::SceneObject& fighter(engine::Scene& scene, const std::string& name, engine::Vec3 at,
                             const char* label);

// The player's agent "Player", with its keys to change guns ([ ] 1 2) and, where the pilot may board
// and leave, to do so (F).
game::zeltra::GameAgent& playerAgent(engine::Scene& scene,
                                     const engine::Handle<game::zeltra::VehicleClass>& fighterClass,
                                     bool boards = true);

// The camera rig: it follows whatever the pilot climbs into, the arrow keys step through the views, and
// the eye shakes with the rumble.
game::zeltra::VehicleCamera& cameraRig(engine::Scene& scene, game::zeltra::GameAgent& agent,
                                       float farClip = kFighterFarClip);

// The dark plate the readouts at the upper left of `canvas` stand on, so that a star that comes between
// two of their words does not read as a stray mark. Made before the readouts, so that they are drawn
// over it.
void readoutPlate(engine::Scene& scene, engine::SceneObject& canvas);

// The speed, gun and range lines at the upper left of `canvas`.
FlightReadout& flightReadout(engine::Scene& scene, engine::SceneObject& canvas,
                             game::zeltra::GameAgent& agent, engine::Vec3 rangeFrom);

// The hints at the upper right: C lists the controls, the arrows change the view.
void controlHints(engine::Scene& scene, engine::SceneObject& canvas);

// A bar that shows how full the module on `mount` is, captioned on its left.
void fillBar(engine::Scene& scene, engine::SceneObject& canvas, const std::string& name, const char* caption,
             engine::Vec2 at, engine::Vec4 colour, game::zeltra::ModuleMount& mount);

// The boost and weapon bars at the lower left.
void fighterBars(engine::Scene& scene, engine::SceneObject& canvas, engine::SceneObject& ship);

// The band of the canvas the controls menu may take, in canvas units from the canvas's middle: its panel
// stands in the middle of it, no taller than it.
struct ControlsMenuLayout {
  float bottom = -225.0f;  // above the lander's and the boarding prompts
  float top = 225.0f;      // under the touch controls' button at the upper right
};

// Lays the controls menu out round the rows its controller built: one column while they fit the band,
// otherwise as few columns as hold them, evened out and each group kept with its heading where it can
// be; the panel takes the size that holds them, its title and close button along its top. Laid out
// again whenever the number of rows changes.
class ControlsMenuFit : public engine::ComponentOf<ControlsMenuFit> {
 public:
  engine::Handle<engine::SceneObject> panel;
  engine::Handle<engine::SceneObject> title;
  engine::Handle<engine::SceneObject> rows;
  engine::Handle<engine::SceneObject> close;
  ControlsMenuLayout band;
  void onLateFrame() override;

 private:
  std::size_t laidOut_ = 0;
};

// The controls menu on `canvas`, opened with C and closed with Escape or its button.
game::zeltra::ControlsMenuController& controlsMenu(engine::Scene& scene, engine::SceneObject& canvas,
                                                   engine::SceneObject& player,
                                                   const ControlsMenuLayout& layout = {});

}  // namespace scenes::space
