#include "scenes/kit/scene_kit.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/difficulty.h"
#include "game/gate/console_content.h"

namespace scenes::kit {

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kUiReferenceHeight = 900.0f;
constexpr int kKeys = 38;
constexpr float kKeyRingRadius = 0.62f;
constexpr float kKeySize = 0.085f;
// Just around the ring of keys: the slimmer the console, the more of the gate shows over it.
constexpr float kConsoleRadius = 0.7f;
constexpr float kConsoleThickness = 0.3f;
constexpr float kPadLead = 0.03f;  // a pad stands just in front of its key, so a tap meets the pad first
constexpr float kFlatKeyDepth = -0.05f;  // keys at rest on a console without a depth table, proud of its face
constexpr float kFlatFaceDepth = 0.1f;   // and its face, behind depth 0
constexpr float kGateRadius = 3.2f;
constexpr float kGateFrameWidth = 0.4f;
constexpr float kFullCircle = 360.0f;
constexpr float kAwayY = -2000.0f;  // panels wait this far below the canvas

engine::UiRect& rectOf(engine::SceneObject& o, Vec2 position, Vec2 size) {
  o.setLocalPosition({position.x, position.y, 0.0f});
  auto& rect = o.addComponent<engine::UiRect>();
  rect.size = size;
  return rect;
}
}  // namespace

engine::Handle<engine::Material> material(engine::Scene& scene, std::string_view path, Vec4 colour) {
  engine::Resources& res = scene.engine().resources();
  if (auto existing = res.load<engine::Material>(path)) return existing;
  return engine::registerMaterial(res, path, colour);
}

engine::Handle<engine::Sprite> sprite(engine::Resources& resources, std::string_view path, Vec2 size) {
  if (auto existing = resources.load<engine::Sprite>(path)) return existing;
  return resources.add(std::string(path), std::make_unique<engine::Sprite>(std::string(path), size));
}

engine::SceneObject& group(engine::Scene& scene, std::string name, engine::SceneObject* parent, Vec3 position) {
  engine::SceneObject& o = scene.createObject(std::move(name), parent);
  o.setLocalPosition(position);
  return o;
}

engine::SceneObject& shape(engine::Scene& scene, std::string name, engine::SceneObject* parent, Vec3 position,
                           engine::ShapeKind kind, Vec3 size, std::string_view materialPath, Vec4 colour) {
  engine::SceneObject& o = group(scene, std::move(name), parent, position);
  o.addComponent<engine::Renderer>(engine::PlaceholderShape{kind, size}, material(scene, materialPath, colour));
  return o;
}

engine::Handle<engine::SceneObject> roundProjectile(engine::Scene& scene, const RoundProjectile& look,
                                                    const std::function<void(engine::SceneObject&)>& finish) {
  engine::Resources& resources = scene.engine().resources();
  if (auto existing = resources.loadTemplate(look.path)) return existing;
  engine::SceneObject& round = resources.addTemplate(look.path, std::string(look.name));
  round.setTag(std::string(look.tag));
  round.setLayer(look.layer);
  round.addComponent<engine::Renderer>(
      engine::PlaceholderShape{engine::ShapeKind::Sphere, Vec3(look.radius * 2.0f)},
      material(scene, look.materialPath, look.colour));
  auto& body = round.addComponent<engine::Rigidbody>();
  body.setMass(look.mass);
  body.setContinuous(look.continuous);
  body.setUseGravity(look.gravity);
  round.addComponent<engine::SphereCollider>(look.radius);
  finish(round);
  return round.handle();
}

void boxCollider(engine::SceneObject& object, Vec3 size, bool trigger) {
  auto& collider = object.addComponent<engine::BoxCollider>(size);
  collider.setTrigger(trigger);
}

