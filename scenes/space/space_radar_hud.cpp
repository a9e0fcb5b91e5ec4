/*
 * Builds the targeting side of a ship's HUD and wires it together. A target becomes trackable with
 * a team, a label and a hologram model; the ship gets a tracker, a selector and an aim controller;
 * the canvas gets a reticle and target boxes. One TargetSelector is shared by the weapons, the
 * hologram and the aim, and one Tracker by the boxes and the aim, so these parts agree on what is
 * tracked and selected. Parts are created before whatever refers to them, which is why the aim
 * controller comes last.
 */
#include "scenes/space/space_radar_hud.h"

#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/cameras/camera_target.h"
#include "game/space/framework/hud/hud_cursor.h"
#include "game/space/framework/hud/hud_distance_lookup.h"
#include "game/space/framework/radar/hud_hologram_controller.h"
#include "game/space/framework/radar/hud_manager.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/radar/tracker.h"
#include "game/space/framework/radar/ui_color_manager.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/aim_controller.h"
#include "game/space/framework/weapons/hud_target_box.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace zeltra = game::zeltra;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr const char* kHostileTeam = "SpaceFlightTest/Hostile";
constexpr const char* kSentryHologram = "SpaceFlightTest/SentryHologram";
constexpr const char* kSentryLabel = "SENTRY";
constexpr engine::Color kHostileColour{1.0f, 0.4f, 0.3f, 1.0f};
constexpr Vec4 kHologramGlow{0.4f, 0.9f, 1.0f, 1.0f};
constexpr Vec4 kReticleColour{1.0f, 1.0f, 1.0f, 0.9f};
constexpr Vec4 kBoxColour{1.0f, 0.4f, 0.3f, 0.9f};
// The height is the hull's 5.2 plus the turret's 0.8, which makes 6.0. Both the target's tracking
// bounds and the hologram's bounds use it, so a change of the model's shape belongs here too.
constexpr Vec3 kSentryBounds{4.4f, 6.0f, 4.4f};  // the hull and its turret
constexpr float kHologramSize = 0.16f;
constexpr Vec3 kHologramAt{0.98f, -0.4f, 1.2f};  // lower right of the eye, in its own axes
constexpr Vec2 kHologramLabelAt{560.0f, -360.0f};
constexpr float kReticleArm = 14.0f;  // canvas units
constexpr float kReticleGap = 10.0f;  // from the centre to the near end of each arm
constexpr float kBoxSize = 64.0f;
// The number of boxes built in advance for the layer.
constexpr int kTargetBoxes = 4;  // the sentry and a wave of raiders
constexpr float kBoxCorner = 18.0f;
constexpr float kLineThickness = 3.0f;

// A small glowing copy of the sentry: hull, lights and turret, sized by the HUD whatever its size.
engine::SceneObject& sentryHologram(engine::Scene& scene) {
  engine::Resources& resources = scene.engine().resources();
  // The model is built once and kept as a template; later calls return that same object, so
  // several targets share it and a change to it shows in all of them.
  if (auto known = resources.loadTemplate(kSentryHologram)) return *known;
  engine::SceneObject& model = resources.addTemplate(kSentryHologram, "SentryHologram");
  // The shapes are made in the scene that holds the templates, where their parent lives, and not
  // in the scene being played.
  engine::Scene& kept = resources.templateScene();
  glowShape(kept, "HologramHull", &model, Vec3(0.0f), engine::ShapeKind::Box, {4.4f, 5.2f, 4.4f},
            kSentryHologram, kHologramGlow);
  for (const float side : {-1.0f, 1.0f}) {
    glowShape(kept, side < 0.0f ? "HologramLightLeft" : "HologramLightRight", &model,
              {side * 2.4f, 0.0f, 0.0f}, engine::ShapeKind::Box, {0.3f, 0.8f, 2.4f}, kSentryHologram,
              kHologramGlow);
  }
  glowShape(kept, "HologramTurret", &model, {0.0f, 3.0f, 0.5f}, engine::ShapeKind::Box, {1.4f, 0.8f, 2.4f},
            kSentryHologram, kHologramGlow);
  model.addComponent<zeltra::Hologram>().bounds.size = kSentryBounds;
  return model;
}

// Fills in the key alone; the caller sets the value, and the type where the default will not do.
zeltra::LinkableVariable variable(std::string key) {
  zeltra::LinkableVariable v;
  v.key = std::move(key);
  return v;
}

