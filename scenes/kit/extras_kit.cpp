/*
 * Adds to a world the objects for its two gate styles: a second gate, rings of beam emitters, a
 * module to pick up, HUD icons, style buttons on the options pages and banners shown by animators.
 * Parts built elsewhere are found by name in the scene, so the gate, console, UI and option pages
 * must exist before worldExtras runs; a part whose anchor is absent is mostly left out without an
 * error. Heights, offsets and scales come from the per-world rows. Models are wrapped in frames,
 * so that the rows' local coordinates hold while the models stay where the scene shows them.
 */
#include "scenes/kit/extras_kit.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/core/picture_paths.h"
#include "game/extras/gate_style_switch.h"
#include "game/extras/module_pickup.h"
#include "game/extras/objectives_banner.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/ui_pictures.h"

namespace scenes::kit {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using game::World;

constexpr float kGateBeamRadius = 3.9f;     // the emitters stand round the gate's frame
constexpr float kConsoleBeamRadius = 0.9f;  // and round the console
constexpr float kBeamIntensity = 3.0f;
constexpr Vec4 kBeamColour{0.75f, 0.9f, 1.0f, 1.0f};
constexpr float kSecondGateDiameter = 7.4f;
constexpr Vec4 kSecondGateColour{0.55f, 0.58f, 0.7f, 1.0f};
constexpr Vec4 kSecondGateGlow{0.8f, 0.55f, 1.0f, 1.0f};
constexpr Vec3 kModuleSize{0.6f, 0.9f, 0.6f};
constexpr Vec2 kIconSize{70.0f, 70.0f};
// The options button's shape, so that a logo's ring stays round on it.
constexpr Vec2 kLogoSize{120.0f, 70.0f};
constexpr float kSuccessSeconds = 3.0f;

// The caller names the three classes, so each world gets its own class for every role. They are
// added in the order switch, pickup, banner.
template <class Switch, class Pickup, class Banner>
void addComponents(engine::SceneObject& o) {
  o.addComponent<Switch>();
  o.addComponent<Pickup>();
  o.addComponent<Banner>();
}

void extrasComponents(engine::Scene& scene, World world) {
  using namespace game;
  // Created for every world, Space included, where it stays without components.
  engine::SceneObject& o = scene.createObject("WorldExtras");
  switch (world) {
    case World::HomeWorld:
      addComponents<TeleportGateEgypt, VexcoreDetectEgypt, ObjectifWayring>(o);
      break;
    case World::Forest:
      addComponents<TeleportGateForest, VexcoreDetectForest, ObjectifWayringForest>(o);
      break;
    case World::Lava:
      addComponents<TeleportGateLave, VexcoreDetectLave, ObjectifWayringLave>(o);
      break;
    case World::Snow:
      addComponents<TeleportGateSnow, VexcoreDetectSnow, ObjectifWayringSnow>(o);
      break;
    case World::Cave:
      addComponents<TeleportGateCave, VexcoreDetectCave, ObjectifWayringCave>(o);
      break;
    case World::Desert:
      addComponents<TeleportGateDesert, VexcoreDetectDesert, ObjectifWayringDesert>(o);
      break;
    case World::Hunt:
      addComponents<TeleportGateHunt, VexcoreDetectHunt, ObjectifWayringHunt>(o);
      break;
    case World::HomeBase:
      addComponents<TeleportGateHaldor, VexcoreDetectHaldor, ObjectifWayringHaldor>(o);
      break;
    case World::Space:
      break;
  }
}

// Puts `model` (a root object standing where this scene wants it in place) into a frame of its own, in
// which it stands at `local` with the local scale `scale`, looking as it did.
void frameModel(engine::Scene& scene, engine::SceneObject& model, Vec3 inPlace, Vec3 local, Vec3 scale) {
  // The frame's scale and offset cancel the model's. With scale 2 and local (0, 10, 0), the frame
  // has scale 0.5 and stands 5 below inPlace, so the model ends at -5 + 0.5 * 10 = 0 from inPlace,
  // at world scale 1. No component of scale may be zero. The model's earlier local scale is
  // overwritten, so it looks unchanged only if that was 1.
  const Vec3 frameScale = Vec3(1.0f) / scale;
  engine::SceneObject& frame = group(scene, model.name() + " Frame", nullptr, inPlace - frameScale * local);
  frame.setLocalScale(frameScale);
  model.setParent(&frame, false);
  model.setLocalPosition(local);
  model.setLocalScale(scale);
}

engine::SceneObject& secondStyleGate(engine::Scene& scene, Vec3 at) {
  // A gate already in the scene is reused and only gets the shared material; `at` places just a
  // newly made one. Either way the band and studs below become children of the gate, so they move
  // and turn with it.
  engine::SceneObject* gate = scene.findAny("Corvane_Wayring");
  if (gate == nullptr) {
    gate = &shape(scene, "Corvane_Wayring", nullptr, at, engine::ShapeKind::Ring,
                  {kSecondGateDiameter, kSecondGateDiameter, 0.6f}, "Materials/Other/CorvaneGate",
                  kSecondGateColour);
  } else if (auto* renderer = gate->getComponent<engine::Renderer>()) {
    renderer->setMaterial(material(scene, "Materials/Other/CorvaneGate", kSecondGateColour));
  }
  // Its own look beside the first style's: a glowing inner band and nine studs round the rim.
  shape(scene, "CorvaneBand", gate, {0.0f, 0.0f, -0.05f}, engine::ShapeKind::Ring, {6.2f, 6.2f, 0.7f},
        "Materials/Other/TessanBand", kSecondGateGlow);
  constexpr int kStuds = 9;
  // Studs stand 40 degrees apart, the first at the top (90 degrees) and the second at 130. Their
  // 3.7 radius is half of kSecondGateDiameter, which centres them on the rim; a change to one
  // needs the same change to the other.
  for (int k = 0; k < kStuds; ++k) {
    const float angle = glm::radians(90.0f + 360.0f * static_cast<float>(k) / kStuds);
    shape(scene, fmt::format("CorvaneStud{}", k + 1), gate,
          {3.7f * std::cos(angle), 3.7f * std::sin(angle), -0.3f}, engine::ShapeKind::Box,
          {0.45f, 0.45f, 0.3f}, "Materials/Other/TessanStud", kSecondGateGlow);
  }
  return *gate;
}

void gateModels(engine::Scene& scene, const game::GateStyleRow& row) {
  engine::SceneObject* gate1 = scene.findAny("FinalGateV2 1");
  if (gate1 == nullptr) return;
  // Copied before any framing, because both gates are framed around this one point.
  const Vec3 gateAt = gate1->position();
  engine::SceneObject& gate2 = secondStyleGate(scene, gateAt);
  // A gate found in the scene may hang under a parent. It is detached first, so that the rotation
  // copied next is measured from the scene and not from that parent.
  gate2.setParent(nullptr, true);
  gate2.setLocalRotation(gate1->localRotation());  // facing the way the first style's gate faces
  // Standing in place until the switch's start step places the stored style.
  frameModel(scene, *gate1, gateAt, {row.gate1XZ.x, row.firstStyle.gate1, row.gate1XZ.y}, row.firstGateScale);
  // The frame is worked out with the second style's height, so the second gate stands exactly at
  // gateAt when it is at secondStyle.gate2. A scene gate that stood elsewhere is brought to that
  // point too.
  frameModel(scene, gate2, gateAt, {row.gate2XZ.x, row.secondStyle.gate2, row.gate2XZ.y},
             row.secondGateScale);
  // With the frame fixed, only the local height changes, to the one the second gate has while the
  // first style is in place. In the world it moves by the difference of the two heights divided by
  // secondGateScale.y.
  gate2.setLocalPosition({row.gate2XZ.x, row.firstStyle.gate2, row.gate2XZ.y});
  if (!row.hasConsole) return;
  if (engine::SceneObject* console = scene.findAny("FinalKelpadV3")) {
    // At scale 1 the frame only shifts the origin, so the console keeps its place while its local
    // coordinates match the row's first-style values.
    frameModel(scene, *console, console->position(),
               {row.kelpad1XZ.x, row.firstStyle.kelpad1, row.kelpad1XZ.y}, Vec3(1.0f));
  }
}

void beamRing(engine::Scene& scene, std::string_view prefix, Vec3 centre, float radius, int count) {
  for (int n = 1; n <= count; ++n) {
    // Emitter 1 is at the top, 2 at 45 degrees and 3 at 0, on the +x side. Steps of 45 degrees
    // fill the circle with eight; a ninth would land on the first.
    const float angle = glm::radians(90.0f - 45.0f * static_cast<float>(n - 1));
    // Emitters have no parent, so they stay at this spot when the gate or console is later moved
    // inside its frame.
    auto& emitter = group(scene, fmt::format("{}{}", prefix, n), nullptr,
                          centre + Vec3(radius * std::cos(angle), radius * std::sin(angle), 0.0f))
                        .addComponent<engine::ParticleSystem>();
    emitter.playOnLoad = false;
  }
}

void beamLight(engine::Scene& scene, std::string name, Vec3 at) {
  auto& light = group(scene, std::move(name), nullptr, at).addComponent<engine::Light>();
  // Intensity and colour are set up front, so raising the range is enough to light it.
  light.setIntensity(kBeamIntensity);
  light.setRange(0.0f);  // dark until a switch
  light.setColour(kBeamColour);
}

void beam(engine::Scene& scene, const game::GateStyleRow& row) {
  if (engine::SceneObject* gate = scene.findAny("FinalGateV2 1")) {
    const Vec3 at = gate->position();
    beamRing(scene, "Pgate", at, kGateBeamRadius, game::kBeamEmitters);
    beamLight(scene, "LightGateTeleport", at + Vec3(0.0f, 0.0f, -2.5f));
  }
  // The row must allow a console as well as the scene having one; otherwise neither its ring nor
  // its light is made.
  if (engine::SceneObject* console = scene.findAny("FinalKelpadV3"); console != nullptr && row.hasConsole) {
    const Vec3 at = console->position();
    beamRing(scene, "Pkelpad", at, kConsoleBeamRadius, game::kBeamEmitters);
    beamLight(scene, "LightkelpadTeleport", at + Vec3(0.0f, 1.0f, -1.0f));
  }
  engine::SceneObject* sounds = scene.findAny("Sounds");
  sound(scene, "UlmariSound", sounds, 1.6f);
}

void module(engine::Scene& scene, const game::ModulePickupRow& row, Vec3 at) {
  // An empty zone name marks a world without a module to pick up.
  if (row.zone.empty()) return;
  // The zone's frame puts the zone's present height where this scene shows the module.
  engine::SceneObject& frame =
      group(scene, std::string(row.zone) + " Frame", nullptr, at - Vec3(0.0f, row.presentY, 0.0f));
  // With `at` at height 5 and presentY 2, the frame stands at 3 and the zone at 3 + 2 = 5. The
  // zone's local height therefore equals the row's value, and the core and glow follow when it
  // changes.
  engine::SceneObject& zone = group(scene, std::string(row.zone), &frame, {0.0f, row.presentY, 0.0f});
  engine::SceneObject& core =
      shape(scene, "Vexcore group_1", &zone, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Capsule, kModuleSize,
            "Materials/Other/Vexcore", kModuleColour);
  // A trigger reports overlaps without blocking movement, so the module can be walked into.
  boxCollider(core, kModuleSize, /*trigger=*/true);
  auto& glow = group(scene, "VexcoreGlow", &zone, {0.0f, 1.0f, 0.0f}).addComponent<engine::Light>();
  glow.setColour(kModuleColour);
  glow.setRange(4.0f);
}

constexpr float kCaptionBelow = -52.0f;  // canvas units under the options button's centre
constexpr int kCaptionFont = 18;

void hudAndOptions(engine::Scene& scene) {
  engine::Resources& res = scene.engine().resources();
  // Sprites are registered under their picture paths. kModuleFound and kSecondStyleLogo are only
  // registered: no object built in this function shows them.
  auto off = sprite(res, game::pictures::kModuleNotFound, kIconSize);
  sprite(res, game::pictures::kModuleFound, kIconSize);
  auto first = sprite(res, game::pictures::kFirstStyleLogo, kLogoSize);
  auto second = sprite(res, game::pictures::kSecondStyleLogoLocked, kLogoSize);
  sprite(res, game::pictures::kSecondStyleLogo, kLogoSize);
  if (engine::SceneObject* ui = scene.findAny("UI")) {
    // Where the HUD keeps a place for them (left of the options button, under the panels that open), or
    // in the top-right corner of the layer.
    engine::SceneObject* place = scene.findAny("HudIcons");
    // The 80-unit step leaves a gap of 10 between icons 70 wide. Without HudIcons the same offsets
    // are shifted by -150, giving -230 and -150 from the right-hand corner.
    for (auto [name, x] : {std::pair{"Vexcore1", -80.0f}, std::pair{"Vexcore2", 0.0f}}) {
      engine::SceneObject& icon =
          place != nullptr
              ? panel(scene, name, *place, {x, 0.0f}, kIconSize, {1.0f, 1.0f, 1.0f, 1.0f})
              : pin(panel(scene, name, *ui, {x - 150.0f, -20.0f}, kIconSize, {1.0f, 1.0f, 1.0f, 1.0f}),
                    edge::kTopRight);
      icon.getComponent<engine::Image>()->sprite = off;
    }
    // The options button shows the logo of the style in place; its caption moves just below it, so
    // the button still says what it opens.
    if (engine::SceneObject* reglages = scene.findAny("Reglages")) {
      if (auto* image = reglages->getComponent<engine::Image>()) showAsDrawn(*image, first);
      if (engine::SceneObject* caption = reglages->findChild("Reglages Text")) {
        caption->setLocalPosition({0.0f, kCaptionBelow, 0.0f});
        if (auto* text = caption->getComponent<engine::TextLabel>()) text->fontSize = kCaptionFont;
      }
    }
  }
  // Each style's page of the options panel offers the other style, between the difficulty and the
  // position reset; the second style's button sits under its padlock until two modules are found.
  engine::SceneObject* firstPage = scene.findAny("OrvelOption");
  engine::SceneObject* secondPage = scene.findAny("TessanOption");
  // The two buttons lead from one page to the other, so neither is made unless both pages exist.
  if (firstPage == nullptr || secondPage == nullptr) return;
  constexpr Vec2 kButtonAt{0.0f, game::kPadlockOver};
  // Scales the logo to a height of 80 at its own proportions: 120 * 80 / 70 is about 137 wide, so
  // the 220-wide padlock reaches some 41 past it on each side.
  constexpr Vec2 kButtonSize{kLogoSize.x * 80.0f / kLogoSize.y, 80.0f};
  constexpr Vec2 kPadlockSize{220.0f, 80.0f};  // wider than the button, for its words
  auto styleButton = [&](engine::SceneObject& page, const char* name,
                         const engine::Handle<engine::Sprite>& logo,
                         const char* title) -> engine::SceneObject& {
    // Title, button and, on the first page, the padlock share this group, so their positions are
    // relative to it. Returning it lets the padlock be placed at the button's own coordinates.
    engine::SceneObject& styles = group(scene, std::string(name) + " Styles", &page, {0.0f, -130.0f, 0.0f});
    label(scene, std::string(name) + " Title", styles, {0.0f, 20.0f}, {400.0f, 36.0f}, title, 22)
        .getComponent<engine::TextLabel>()
        ->alignment = engine::TextAlignment::MiddleCenter;
    showAsDrawn(*button(scene, name, styles, kButtonAt, kButtonSize, "").getComponent<engine::Image>(), logo);
    return styles;
  };
  styleButton(*secondPage, "ImageSelectGate", first, "Back to the first gate style");
  engine::SceneObject& styles = styleButton(*firstPage, "Tessan", second, "Second gate style");
  // Over the button, catching the taps meant for it.
  engine::SceneObject& padlock =
      panel(scene, "Cadenas", styles, kButtonAt, kPadlockSize, {0.1f, 0.1f, 0.12f, 0.85f});
  padlock.getComponent<engine::Image>()->pointerTarget = true;
  label(scene, "CadenasText", padlock, {0.0f, 0.0f}, kPadlockSize, "Locked: 2 Vexcore", 20)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
}

}  // namespace