engine::SceneObject& sound(engine::Scene& scene, std::string name, engine::SceneObject* parent, float clipSeconds,
                           bool loop, bool playOnLoad) {
  engine::SceneObject& o = group(scene, name, parent);
  auto& source = o.addComponent<engine::SoundSource>();
  source.setClip(engine::registerClip(scene.engine().resources(), "Sounds/" + name, clipSeconds));
  source.loop = loop;
  source.playOnLoad = playOnLoad;
  return o;
}

engine::SceneObject& canvas(engine::Scene& scene, std::string name) {
  engine::SceneObject& o = scene.createObject(std::move(name));
  o.addComponent<engine::Canvas>().referenceHeight = kUiReferenceHeight;
  return o;
}

engine::SceneObject& panel(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                           Vec2 size, Vec4 colour) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  rectOf(o, position, size);
  auto& image = o.addComponent<engine::Image>();
  image.color = toColor(colour);
  image.pointerTarget = false;  // a panel's background lets taps through to what lies behind it
  return o;
}

engine::SceneObject& button(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                            Vec2 size, std::string caption) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  rectOf(o, position, size);
  o.addComponent<engine::Image>().color = toColor({0.85f, 0.7f, 0.3f, 1.0f});
  o.addComponent<engine::Button>();
  if (!caption.empty()) {
    engine::SceneObject& text = scene.createObject(o.name() + " Text", &o);
    rectOf(text, {0.0f, 0.0f}, size);
    auto& l = text.addComponent<engine::TextLabel>();
    l.text = std::move(caption);
    l.fontSize = 22;
    l.alignment = engine::TextAlignment::MiddleCenter;
  }
  return o;
}

engine::SceneObject& label(engine::Scene& scene, std::string name, engine::SceneObject& parent, Vec2 position,
                           Vec2 size, std::string text, int fontSize) {
  engine::SceneObject& o = scene.createObject(std::move(name), &parent);
  rectOf(o, position, size);
  auto& l = o.addComponent<engine::TextLabel>();
  l.text = std::move(text);
  l.fontSize = fontSize;
  l.color = engine::kWhite;
  return o;
}

engine::SceneObject& firstStyleConsole(engine::Scene& scene, std::string name, Vec3 position, ConsoleLayout layout) {
  engine::SceneObject& console = group(scene, std::move(name), nullptr, position);
  // Without a depth table the face lies just behind depth 0, where pressed keys meet.
  const float bodyDepth = layout.depthTable ? 0.0f : kFlatFaceDepth + 0.5f * kConsoleThickness;
  shape(scene, "KelpadBody", &console, {0.0f, 0.0f, bodyDepth}, engine::ShapeKind::Cylinder,
        {2.0f * kConsoleRadius, 2.0f * kConsoleRadius, kConsoleThickness},
        "Materials/Other/KelpadStone", {0.55f, 0.45f, 0.3f, 1.0f});
  for (int n = 1; n <= kKeys; ++n) {
    // Clockwise from the top as the player faces the console.
    const float angle = glm::radians(90.0f - static_cast<float>(n - 1) * kFullCircle / kKeys);
    const float depth = layout.depthTable ? game::kKeyDepths[static_cast<std::size_t>(n)] : kFlatKeyDepth;
    const Vec3 at{-kKeyRingRadius * std::cos(angle), kKeyRingRadius * std::sin(angle), depth};
    const Vec3 keySize{kKeySize, kKeySize, 0.02f};
    boxCollider(shape(scene, std::to_string(n), &console, at, engine::ShapeKind::Box, keySize,
                      "Materials/Other/KelpadKey", {0.8f, 0.75f, 0.6f, 1.0f}),
                keySize);
    engine::SceneObject& pad = group(scene, fmt::format("{}P", n), &console, {at.x, at.y, depth - kPadLead});
    boxCollider(pad, {kKeySize * 1.1f, kKeySize * 1.1f, 0.01f});
    const Vec3 litAt = layout.depthTable ? at - Vec3(0.0f, 0.0f, game::kHiddenKeyDepth)
                                         : Vec3(at.x, at.y, bodyDepth);  // inside the body
    const Vec3 litSize = layout.depthTable ? keySize : Vec3(kKeySize * 1.15f, kKeySize * 1.15f, 0.04f);
    engine::SceneObject& lit = shape(scene, fmt::format("{}Open", n), &console, litAt, engine::ShapeKind::Box, litSize,
                                     "Materials/Other/KelpadKeyLit", {1.0f, 0.55f, 0.15f, 1.0f});
    boxCollider(lit, litSize);
  }
  if (!layout.centreKey) return console;
  engine::SceneObject& centre = shape(scene, "Center", &console, {0.0f, 0.0f, -0.5f}, engine::ShapeKind::Sphere,
                                      Vec3(0.3f), "Materials/Other/KelpadCenter", {0.85f, 0.2f, 0.1f, 1.0f});
  boxCollider(centre, Vec3(0.3f));
  auto& light = group(scene, "LightCenterKelpad", &console, {0.0f, 0.0f, -0.8f}).addComponent<engine::Light>();
  light.setRange(0.0f);
  light.setColour({1.0f, 0.3f, 0.1f, 1.0f});
  return console;
}