// Targets share one hostile team asset, so setting its colour again for a second target writes the
// same value.
void onRadar(engine::Scene& scene, engine::SceneObject& target) {
  const auto hostile = asset<zeltra::Team>(scene.engine().resources(), kHostileTeam);
  hostile->defaultColor = kHostileColour;
  // A body of its own, so that the aim's line of sight passes over the target's own hull.
  engine::Rigidbody* body = target.getComponent<engine::Rigidbody>();
  // An existing body is kept as it is. One added here is kinematic, so forces and gravity do not
  // move the target.
  if (body == nullptr) {
    body = &target.addComponent<engine::Rigidbody>();
    body->setKinematic(true);
  }
  auto& trackable = target.addComponent<zeltra::Trackable>();
  trackable.m_Body = engine::Handle<engine::Rigidbody>(body);
  // A wreck leaves the radar until it is back.
  if (auto* vehicle = target.getComponent<zeltra::Vehicle>()) {
    // The target is switched off and not removed, so the same Trackable, with its label and
    // variables, serves again when the vehicle is restored. A target without a Vehicle has no such
    // events and stays on.
    vehicle->onDestroyed.subscribe(trackable, [&trackable] { trackable.SetActivation(false); });
    vehicle->onRestored.subscribe(trackable, [&trackable] { trackable.SetActivation(true); });
  }
  trackable.label = kSentryLabel;
  trackable.team = hostile;
  trackable.trackingBounds.size = kSentryBounds;
  zeltra::LinkableVariable label = variable("Label");
  label.variableType = zeltra::LinkableVariableType::String;
  label.stringValue = kSentryLabel;
  zeltra::LinkableVariable model = variable("Hologram");
  model.objectValue = sentryHologram(scene).handle();
  // The label is given twice, as the trackable's own field and as a variable looked up by key, and
  // both come from one constant so they cannot differ.
  trackable.variables = {label, model};
}

engine::Image& bar(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, Vec2 at,
                   Vec2 size, Vec4 colour) {
  return *kit::panel(scene, name, parent, at, size, colour).getComponent<engine::Image>();
}

// A cross of four arms round a gap, and the guide line from the screen centre; both turn red under aim
// assist.
zeltra::HUDCursor& cursor(engine::Scene& scene, engine::SceneObject& parent, engine::Canvas& canvas,
                          engine::Camera& camera) {
  // The reticle's rect is the one HUDCursor is given to move, so the arms are its children and
  // travel with it.
  engine::SceneObject& reticle = kit::group(scene, "Reticle", &parent);
  auto& colours = reticle.addComponent<zeltra::UIColorManager>();
  // Arms are placed by their centres: 10 + 14 / 2 = 17, so each runs from 10 to 24 units out from
  // the middle and leaves the gap open.
  const float mid = kReticleGap + kReticleArm * 0.5f;
  const Vec2 across{kReticleArm, kLineThickness};
  const Vec2 upright{kLineThickness, kReticleArm};
  const struct {
    const char* name;
    Vec2 at;
    Vec2 size;
  } arms[] = {{"ReticleLeft", {-mid, 0.0f}, across},
              {"ReticleRight", {mid, 0.0f}, across},
              {"ReticleUp", {0.0f, mid}, upright},
              {"ReticleDown", {0.0f, -mid}, upright}};
  for (const auto& arm : arms) {
    zeltra::UIColorElement element;
    element.image =
        engine::Handle<engine::Image>(&bar(scene, arm.name, reticle, arm.at, arm.size, kReticleColour));
    // Keeps the arm's own alpha of 0.9 when the colour manager recolours it.
    element.keepAlpha = true;
    colours.elements.push_back(element);
  }
  // A sibling of the reticle and not a child, so moving the cursor does not drag the line along.
  // It starts with no length and gets its shape through lineRect.
  engine::Image& line = bar(scene, "CursorLine", parent, Vec2(0.0f), {0.0f, 1.0f}, kReticleColour);
  auto& c = reticle.addComponent<zeltra::HUDCursor>();
  c.canvas = engine::Handle<engine::Canvas>(&canvas);
  c.cursorRect = engine::Handle<engine::UiRect>(reticle.getComponent<engine::UiRect>());
  // The group may or may not come with a rect of its own; one is added only when it is lacking.
  if (!c.cursorRect) c.cursorRect = engine::Handle<engine::UiRect>(&reticle.addComponent<engine::UiRect>());
  c.lineRect = engine::Handle<engine::UiRect>(line.object().getComponent<engine::UiRect>());
  c.m_Camera = engine::Handle<engine::Camera>(&camera);
  return c;
}

// Four corner brackets round the target and its distance below them.
zeltra::HUDTargetBox& targetBox(engine::Scene& scene, engine::SceneObject& layer) {
  engine::SceneObject& box = kit::group(scene, "TargetBox", &layer);
  box.addComponent<engine::UiRect>().size = Vec2(kBoxSize);
  const float edge = kBoxSize * 0.5f;
  // Pulls each bar in by half its length so that it ends at the corner: the edge is at 32, the
  // bar's centre at 32 - 9 = 23, and the bar runs from 14 to 32.
  const float along = edge - kBoxCorner * 0.5f;
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      const std::string corner = std::string(y > 0.0f ? "Upper" : "Lower") + (x > 0.0f ? "Right" : "Left");
      bar(scene, "Box" + corner + "Across", box, {x * along, y * edge}, {kBoxCorner, kLineThickness},
          kBoxColour);
      bar(scene, "Box" + corner + "Upright", box, {x * edge, y * along}, {kLineThickness, kBoxCorner},
          kBoxColour);
    }
  }
  auto& target = box.addComponent<zeltra::HUDTargetBox>();
  // The text's centre is 18 units below the lower edge, at -32 - 18 = -50; being 28 high, it
  // starts at -36 and clears the brackets.
  target.distanceText = engine::Handle<zeltra::TamrikText>(
      &hudText(scene, "TargetDistance", box, {0.0f, -edge - 18.0f}, {160.0f, 28.0f}, 20,
               engine::TextAlignment::MiddleCenter,
               engine::Color{kBoxColour.r, kBoxColour.g, kBoxColour.b, kBoxColour.a}));
  return target;
}

}  // namespace