namespace {
// The banner and the pick-up message show while their animators are in "Fade-in" or "Shown".
engine::AnimatorGraph bannerGraph(bool hidesByItself) {
  // No transition leaves Hidden, so setting "Afficher" does not open the banner by itself; Fade-in
  // has to be played from outside the graph. From there it moves on to Shown without a condition.
  engine::AnimatorGraph g;
  g.parameters.push_back({.name = "Afficher", .kind = engine::ParameterKind::Bool});
  g.states.push_back({.name = "Hidden"});
  g.states.push_back({.name = "Fade-in", .length = 0.5f});
  // A banner that closes by itself plays Shown once, about 3 seconds after a fade-in of 0.5. The
  // other kind loops Shown, holding it until "Afficher" is cleared.
  g.states.push_back({.name = "Shown", .length = kSuccessSeconds, .loop = !hidesByItself});
  engine::StateTransition faded;
  faded.from = "Fade-in";
  faded.to = "Shown";
  faded.exitTime = 1.0f;
  engine::StateTransition hidden;
  hidden.from = "Shown";
  hidden.to = "Hidden";
  if (hidesByItself) {
    hidden.exitTime = 1.0f;
  } else {
    hidden.conditions.push_back(
        {.parameter = "Afficher", .test = engine::TransitionCondition::Test::IsClear});
  }
  g.transitions.push_back(std::move(faded));
  g.transitions.push_back(std::move(hidden));
  return g;
}
}  // namespace