void registerGateMaterials(engine::Scene& scene) {
  for (int k = 0; k < 15; ++k) {
    const float t = static_cast<float>(k) / 14.0f;
    material(scene, fmt::format("Materials\\Opening\\Opening{:03}", k), {0.2f + 0.6f * t, 0.4f + 0.5f * t, 1.0f, 1.0f});
  }
  for (int k = 1; k <= 28; ++k) {
    const float t = static_cast<float>(k) / 28.0f;
    material(scene, fmt::format("Materials\\Horizon\\Horizon{}", k), {0.15f, 0.45f + 0.3f * t, 0.95f, 0.9f});
  }
  for (int k = 0; k < 24; ++k) {
    const float t = static_cast<float>(k) / 23.0f;
    material(scene, fmt::format("Materials\\Closing\\Closing{:03}", k), {0.15f, 0.5f * (1.0f - t), 0.9f * (1.0f - t) + 0.1f, 1.0f - 0.7f * t});
  }
  material(scene, "Materials\\Other\\Water4Advanced", {0.05f, 0.1f, 0.2f, 0.25f});
  material(scene, "Materials\\Other\\Wayring_Lock_L2", {1.0f, 0.35f, 0.05f, 1.0f});
  material(scene, "Materials\\Other\\Wayring_Lock_L_Red", {0.35f, 0.08f, 0.05f, 1.0f});
}

engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, Vec3 position) {
  registerGateMaterials(scene);
  engine::SceneObject& gate = group(scene, std::move(name), nullptr, position);
  shape(scene, "GateFrame", &gate, {0.0f, 0.0f, 0.1f}, engine::ShapeKind::Ring, {2.0f * (kGateRadius + kGateFrameWidth), 2.0f * (kGateRadius + kGateFrameWidth), 0.5f},
        "Materials/Other/GateStone", {0.45f, 0.42f, 0.4f, 1.0f});
  shape(scene, "Ring.001", &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Ring,
        {2.0f * kGateRadius, 2.0f * kGateRadius, 0.4f}, "Materials/Other/GlyphRing", {0.6f, 0.6f, 0.62f, 1.0f});
  // Lamps in pairs around the frame: the pair of glyph k sits at the k-th of seven places.
  static constexpr std::array<std::array<int, 2>, 7> kPairs = {
      {{2, 13}, {3, 14}, {4, 15}, {8, 12}, {7, 11}, {6, 10}, {5, 9}}};
  for (std::size_t k = 0; k < kPairs.size(); ++k) {
    const float angle = glm::radians(90.0f - 40.0f * (static_cast<float>(k) - 3.0f));
    for (std::size_t j = 0; j < 2; ++j) {
      const float r = kGateRadius + 0.35f + 0.2f * static_cast<float>(j);
      shape(scene, fmt::format("Lock_Light.{:03}", kPairs[k][j]), &gate,
            {r * std::cos(angle), r * std::sin(angle), -0.3f}, engine::ShapeKind::Box, {0.25f, 0.18f, 0.1f},
            "Materials\\Other\\Wayring_Lock_L_Red", {0.35f, 0.08f, 0.05f, 1.0f});
    }
  }
  shape(scene, "Cylinder", &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Cylinder,
        {2.0f * kGateRadius - 0.2f, 2.0f * kGateRadius - 0.2f, 0.05f}, "Materials\\Other\\Water4Advanced",
        {0.05f, 0.1f, 0.2f, 0.25f});
  engine::SceneObject& burst = shape(scene, "Vortex0", &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Sphere,
                                     {2.0f * kGateRadius - 0.4f, 2.0f * kGateRadius - 0.4f, 6.0f},
                                     "Materials/Other/Burst", {0.7f, 0.85f, 1.0f, 0.8f});
  burst.setLocalScale({1.0f, 1.0f, 0.0f});
  auto& light = group(scene, "BlueLight", &gate, {0.0f, 0.0f, -1.5f}).addComponent<engine::Light>();
  light.setIntensity(0.0f);
  light.setRange(12.0f);
  light.setColour({0.3f, 0.55f, 1.0f, 1.0f});
  return gate;
}

