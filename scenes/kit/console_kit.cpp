#include "scenes/kit/console_kit.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/consoles/console_names.h"
#include "game/consoles/console_state.h"
#include "game/core/world_table.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/kit/ui_pictures.h"

namespace scenes::kit {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace names = game::console_names;

constexpr float kRingRadius = 3.9f;  // just outside the first-style ring
constexpr float kRingDepth = 0.45f;
constexpr float kSymbolRadius = 3.65f;
constexpr float kFaceDepth = 0.3f;  // the body's side that faces the player once the model stands at rest
constexpr float kChevronRadius = 4.25f;
constexpr float kRestAngle = 90.4f;  // the first angle every stop and spin-out leaves the model at
constexpr float kFullCircle = 360.0f;
constexpr float kAway = -2000.0f;
// Enough that the resting burst stays beyond the camera's reach under every world's gate, the desert's
// model waiting 1287 above it included.
constexpr float kBurstDropStretch = 25.0f;
// The tabs keep above the options panel's style buttons, which stand below them on every page.
constexpr int kGlyphColumns = 9;
constexpr Vec2 kGlyphButton{80.0f, 46.0f};
constexpr Vec2 kGlyphPitch{88.0f, 54.0f};
constexpr float kGlyphTop = 150.0f;  // the first row, over the tab's centre
constexpr Vec2 kPlanetButton{190.0f, 80.0f};
constexpr Vec2 kPlanetPitch{200.0f, 90.0f};
constexpr float kPlanetTop = 110.0f;
constexpr float kTitleLine = 250.0f;  // the tab's title over its panel
constexpr engine::Color kAncientScript{0.75f, 0.6f, 1.0f, 1.0f};
constexpr Vec2 kTabSize{820.0f, 240.0f};
constexpr Vec4 kClearPanel{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kSoundSeconds = 1.0f;
constexpr float kLoopSeconds = 3.0f;

constexpr Vec4 kLit{1.0f, 1.0f, 0.95f, 1.0f};
constexpr Vec4 kUnlit{0.32f, 0.3f, 0.36f, 1.0f};

// The planet list's captions in button order.
constexpr std::array<std::string_view, game::kConsolePlanetButtons> kPlanetCaptions = {
    "Home world", "Forest", "Volcano", "Snow", "Cave", "Desert", "Hunt", "Earth"};

void registerConsoleResources(engine::Scene& scene) {
  const names::Numbered& n = names::numbered();
  material(scene, names::kWhite, kLit);
  material(scene, names::kNormal, kUnlit);
  for (int m = 1; m <= game::kOpeningMaterials; ++m) {
    const float t = static_cast<float>(m) / game::kOpeningMaterials;
    material(scene, n.opening[m], {0.55f + 0.4f * t, 0.45f + 0.45f * t, 1.0f, 0.6f + 0.35f * t});
  }
  for (int m = 1; m <= game::kRippleMaterials; ++m) {
    const float t = static_cast<float>(m) / game::kRippleMaterials;
    material(scene, n.ripple[m], {0.45f + 0.2f * t, 0.35f + 0.25f * t, 0.95f, 0.9f});
  }
  for (int m = 1; m <= game::kClosingMaterials; ++m) {
    const float t = static_cast<float>(m) / game::kClosingMaterials;
    material(scene, n.closing[m],
             {0.5f * (1.0f - t) + 0.05f, 0.4f * (1.0f - t) + 0.1f, 0.9f - 0.7f * t, 1.0f - 0.75f * t});
  }
  engine::Resources& res = scene.engine().resources();
  for (int g = 1; g <= game::kConsoleGlyphs; ++g) {
    sprite(res, n.litSprite[g], kGlyphButton);
    sprite(res, n.unlitSprite[g], kGlyphButton);
  }
}

Vec3 onCircle(float radius, float degrees, float z) {
  const float a = glm::radians(degrees);
  return {radius * std::cos(a), radius * std::sin(a), z};
}

// The second style's model: the world's extras stand it (a ring, in a frame the style switch moves); a
// scene without them gets a bare one here. The console sets the model's whole orientation at every turn
// and turns it about its own y, so what the player sees hangs under a body turned a quarter about x: the
// ring, the symbols, the lights, the horizon and the burst spin in the ring's plane.
void gateModel(engine::Scene& scene, game::Console console, Vec3 gatePosition) {
  const names::Numbered& n = names::numbered();
  const engine::Vec2 tilt = game::consoleRow(console).tilt;
  engine::SceneObject* model = scene.findAny(names::kGateModel);
  if (model == nullptr) model = &group(scene, std::string(names::kGateModel), nullptr, gatePosition);
  std::vector<engine::SceneObject*> pieces;
  for (const auto& child : model->children()) pieces.push_back(child.get());
  model->setRotation(engine::quatFromEuler({kRestAngle, tilt.x, tilt.y}));
  engine::SceneObject& body = group(scene, "CorvaneBody", model);
  body.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  for (engine::SceneObject* piece : pieces) piece->setParent(&body, false);
  if (auto* ring = model->getComponent<engine::Renderer>()) {
    shape(scene, "CorvaneRing", &body, {0.0f, 0.0f, 0.0f}, ring->shape.kind, ring->shape.size,
          ring->material() ? ring->material()->path() : std::string("Materials/Other/CorvaneGate"), kUnlit);
    ring->setEnabled(false);
  } else {
    shape(scene, "CorvaneRing", &body, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Ring,
          {2.0f * (kRingRadius + 0.55f), 2.0f * (kRingRadius + 0.55f), kRingDepth},
          "Materials/Other/CorvaneMetal", {0.42f, 0.46f, 0.52f, 1.0f});
  }
  for (int g = 1; g <= game::kConsoleGlyphs; ++g) {
    const float angle = 90.0f - kFullCircle * static_cast<float>(g - 1) / game::kConsoleGlyphs;
    shape(scene, n.ringSymbol[g], &body, onCircle(kSymbolRadius, angle, kFaceDepth), engine::ShapeKind::Box,
          {0.32f, 0.32f, 0.08f}, names::kNormal, kUnlit);
  }
  for (int k = 0; k < game::kChevronLightPairs; ++k) {
    const float angle = 90.0f - kFullCircle * static_cast<float>(k) / game::kChevronLightPairs;
    for (int j = 0; j < 2; ++j) {
      const float offset = j == 0 ? -4.0f : 4.0f;  // degrees either side of the chevron
      shape(scene, n.chevron[k][j], &body, onCircle(kChevronRadius, angle + offset, kFaceDepth),
            engine::ShapeKind::Box, {0.28f, 0.2f, 0.1f}, names::kNormal, kUnlit);
    }
  }
  engine::SceneObject& horizon =
      shape(scene, std::string(names::kHorizon), &body, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Cylinder,
            {2.0f * kRingRadius - 0.6f, 2.0f * kRingRadius - 0.6f, 0.05f}, "Materials\\Other\\Water4Advanced",
            {0.05f, 0.1f, 0.2f, 0.25f});
  secondHorizonTravel(scene, horizon);
  // The burst rests 103.51 of its parent's units under the ring. Where the model waits only about that far
  // above the first style's gate, that would hang the flat resting burst in front of the first gate, so
  // its parent stretches the drop and its shape shrinks back by as much: running, it looks the same.
  engine::SceneObject& restFrame = group(scene, fmt::format("{} Frame", names::kBurst), &body);
  restFrame.setLocalScale(Vec3(kBurstDropStretch));
  engine::SceneObject& burst =
      group(scene, std::string(names::kBurst), &restFrame, {0.0f, game::kBurstRestY, 0.0f});
  burst.setLocalScale({1.0f, 1.0f, 0.0f});
  shape(scene, "VortexVelmorShape", &burst, Vec3(0.0f, 0.0f, -3.0f) / kBurstDropStretch,
        engine::ShapeKind::Sphere, {2.0f * kRingRadius - 0.8f, 2.0f * kRingRadius - 0.8f, 7.0f},
        "Materials/Other/BurstVelmor", {0.75f, 0.65f, 1.0f, 0.8f})
      .setLocalScale(Vec3(1.0f / kBurstDropStretch));
}

void consoleSounds(engine::Scene& scene) {
  engine::SceneObject* sounds = scene.findAny("Sounds");
  for (std::string_view name : names::kSounds) {
    sound(scene, std::string(name), sounds, name == "Velmor_Gate_RotateLoop" ? kLoopSeconds : kSoundSeconds,
          name == "Velmor_Gate_RotateLoop");
  }
}

void glyphTab(engine::Scene& scene, engine::SceneObject& page) {
  const names::Numbered& n = names::numbered();
  engine::SceneObject& tab =
      panel(scene, std::string(names::kTab1Panel), page, {-17.2f, -22.0f}, kTabSize, kClearPanel);
  for (int g = 1; g <= game::kConsoleGlyphs; ++g) {
    const int column = (g - 1) % kGlyphColumns;
    const int row = (g - 1) / kGlyphColumns;
    const engine::Vec2 at{kGlyphPitch.x * (static_cast<float>(column) - 0.5f * (kGlyphColumns - 1)),
                          kGlyphTop - kGlyphPitch.y * static_cast<float>(row)};
    engine::SceneObject& key = button(scene, n.glyphButton[g], tab, at, kGlyphButton, "");
    // What a button shows before its console first sets it (the home base's keeps it until a press).
    if (auto* image = key.getComponent<engine::Image>())
      showAsDrawn(*image, scene.engine().resources().load<engine::Sprite>(n.unlitSprite[g]));
    // The number in the corner, clear of the ring the picture draws on the right.
    label(scene, n.glyphButton[g] + " Number", key, {-24.0f, 11.0f}, {30.0f, 22.0f},
          "<b>" + std::to_string(g) + "</b>", 16);
  }
}

void planetTab(engine::Scene& scene, engine::SceneObject& page) {
  engine::SceneObject& tab =
      panel(scene, std::string(names::kTab2Panel), page, {-17.2f, kAway}, kTabSize, kClearPanel);
  for (std::size_t p = 0; p < names::kPlanetButtonRows.size(); ++p) {
    const float x = kPlanetPitch.x * (static_cast<float>(p % 4) - 1.5f);
    const float y = kPlanetTop - kPlanetPitch.y * static_cast<float>(p / 4);
    engine::SceneObject& entry = button(scene, std::string(names::kPlanetButtonRows[p].object), tab, {x, y},
                                        kPlanetButton, std::string(kPlanetCaptions[p]));
    // The home world and the forest are always known: they have no display of their own.
    if (p < 2) continue;
    const names::PlanetListEntry& e = names::kPlanetListRows[p - 2];
    const std::string_view address = game::worldInfo(names::kPlanetButtonRows[p].world).secondStyleAddress;
    engine::SceneObject& display = group(scene, std::string(e.display), &entry);
    label(scene, std::string(e.display) + " Address", display, {0.0f, -28.0f}, {180.0f, 26.0f},
          std::string(address), 18)
        .getComponent<engine::TextLabel>()
        ->alignment = engine::TextAlignment::MiddleCenter;
    label(scene, std::string(e.label), entry, {0.0f, -28.0f}, {180.0f, 26.0f}, "", 18)
        .getComponent<engine::TextLabel>()
        ->alignment = engine::TextAlignment::MiddleCenter;
  }
}
}  // namespace

void secondStyleConsoleParts(engine::Scene& scene, game::Console console, Vec3 gatePosition) {
  registerConsoleResources(scene);
  gateModel(scene, console, gatePosition);
  consoleSounds(scene);
  engine::SceneObject* page = scene.findAny("TessanOption");
  if (page == nullptr) return;
  for (int t = 1; t <= game::kConsoleTabs; ++t) {
    static constexpr std::array<std::string_view, game::kConsoleTabs + 1> kCaptions = {"", "Symbols",
                                                                                       "Planets", "Gates"};
    button(scene, std::string(names::kTabButtons[t]), *page,
           {-260.0f + 200.0f * static_cast<float>(t - 1), 300.0f}, {180.0f, 54.0f},
           std::string(kCaptions[t]));
  }
  button(scene, std::string(names::kResetButton), *page, {470.0f, 120.0f}, {130.0f, 60.0f}, "Reset");
  button(scene, std::string(names::kQuitButton), *page, {470.0f, 40.0f}, {130.0f, 60.0f}, "Close");
  button(scene, std::string(names::kPersoButton), *page, {470.0f, -40.0f}, {130.0f, 60.0f}, "Position");
  for (int t = 1; t <= game::kConsoleTabs; ++t) {
    // The two labels on one line, in a face where every character takes one column: each character of
    // the title stands in its own place, in the ancient script's colour until it passes into the plain.
    for (auto [name, colour] : {std::pair{names::kPlainTitles[t], engine::kWhite},
                                std::pair{names::kAncientTitles[t], kAncientScript}}) {
      auto& title = *label(scene, std::string(name), *page, {-4092.2f, kTitleLine}, {760.0f, 32.0f}, "", 26)
                         .getComponent<engine::TextLabel>();
      title.color = colour;
      title.monospace = true;
    }
  }
  glyphTab(scene, *page);
  planetTab(scene, *page);
  engine::SceneObject& gates =
      panel(scene, std::string(names::kTab3Panel), *page, {-2.0f, kAway}, kTabSize, kClearPanel);
  label(scene, "GateStylesText", gates, {0.0f, 150.0f}, {700.0f, 40.0f}, "Gate styles", 28)
      .getComponent<engine::TextLabel>()
      ->alignment = engine::TextAlignment::MiddleCenter;
}

}  // namespace scenes::kit