void radar(engine::Scene& scene) {
  scene.createObject("Radar").addComponent<zeltra::TrackableSceneManager>();
  scene.createObject("DistanceLookup").addComponent<zeltra::HUDDistanceLookup>();
}

// Makes `target` trackable and then builds the same HUD as the overload without one.
void radarHud(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& canvas,
              engine::SceneObject& eye, engine::SceneObject& target) {
  onRadar(scene, target);
  radarHud(scene, ship, canvas, eye);
}

// The eye must have a Camera and the canvas a Canvas, as both are used without a check. The ship's
// CameraTarget and Rigidbody are also looked up here, so add them before the call.
void radarHud(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& canvas,
              engine::SceneObject& eye) {
  engine::Camera& camera = *eye.getComponent<engine::Camera>();
  const engine::Handle<engine::Camera> hudCamera(&camera);

  auto& tracker = ship.addComponent<zeltra::Tracker>();
  auto& weapons = ship.addComponent<zeltra::Weapons>();
  auto& selector = kit::group(scene, "TargetSelector", &ship).addComponent<zeltra::TargetSelector>();
  weapons.weaponsTargetSelector = engine::Handle<zeltra::TargetSelector>(&selector);

  engine::SceneObject& hud = kit::group(scene, "RadarHud", &canvas);
  auto& manager = hud.addComponent<zeltra::HUDManager>();
  manager.activateOnStart = true;
  zeltra::HUDCursor& reticle = cursor(scene, hud, *canvas.getComponent<engine::Canvas>(), camera);

  engine::SceneObject& boxes = kit::group(scene, "TargetBoxes", &hud);
  auto& layer = boxes.addComponent<zeltra::HUDTargetBoxLayer>();
  layer.hudCamera = hudCamera;
  layer.tracker = engine::Handle<zeltra::Tracker>(&tracker);
  layer.weapons = engine::Handle<zeltra::Weapons>(&weapons);
  // The list is taken once, so the ship's model has to be complete by now: a renderer added later
  // would not count among its own shapes.
  for (engine::Renderer* part : ship.getComponentsInChildren<engine::Renderer>(true)) {
    layer.ownShapes.emplace_back(part);
  }
  layer.canvas = engine::Handle<engine::Canvas>(canvas.getComponent<engine::Canvas>());
  for (int i = 0; i < kTargetBoxes; ++i) layer.targetBoxes.emplace_back(&targetBox(scene, boxes));

  zeltra::TamrikText& label = hudText(scene, "HologramLabel", canvas, kHologramLabelAt, {240.0f, 30.0f}, 22,
                                      engine::TextAlignment::MiddleRight);
  // The hologram hangs under the eye and so keeps its place in the view as the camera moves, while
  // its label is flat text on the canvas.
  engine::SceneObject& holder = kit::group(scene, "TargetHologram", &eye, kHologramAt);
  auto& labelColour = holder.addComponent<zeltra::UIColorManager>();
  zeltra::UIColorElement labelElement;
  labelElement.text = engine::Handle<engine::TextLabel>(label.object().getComponent<engine::TextLabel>());
  labelColour.elements = {labelElement};
  auto& hologram = holder.addComponent<zeltra::TargetHologramController>();
  hologram.hudCamera = hudCamera;
  hologram.hologramSize = kHologramSize;
  hologram.orientationReference = eye.handle();
  hologram.targetSelector = engine::Handle<zeltra::TargetSelector>(&selector);
  hologram.colorManager = engine::Handle<zeltra::UIColorManager>(&labelColour);
  // The same text the colour manager holds, so the label that is written is also the one that is
  // recoloured.
  hologram.label = labelColour.elements[0].text;
  hologram.activateOnAwake = true;

  auto& aim = ship.addComponent<zeltra::AimController>();
  aim.aimOrigin = ship.handle();
  aim.cameraTarget = engine::Handle<zeltra::CameraTarget>(ship.getComponent<zeltra::CameraTarget>());
  aim.m_Body = engine::Handle<engine::Rigidbody>(ship.getComponent<engine::Rigidbody>());
  aim.cursor = engine::Handle<zeltra::HUDCursor>(&reticle);
  // Found on the reticle's object, where cursor() put it; this is the manager that holds the arms.
  aim.hudCursorColorManager =
      engine::Handle<zeltra::UIColorManager>(reticle.object().getComponent<zeltra::UIColorManager>());
  aim.tracker = engine::Handle<zeltra::Tracker>(&tracker);
  aim.targetSelector = engine::Handle<zeltra::TargetSelector>(&selector);
  aim.weapons = engine::Handle<zeltra::Weapons>(&weapons);
}

}  // namespace scenes::space