engine::SceneObject& consoleStand(engine::Scene& scene, Vec3 consolePosition, float groundTop) {
  const float top = consolePosition.y - kConsoleRadius * 0.5f;
  const Vec3 size{0.35f, top - groundTop, kConsoleThickness};
  return shape(scene, "KelpadStand", nullptr, {consolePosition.x, groundTop + 0.5f * size.y, consolePosition.z},
               engine::ShapeKind::Box, size, "Materials/Other/KelpadStone", {0.55f, 0.45f, 0.3f, 1.0f});
}

engine::SceneObject& gatePlinth(engine::Scene& scene, Vec3 gatePosition, float groundTop) {
  // The frame's foot rests on the plinth; the lamps and the horizon stay clear of it. No collider: the
  // pointer ray from a player who came back through the gate passes under the ring to the console.
  const float top = gatePosition.y - (kGateRadius + kGateFrameWidth);
  const Vec3 size{2.0f * kGateRadius, top - groundTop, 2.0f};
  return shape(scene, "GatePlinth", nullptr, {gatePosition.x, groundTop + 0.5f * size.y, gatePosition.z + 0.1f},
                                      engine::ShapeKind::Box, size, "Materials/Other/GatePlinth", {0.62f, 0.55f, 0.45f, 1.0f});
}

engine::SceneObject& difficultyScreen(engine::Scene& scene, engine::SceneObject& parent, Vec2 position) {
  engine::Resources& res = scene.engine().resources();
  for (const char* picture : {"Images/Ouvert2", "Images/Ferme2"}) sprite(res, picture, {256.0f, 128.0f});
  engine::SceneObject& page = scene.createObject("DifficultyScreen", &parent);
  rectOf(page, position, {900.0f, 200.0f});
  page.addComponent<game::Difficulty>();
  label(scene, "DifficultyTitle", page, {0.0f, 70.0f}, {600.0f, 40.0f}, "Difficulty", 28);
  float x = -300.0f;
  for (const char* name : {"ImageEasy", "ImageMedium", "ImageHard"}) {
    button(scene, name, page, {x, -20.0f}, {240.0f, 110.0f}, std::string(name).substr(5));
    x += 300.0f;
  }
  return page;
}