void showByAnimator(engine::SceneObject* banner, bool hidesByItself) {
  if (banner == nullptr) return;
  auto* animator = banner->getComponent<engine::Animator>();
  if (animator == nullptr) animator = &banner->addComponent<engine::Animator>();
  // An animator that already knows "Afficher" keeps its own graph, and hidesByItself then has no
  // effect. Such a graph must name its closed state "Hidden" for the listener below to hide the
  // banner.
  if (!animator->hasParameter("Afficher")) animator->setGraph(bannerGraph(hidesByItself));
  auto& alpha = banner->addComponent<engine::GroupAlpha>();
  // The listener acts only on a state change, so the banner has to start out invisible here.
  alpha.alpha = 0.0f;
  animator->addStateListener(
      [fade = engine::Handle<engine::GroupAlpha>(&alpha)](engine::Animator&, const std::string& state) {
        if (auto* a = fade.get()) a->alpha = state == "Hidden" ? 0.0f : 1.0f;
      });
}

void worldExtras(engine::Scene& scene, World world, const ExtrasPlaces& places) {
  const game::GateStyleRow& style = game::gateStyleRow(world);
  beam(scene, style);
  gateModels(scene, style);
  module(scene, game::modulePickupRow(world), places.module);
  hudAndOptions(scene);
  showByAnimator(scene.findAny("Style 2"), false);
  showByAnimator(scene.findAny("Style 2 Success"), true);
  // Attached last, so the gates, beams, module, HUD and banners are already in the scene when
  // these components are created.
  extrasComponents(scene, world);
}

}  // namespace scenes::kit
