#include "scenes/kit/gate_world_kit.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/modal.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/gate/gate_names.h"
#include "game/player/controls/desktop_pause_menu.h"
#include "game/shared/shown_while.h"
#include "game/worlds/planets/planet_gate_rows.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/player_kit.h"

namespace scenes::kit {

namespace {
namespace names = game::gate_names;
using engine::Vec2;
using engine::Vec3;
constexpr float kMusicSeconds = 120.0f;
// The arrival view turns from the gate towards the console by this share of the angle between them, so
// that the whole ring and the keys are both in sight.
constexpr float kViewTowardsConsole = 0.5f;

constexpr Vec2 kOptionsButton{-20.0f, -20.0f};  // from the top-right corner
constexpr Vec2 kOptionsSize{120.0f, 70.0f};
constexpr Vec2 kHudIcons{-185.0f, -55.0f};  // the right icon's middle, left of the options button
// The camera button's group stands in from the right edge so that the gate's "in view" x of 721.2
// shows it just inside the edge and its "out of view" x of 1721.2 puts it a screen's width away.
constexpr Vec2 kCameraButtonGroup{-811.2f, 120.0f};
constexpr Vec2 kCameraButton{1721.2f, 0.0f};
constexpr Vec2 kCameraButtonSize{110.0f, 90.0f};
constexpr Vec2 kBanner{20.0f, -20.0f};       // from the top-left corner
constexpr Vec2 kBannerSize{440.0f, 160.0f};  // the title over the four lines the home world can list
constexpr Vec2 kSuccess{0.0f, -140.0f};      // from the top edge
constexpr Vec2 kSuccessSize{700.0f, 80.0f};
constexpr engine::Vec4 kBannerBack{0.08f, 0.1f, 0.14f, 0.75f};
constexpr Vec2 kTargetSize{12.0f, 12.0f};
constexpr float kModuleAhead = 5.0f;
constexpr float kModuleLeft = 1.5f;
constexpr float kModuleBelowStart = 0.36f;  // its centre over the ground
constexpr int kPauseLayerOrder = 10;        // over the control layer and whatever a world adds to it
constexpr Vec2 kPauseMenuSize{560.0f, 500.0f};
constexpr engine::Vec4 kPauseMenuBack{0.08f, 0.1f, 0.14f, 0.92f};
constexpr Vec2 kPauseButtonSize{300.0f, 60.0f};
constexpr Vec2 kPauseSliderSize{360.0f, 26.0f};
// The position reset's lookout: a floor reaching 3 m towards the gate beyond the point and 5 m back,
// drawn mostly see-through so that what lies under it shows, to the eye as to a ray; its column stands
// under the far end, clear of the line from the point down to the gate.
constexpr Vec3 kLookoutFloor{6.0f, 0.3f, 8.0f};
constexpr float kLookoutFloorBack = 1.0f;
constexpr float kLookoutColumnBack = 3.2f;
constexpr float kLookoutColumnWidth = 3.0f;
constexpr engine::Vec4 kLookoutGlass{0.75f, 0.9f, 1.0f, 0.1f};
constexpr engine::Vec4 kLookoutStone{0.8f, 0.68f, 0.45f, 1.0f};

template <class T>
engine::Handle<T> handleOf(engine::SceneObject& o) {
  return engine::Handle<T>(o.getComponent<T>());
}

float yawTowards(Vec3 from, Vec3 to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}
// The signed turn from one heading to another, the short way round.
float turnBetween(float from, float to) {
  return std::remainder(to - from, 360.0f);
}

// A banner that frames its text: out of sight while its labels are empty.
engine::SceneObject& banner(engine::Scene& scene, std::string name, engine::SceneObject& ui, Vec2 at,
                            Vec2 edgePoint, Vec2 size) {
  engine::SceneObject& b = pin(panel(scene, std::move(name), ui, at, size, kBannerBack), edgePoint);
  b.addComponent<game::ShownWhile>().condition = game::ShownWhile::holdsText;
  return b;
}
}  // namespace

GateWorldLayout gateWorldAround(game::World world, Vec3 start, engine::Vec4 groundColour,
                                std::optional<engine::Vec4> sky) {
  GateWorldLayout layout{.world = world,
                         .gatePosition = Vec3(0.0f),
                         .startPoint = start,
                         .startYaw = 0.0f,
                         .groundColour = groundColour,
                         .ring = game::planetGateRow(world).ring,
                         .sky = sky,
                         .groundTop = start.y - kStandingHeight};
  const Vec3 behind = start - gateFacing(layout) * kArrivalDistance;
  layout.gatePosition = {behind.x, gateCentreOn(layout.groundTop), behind.z};
  const float toGate = yawTowards(start, layout.gatePosition);
  const float toConsole = yawTowards(start, consolePlace(layout).position);
  layout.startYaw = toGate + kViewTowardsConsole * turnBetween(toGate, toConsole);
  return layout;
}

engine::Vec3 moduleBesideStart(const GateWorldLayout& layout) {
  const float yaw = glm::radians(layout.startYaw);
  const Vec3 ahead{std::sin(yaw), 0.0f, std::cos(yaw)};
  const Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
  return layout.startPoint + kModuleAhead * ahead - kModuleLeft * right - Vec3(0.0f, kModuleBelowStart, 0.0f);
}

void gateWorldManagerPieces(engine::Scene& scene, const GateWorldLayout& layout) {
  // In front of the console the world stands, wherever that is.
  if (const engine::SceneObject* console = scene.findAny("FinalKelpadV3")) {
    consoleCloseUp(scene, console->position(), console->eulerAngles().y);
  }
  group(scene, std::string(names::kGreyLight), nullptr, layout.gatePosition + gateFacing(layout) * 2.0f)
      .addComponent<engine::Light>()
      .setIntensity(0.0f);
  engine::SceneObject* sounds = scene.findAny("Sounds");
  sound(scene, std::string(names::kMusic1), sounds, kMusicSeconds, true);
  sound(scene, std::string(names::kMusic2), sounds, kMusicSeconds, true);

  engine::SceneObject& ui = *scene.findAny("UI");
  gateHud(scene, ui);
  aimingMark(scene, ui);
  // Last on the layer, so that it opens over everything else on it.
  optionsPanel(scene, ui, {.tutorial = false, .earth = true});
  // These worlds' address book names its home-base title differently from the home world's.
  if (engine::SceneObject* title = scene.findAny(names::kEarthPlanetName))
    title->setName(std::string(names::kEarthText));
  pauseMenu(scene);
}

void resetLookout(engine::Scene& scene, Vec3 point, Vec3 gate, float groundTop) {
  Vec3 toGate = gate - point;
  toGate.y = 0.0f;
  toGate = glm::normalize(toGate);
  const engine::Quat facing = engine::quatFromEuler({0.0f, yawTowards(point, gate), 0.0f});
  const float floorTop = point.y - kStandingHeight;
  Vec3 floorCentre = point - toGate * kLookoutFloorBack;
  floorCentre.y = floorTop - 0.5f * kLookoutFloor.y;
  engine::SceneObject& floor = shape(scene, "ResetLookout", nullptr, floorCentre, engine::ShapeKind::Box,
                                     kLookoutFloor, "Materials/Lookout/Glass", kLookoutGlass);
  floor.setLocalRotation(facing);
  boxCollider(floor, kLookoutFloor);
  const Vec3 column{kLookoutColumnWidth, floorTop - kLookoutFloor.y - groundTop, kLookoutColumnWidth};
  Vec3 columnCentre = point - toGate * kLookoutColumnBack;
  columnCentre.y = groundTop + 0.5f * column.y;
  engine::SceneObject& post = shape(scene, "LookoutColumn", nullptr, columnCentre, engine::ShapeKind::Box,
                                    column, "Materials/Lookout/Column", kLookoutStone);
  post.setLocalRotation(facing);
  boxCollider(post, column);
}

engine::SceneObject& hudIcons(engine::Scene& scene, engine::SceneObject& ui) {
  return pinnedGroup(scene, "HudIcons", ui, edge::kTopRight, kHudIcons);
}

engine::SceneObject& objectivesBanner(engine::Scene& scene, engine::SceneObject& ui) {
  engine::SceneObject& objectives =
      banner(scene, std::string(names::kObjectifBanner), ui, kBanner, edge::kTopLeft, kBannerSize);
  objectives.addComponent<engine::Animator>();  // its states come with the world's extras
  label(scene, std::string(names::kObjectifTitle), objectives, {0.0f, 52.0f}, {420.0f, 40.0f}, "", 26);
  label(scene, std::string(names::kObjectifText), objectives, {0.0f, -22.0f}, {420.0f, 108.0f}, "", 20);
  return objectives;
}

void gateHud(engine::Scene& scene, engine::SceneObject& ui) {
  pin(button(scene, std::string(names::kOptionsButton), ui, kOptionsButton, kOptionsSize, "Options"),
      edge::kTopRight);
  hudIcons(scene, ui);
  engine::SceneObject& cameraButtons =
      pinnedGroup(scene, "CameraButtons", ui, edge::kRight, kCameraButtonGroup);
  button(scene, std::string(names::kCameraButton), cameraButtons, kCameraButton, kCameraButtonSize, "View");
  objectivesBanner(scene, ui);
  engine::SceneObject& success =
      banner(scene, std::string(names::kSuccessBanner), ui, kSuccess, edge::kTop, kSuccessSize);
  success.addComponent<engine::Animator>();
  engine::SceneObject& message =
      label(scene, std::string(names::kSuccessText), success, {0.0f, 0.0f}, {680.0f, 70.0f}, "", 28);
  message.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
}

void pauseMenu(engine::Scene& scene) {
  engine::SceneObject& layer = canvas(scene, "PauseLayer");
  layer.getComponent<engine::Canvas>()->sortOrder = kPauseLayerOrder;
  engine::SceneObject& menu = sheet(scene, "PauseMenu", layer, {0.0f, 0.0f}, kPauseMenuSize, kPauseMenuBack);
  // Open, it holds the pointer: the game under it stands still and none of its buttons answers.
  menu.addComponent<engine::Modal>();
  auto& pause = menu.addComponent<game::DesktopPauseMenu>();
  pause.menuRoot = menu.handle();
  label(scene, "PauseTitle", menu, {0.0f, 190.0f}, {500.0f, 50.0f}, "<b>Paused</b>", 34)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
  pause.resumeButton = handleOf<engine::Button>(
      button(scene, "PauseResume", menu, {0.0f, 120.0f}, kPauseButtonSize, "Resume"));
  struct Setting {
    const char* name;
    float y;
    engine::Handle<engine::Slider>& slider;
    engine::Handle<engine::TextLabel>& text;
  };
  for (const Setting& setting : {Setting{"PauseVolume", 40.0f, pause.volumeSlider, pause.volumeText},
                                 Setting{"PauseLookSpeed", -50.0f, pause.lookSlider, pause.lookText}}) {
    engine::SceneObject& caption =
        label(scene, std::string(setting.name) + " Text", menu, {0.0f, setting.y}, {460.0f, 30.0f}, "", 22);
    caption.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
    setting.text = handleOf<engine::TextLabel>(caption);
    setting.slider = engine::Handle<engine::Slider>(
        &slider(scene, setting.name, menu, {0.0f, setting.y - 36.0f}, kPauseSliderSize));
  }
  pause.quitButton =
      handleOf<engine::Button>(button(scene, "PauseQuit", menu, {0.0f, -170.0f}, kPauseButtonSize, "Quit"));
  label(scene, "PauseHint", menu, {0.0f, -225.0f}, {500.0f, 30.0f}, "Esc: back to the game", 18)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
}

void aimingMark(engine::Scene& scene, engine::SceneObject& ui) {
  if (scene.findAny("Target") != nullptr) return;
  // The mark in a group of its own, which steps aside while the console's close-up is on (there is nothing
  // to aim at through it, and the mark would sit on the centre key); the mark itself is the gate ship's to
  // move while the player is seated.
  engine::SceneObject& holder = pinnedGroup(scene, "AimingMark", ui, edge::kMiddle);
  panel(scene, "Target", holder, {0.0f, 0.0f}, kTargetSize, {1.0f, 1.0f, 1.0f, 0.8f});
  if (engine::SceneObject* closeUp = scene.findAny(names::kSecondCamera)) {
    holder.addComponent<game::ShownWhile>().condition =
        [view = handleOf<engine::Camera>(*closeUp)](const engine::SceneObject&) {
          const engine::Camera* c = view.get();
          return c == nullptr || !c->enabled();
        };
  }
}

}  // namespace scenes::kit