engine::SceneObject& optionsPanel(engine::Scene& scene, engine::SceneObject& ui, OptionsPanelParts parts) {
  engine::SceneObject& options = panel(scene, "Options", ui, {0.0f, kAwayY}, {1100.0f, 700.0f});
  engine::SceneObject& orvel = panel(scene, "OrvelOption", options, {0.0f, kAwayY}, {1100.0f, 700.0f});
  label(scene, "OrvelTitle", orvel, {0.0f, 300.0f}, {600.0f, 60.0f}, "<b>Options</b>", 36);
  button(scene, "Quit", orvel, {500.0f, 300.0f}, {60.0f, 60.0f}, "X");
  button(scene, "FlecheDroite", orvel, {480.0f, 0.0f}, {60.0f, 90.0f}, ">");
  button(scene, "ButtonResetPosition", orvel, {0.0f, -260.0f}, {320.0f, 70.0f}, "Reset position");
  difficultyScreen(scene, orvel, {0.0f, 60.0f});
  engine::SceneObject& tessan = panel(scene, "TessanOption", options, {0.0f, kAwayY}, {1100.0f, 700.0f});
  button(scene, "Quit2", tessan, {500.0f, 300.0f}, {60.0f, 60.0f}, "X");
  if (parts.tutorial) {
    engine::SceneObject& tutorial = panel(scene, "Tutorial", options, {0.0f, kAwayY}, {1100.0f, 640.0f});
    label(scene, "TutorialText", tutorial, {0.0f, 120.0f}, {900.0f, 300.0f},
          "Touch seven glyphs on the console, then the centre key to open the gate.", 28);
    button(scene, "QuitTuto", tutorial, {500.0f, 280.0f}, {60.0f, 60.0f}, "X");
    button(scene, "FlecheDroiteTuto", tutorial, {480.0f, 0.0f}, {60.0f, 90.0f}, ">");
  }

  // The address book is the options' second page, one panel width to the right.
  engine::SceneObject& book = panel(scene, "AddressBook", options, {1900.0f, 0.0f}, {1100.0f, 700.0f});
  button(scene, "FlecheGauche", book, {-480.0f, 0.0f}, {60.0f, 90.0f}, "<");
  struct Entry {
    const char* symbol;
    const char* unknownLabel;
    float y;
  };
  const Entry entries[] = {{"SandSymbole", nullptr, 250.0f},       {"ForestSymbole", nullptr, 170.0f},
                           {"VolcanoSymbole", "UnknowVolcano", 86.0f}, {"IceSymbole", "UnknowIce", -58.0f},
                           {"CaveSymbole", "UnknowCave", -217.0f},    {"HuntSymbole", "UnknowHunt", -226.0f},
                           {"DesertSymbole", "UnknowDesert", -386.0f}, {"EarthSymbole", "UnknowEarth", -370.0f}};
  for (const Entry& e : entries) {
    if (!parts.earth && std::string_view(e.symbol) == "EarthSymbole") continue;
    panel(scene, e.symbol, book, {-200.0f, e.y}, {420.0f, 50.0f}, {0.8f, 0.7f, 0.4f, 1.0f});
    if (e.unknownLabel != nullptr) label(scene, e.unknownLabel, book, {250.0f, e.y}, {300.0f, 50.0f}, "");
  }
  if (parts.earth) label(scene, "EarthPlanetName", book, {-200.0f, -320.0f}, {420.0f, 40.0f}, "Unknow Planet");
  return options;
}


void gateSounds(engine::Scene& scene) {
  engine::SceneObject& sounds = group(scene, "Sounds");
  for (int n = 1; n <= 7; ++n) sound(scene, fmt::format("Press{}", n), &sounds, 0.4f);
  sound(scene, "StartRotate", &sounds, 2.0f);
  sound(scene, "GateRotate", &sounds, 3.0f, true);
  sound(scene, "LockChevron", &sounds, 1.0f);
  sound(scene, "KelpadFail", &sounds, 1.5f);
  sound(scene, "OpenGate", &sounds, 3.0f);
  sound(scene, "CloseGate", &sounds, 2.5f);
  // The horizon's loop runs all the time; the gate makes it audible through its distances.
  sound(scene, "VortexLoop", &sounds, 4.0f, true, true);
  sound(scene, "BruitTraversee", &sounds, 2.0f);
}

}  // namespace scenes::kit
