#include "scenes/kit/gate_kit.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "game/core/difficulty.h"
#include "game/core/picture_paths.h"
#include "game/core/scene_contract.h"
#include "game/core/world_table.h"
#include "game/gate/console_content.h"
#include "game/gate/gate_names.h"
#include "game/gate/gate_row.h"
#include "scenes/kit/picture_caption.h"
#include "scenes/kit/scene_kit.h"

namespace scenes::kit {

namespace {
namespace names = game::gate_names;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kKeys = game::kGlyphKeys;
constexpr float kKeyRingRadius = 0.7f;
constexpr float kKeySize = 0.1f;
constexpr float kConsoleThickness = 0.3f;
constexpr float kCentreKeySize = 0.3f;
// The key's number, on a board just in front of its face: 100 board units to the key's width.
constexpr float kGlyphBoardUnits = 100.0f;
constexpr float kGlyphBoardLead = 0.001f;  // in front of the face
constexpr int kGlyphFont = 64;
constexpr engine::Color kGlyphInk{0.12f, 0.08f, 0.05f, 1.0f};
constexpr engine::Color kLitGlyphInk{1.0f, 0.95f, 0.8f, 1.0f};
// Keys at rest on a console without a depth table, proud of its face: where a press puts them, so that
// a key pressed and left there by a cleared dial answers where it stands.
constexpr float kFlatKeyDepth = 0.0f;
constexpr float kFlatFaceDepth = 0.1f;  // and its face, behind depth 0
constexpr float kFullCircle = 360.0f;
constexpr float kAwayY = -2000.0f;  // panels wait this far below the canvas
// The ring's glyph plates, one of them (the point of origin) lit, so that its turning shows.
constexpr int kRingPlates = 38;
constexpr Vec3 kRingPlate{0.32f, 0.5f, 0.36f};
constexpr float kRingThickness = 0.4f;
constexpr float kLampDepth = -0.35f;         // lamps stand proud of the frame's face
constexpr Vec2 kChoiceSize{256.0f, 128.0f};  // the difficulty screen's pictures
// From the console's centre out to its close-up: the keys standing proudest of the face (0.86) then reach
// about 0.4 of the view's height from its middle, the farthest about 0.3.
constexpr float kCloseUpDistance = 2.6f;
constexpr std::string_view kTutorialText =
    "<b>Welcome to the gate.</b>\n\n"
    "Turn round: the round console stands behind you.\n"
    "Touch seven of its glyph keys, then its red centre key:\n"
    "the ring turns, the chevrons lock and the horizon opens.\n"
    "Walk into the horizon to travel to another world.\n\n"
    "The forest's address: 36 17 11 27 31 22 20.\n"
    "Options (top right) keeps the addresses of the worlds you know.";

// The key's number on a board just in front of its face, the way the console's glyphs would be carved.
// The console's body stops the pointer's ray where it stops the eye, so that a tap on its back or rim
// presses no key hidden behind it. A trigger, shaped as drawn, that stands in no one's way.
void bodyCollider(engine::SceneObject& body) {
  const engine::PlaceholderShape& drawn = body.getComponent<engine::Renderer>()->shape;
  auto mesh = std::make_shared<engine::TriangleMesh>();
  for (const engine::MeshVertex& v : engine::buildShapeMesh(drawn.kind, engine::cylinderAxis(drawn.size))) {
    mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
    mesh->vertices.push_back(v.position * drawn.size);
  }
  body.addComponent<engine::MeshCollider>(std::move(mesh)).setTrigger(true);
}

void glyphNumber(engine::Scene& scene, engine::SceneObject& key, float keyDepth, int number,
                 engine::Color ink) {
  engine::SceneObject& board =
      group(scene, key.name() + " Glyph", &key, {0.0f, 0.0f, -0.5f * keyDepth - kGlyphBoardLead});
  board.setLocalScale(Vec3(kKeySize / kGlyphBoardUnits));
  auto& c = board.addComponent<engine::Canvas>();
  c.space = engine::CanvasSpace::World;
  c.worldSize = Vec2(kGlyphBoardUnits);
  engine::SceneObject& text = label(scene, key.name() + " Number", board, {0.0f, 0.0f},
                                    Vec2(kGlyphBoardUnits), std::to_string(number), kGlyphFont);
  auto& l = *text.getComponent<engine::TextLabel>();
  l.alignment = engine::TextAlignment::MiddleCenter;
  l.color = ink;
  l.text = "<b>" + l.text + "</b>";
}
}  // namespace

engine::SceneObject& firstStyleConsole(engine::Scene& scene, std::string name, Vec3 position,
                                       ConsoleLayout layout) {
  engine::SceneObject& console = group(scene, std::move(name), nullptr, position);
  console.setLocalEulerAngles({0.0f, layout.yawDegrees, 0.0f});
  // Without a depth table the face lies just behind depth 0, where pressed keys meet.
  const float bodyDepth = layout.depthTable ? 0.0f : kFlatFaceDepth + 0.5f * kConsoleThickness;
  bodyCollider(shape(scene, "KelpadBody", &console, {0.0f, 0.0f, bodyDepth}, engine::ShapeKind::Cylinder,
                     {2.0f * kConsoleRadius, 2.0f * kConsoleRadius, kConsoleThickness},
                     "Materials/Other/KelpadStone", {0.55f, 0.45f, 0.3f, 1.0f}));
  const names::Numbered& numbered = names::numbered();
  for (int n = 1; n <= kKeys; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // Clockwise from the top as the player faces the console.
    const float angle = glm::radians(90.0f - static_cast<float>(n - 1) * kFullCircle / kKeys);
    const float depth = layout.depthTable ? game::kKeyDepths[i] : kFlatKeyDepth;
    const Vec3 at{-kKeyRingRadius * std::cos(angle), kKeyRingRadius * std::sin(angle), depth};
    const Vec3 keySize{kKeySize, kKeySize, 0.02f};
    engine::SceneObject& key = shape(scene, numbered.key[i], &console, at, engine::ShapeKind::Box, keySize,
                                     "Materials/Other/KelpadKey", {0.85f, 0.8f, 0.65f, 1.0f});
    boxCollider(key, keySize);
    glyphNumber(scene, key, keySize.z, n, kGlyphInk);
    // The pad answers for the key where the key stands at rest, and is no larger: seen from aside, a pad
    // standing out in front of its key, or wider than it, would take the taps meant for a neighbour.
    boxCollider(group(scene, numbered.pad[i], &console, at), keySize);
    const Vec3 litAt = layout.depthTable ? at - Vec3(0.0f, 0.0f, game::kHiddenKeyDepth)
                                         : Vec3(at.x, at.y, bodyDepth);  // inside the body
    const Vec3 litSize = layout.depthTable ? keySize : Vec3(kKeySize * 1.15f, kKeySize * 1.15f, 0.04f);
    engine::SceneObject& lit = shape(scene, numbered.lit[i], &console, litAt, engine::ShapeKind::Box, litSize,
                                     "Materials/Other/KelpadKeyLit", {1.0f, 0.55f, 0.15f, 1.0f});
    // A lit twin over its key is only its picture: the tap goes through to the key, which stays pressable
    // once a cleared dial leaves it lit.
    if (layout.depthTable) boxCollider(lit, litSize);
    glyphNumber(scene, lit, litSize.z, n, kLitGlyphInk);
  }
  if (!layout.centreKey) return console;
  engine::SceneObject& centre =
      shape(scene, std::string(names::kCentreKey), &console, {0.0f, 0.0f, -0.5f}, engine::ShapeKind::Sphere,
            Vec3(kCentreKeySize), "Materials/Other/KelpadCenter", {0.85f, 0.2f, 0.1f, 1.0f});
  centre.addComponent<engine::SphereCollider>(0.5f * kCentreKeySize);
  auto& light = group(scene, std::string(names::kCentreLight), &console, {0.0f, 0.0f, -0.8f})
                    .addComponent<engine::Light>();
  light.setRange(0.0f);
  light.setColour({1.0f, 0.3f, 0.1f, 1.0f});
  return console;
}

void registerGateMaterials(engine::Scene& scene) {
  const names::Numbered& numbered = names::numbered();
  // Each sequence's colours run from its first material to its last.
  const float lastOpening = static_cast<float>(game::kOpeningFrames - 1);
  for (std::size_t k = 0; k < numbered.opening.size(); ++k) {
    const float t = static_cast<float>(k) / lastOpening;
    material(scene, numbered.opening[k], {0.2f + 0.6f * t, 0.4f + 0.5f * t, 1.0f, 1.0f});
  }
  for (std::size_t k = 1; k < numbered.horizon.size(); ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(game::kHorizonFrames);
    material(scene, numbered.horizon[k], {0.15f, 0.45f + 0.3f * t, 0.95f, 0.9f});
  }
  const float lastClosing = static_cast<float>(game::kClosingFrames - 1);
  for (std::size_t k = 0; k < numbered.closing.size(); ++k) {
    const float t = static_cast<float>(k) / lastClosing;
    material(scene, numbered.closing[k],
             {0.15f, 0.5f * (1.0f - t), 0.9f * (1.0f - t) + 0.1f, 1.0f - 0.7f * t});
  }
  material(scene, names::kIdleHorizon, {0.05f, 0.1f, 0.2f, 0.25f});
  material(scene, game::kLitLampMaterial, {1.0f, 0.35f, 0.05f, 1.0f});
  material(scene, game::kUnlitLampMaterial, {0.35f, 0.08f, 0.05f, 1.0f});
}

float gateYaw(const game::RingPolicy& ring) {
  // The ring turns about the world direction its yaw gives to the x axis; the gate's z lies along it.
  return ring.yaw + 90.0f;
}

engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, Vec3 position) {
  return firstStyleGate(scene, std::move(name), position, game::RingPolicy{});
}

engine::SceneObject& firstStyleGate(engine::Scene& scene, std::string name, Vec3 position,
                                    const game::RingPolicy& ring, std::optional<float> yawDegrees) {
  registerGateMaterials(scene);
  engine::SceneObject& gate = group(scene, std::move(name), nullptr, position);
  gate.setLocalEulerAngles({0.0f, yawDegrees.value_or(gateYaw(ring)), 0.0f});
  const float frameOuter = kGateRadius + kGateFrameWidth;
  shape(scene, "GateFrame", &gate, {0.0f, 0.0f, 0.1f}, engine::ShapeKind::Ring,
        {2.0f * frameOuter, 2.0f * frameOuter, 0.5f}, "Materials/Other/GateStone",
        {0.45f, 0.42f, 0.4f, 1.0f});
  // The ring lies flat in its own x-z plane: its angles stand that plane in the gate's.
  engine::SceneObject& glyphRing =
      shape(scene, std::string(names::kRing), &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Ring,
            {2.0f * kGateRadius, kRingThickness, 2.0f * kGateRadius}, "Materials/Other/GlyphRing",
            {0.6f, 0.6f, 0.62f, 1.0f});
  glyphRing.setRotation(engine::quatFromEuler({ring.pitchSign * ring.startAngle, ring.yaw, ring.roll}));
  const float plateRadius = 0.5f * (1.0f + engine::kRingInnerFraction) * kGateRadius;
  for (int k = 0; k < kRingPlates; ++k) {
    const float angle = glm::radians(static_cast<float>(k) * kFullCircle / kRingPlates);
    const bool origin = k == 0;
    engine::SceneObject& plate =
        shape(scene, fmt::format("RingGlyph{}", k), &glyphRing,
              {plateRadius * std::cos(angle), 0.0f, plateRadius * std::sin(angle)}, engine::ShapeKind::Box,
              kRingPlate, origin ? "Materials/Other/RingOrigin" : "Materials/Other/RingGlyph",
              origin ? Vec4(1.0f, 0.6f, 0.15f, 1.0f) : Vec4(0.32f, 0.34f, 0.4f, 1.0f));
    plate.setLocalEulerAngles({0.0f, -glm::degrees(angle), 0.0f});
  }
  // Lamps in pairs around the frame: the pair of glyph k sits at the k-th of seven places.
  for (std::size_t k = 0; k < game::kChevronLampNames.size(); ++k) {
    const float angle = glm::radians(90.0f - 40.0f * (static_cast<float>(k) - 3.0f));
    for (std::size_t j = 0; j < 2; ++j) {
      const float r = kGateRadius + 0.15f + 0.25f * static_cast<float>(j);
      shape(scene, std::string(game::kChevronLampNames[k][j]), &gate,
            {r * std::cos(angle), r * std::sin(angle), kLampDepth}, engine::ShapeKind::Box,
            {0.3f, 0.22f, 0.1f}, game::kUnlitLampMaterial, {0.35f, 0.08f, 0.05f, 1.0f});
    }
  }
  shape(scene, std::string(names::kHorizon), &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Cylinder,
        {2.0f * kHorizonRadius, 2.0f * kHorizonRadius, 0.05f}, names::kIdleHorizon,
        {0.05f, 0.1f, 0.2f, 0.25f});
  engine::SceneObject& burst =
      shape(scene, std::string(names::kBurst), &gate, {0.0f, 0.0f, 0.0f}, engine::ShapeKind::Sphere,
            {2.0f * kHorizonRadius - 0.3f, 2.0f * kHorizonRadius - 0.3f, 7.0f}, "Materials/Other/Burst",
            {0.7f, 0.85f, 1.0f, 0.8f});
  burst.setLocalScale({1.0f, 1.0f, 0.0f});
  auto& light =
      group(scene, std::string(names::kBlueLight), &gate, {0.0f, 0.0f, -1.5f}).addComponent<engine::Light>();
  light.setIntensity(0.0f);
  light.setRange(14.0f);
  light.setColour({0.3f, 0.55f, 1.0f, 1.0f});
  return gate;
}

engine::SceneObject& consoleStand(engine::Scene& scene, Vec3 consolePosition, float groundTop,
                                  float yawDegrees) {
  const float top = consolePosition.y - kConsoleRadius * 0.5f;
  const Vec3 size{0.35f, top - groundTop, kConsoleThickness};
  engine::SceneObject& stand =
      shape(scene, "KelpadStand", nullptr, {consolePosition.x, groundTop + 0.5f * size.y, consolePosition.z},
            engine::ShapeKind::Box, size, "Materials/Other/KelpadStone", {0.55f, 0.45f, 0.3f, 1.0f});
  stand.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
  return stand;
}

engine::SceneObject& consoleCloseUp(engine::Scene& scene, Vec3 consolePosition, float yawDegrees) {
  const engine::Quat facing = engine::quatFromEuler({0.0f, yawDegrees, 0.0f});
  engine::SceneObject& close = group(scene, std::string(names::kSecondCamera), nullptr,
                                     consolePosition + facing * Vec3(0.0f, 0.0f, -kCloseUpDistance));
  close.setLocalRotation(facing);
  auto& camera = close.addComponent<engine::Camera>();
  camera.cullingMask = ~engine::layerBit(game::layers::kPlayer);
  camera.setEnabled(false);
  return close;
}

engine::SceneObject& difficultyScreen(engine::Scene& scene, engine::SceneObject& parent, Vec2 position) {
  engine::Resources& res = scene.engine().resources();
  const engine::Handle<engine::Sprite> lit = sprite(res, game::pictures::kLit, kChoiceSize);
  const engine::Handle<engine::Sprite> closed = sprite(res, game::pictures::kDim, kChoiceSize);
  engine::SceneObject& page = scene.createObject("DifficultyScreen", &parent);
  uiRect(page, position, {900.0f, 200.0f});
  page.addComponent<game::Difficulty>();
  engine::SceneObject& title =
      label(scene, "DifficultyTitle", page, {0.0f, 70.0f}, {600.0f, 40.0f}, "Difficulty", 28);
  title.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
  float x = -300.0f;
  for (const char* name : {"ImageEasy", "ImageMedium", "ImageHard"}) {
    engine::SceneObject& choice =
        button(scene, name, page, {x, -20.0f}, {240.0f, 110.0f}, std::string(name).substr(5));
    // The pictures show as they are: lit for the chosen one, dim for the others.
    auto& image = *choice.getComponent<engine::Image>();
    image.color = engine::kWhite;
    image.sprite = closed;
    captionFollowsPicture(choice, lit);
    x += 300.0f;
  }
  return page;
}

namespace {
constexpr Vec2 kPanelSize{1100.0f, 760.0f};
constexpr Vec2 kTutorialSize{1100.0f, 500.0f};
// In the panel's top-right corner, below the HUD's icons and options button, which the panel's top
// edge reaches on every window shape.
constexpr Vec2 kCloseAt{505.0f, 255.0f};
constexpr Vec2 kCloseSize{60.0f, 60.0f};
constexpr Vec2 kArrowSize{60.0f, 90.0f};
constexpr float kArrowX = 500.0f;
constexpr float kTitleY = 335.0f;

// The address book: two columns of entries, each a world's name over its seven glyphs as the keys show
// them. An entry's height is the room between the closest rows; an unknown world's label takes its place.
constexpr Vec2 kEntrySize{470.0f, 100.0f};
constexpr float kColumnLift = 50.0f;  // the rows' heights are read from the page's middle, 50 units up
// The address book is a little taller than the options page, so that its title clears the first row.
constexpr Vec2 kBookSize{1100.0f, 800.0f};
constexpr float kBookTitleY = 365.0f;
constexpr float kLeftColumn = -235.0f;
constexpr float kRightColumn = 275.0f;
constexpr float kFirstRow = 210.0f;  // the two worlds every player knows
constexpr float kNameLine = 28.0f;   // the name, over the glyphs
constexpr float kGlyphLine = -24.0f;
constexpr Vec2 kGlyphChip{56.0f, 46.0f};
constexpr float kGlyphPitch = 63.0f;
constexpr Vec4 kEntryColour{0.28f, 0.24f, 0.18f, 0.95f};
constexpr Vec4 kChipColour{0.85f, 0.8f, 0.65f, 1.0f};

struct BookEntry {
  std::string_view symbol;
  std::string_view unknownLabel;  // empty: always known
  game::World world;
  const char* name;  // null: the Part's own name label stands in its place
  bool rightColumn;
  float y;  // where a known entry stands in its column
};
constexpr BookEntry kBook[] = {
    {names::kSandSymbole, "", game::World::HomeWorld, "Home world", false, kFirstRow},
    {names::kForestSymbole, "", game::World::Forest, "Forest", true, kFirstRow},
    {names::kVolcanoSymbole, names::kUnknowVolcano, game::World::Lava, "Lava", false, 86.0f},
    {names::kIceSymbole, names::kUnknowIce, game::World::Snow, "Snow", false, -58.0f},
    {names::kCaveSymbole, names::kUnknowCave, game::World::Cave, "Cave", false, -217.0f},
    {names::kHuntSymbole, names::kUnknowHunt, game::World::Hunt, "Hunt", true, -226.0f},
    {names::kDesertSymbole, names::kUnknowDesert, game::World::Desert, "Desert", false, -386.0f},
    {names::kEarthSymbole, names::kUnknowEarth, game::World::HomeBase, nullptr, true, -370.0f},
};

engine::SceneObject& centredLabel(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                                  Vec2 at, Vec2 size, std::string text, int fontSize) {
  engine::SceneObject& o = label(scene, std::move(name), parent, at, size, std::move(text), fontSize);
  o.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleCenter;
  return o;
}

void bookEntry(engine::Scene& scene, engine::SceneObject& column, const BookEntry& e) {
  engine::SceneObject& entry =
      panel(scene, std::string(e.symbol), column, {0.0f, e.y}, kEntrySize, kEntryColour);
  if (e.name != nullptr)
    centredLabel(scene, std::string(e.symbol) + " Name", entry, {0.0f, kNameLine}, {kEntrySize.x, 40.0f},
                 fmt::format("<b>{}</b>", e.name), 24);
  const auto& glyphs = game::worldInfo(e.world).firstStyleGlyphs;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const float x = (static_cast<float>(i) - 3.0f) * kGlyphPitch;
    engine::SceneObject& chip = panel(scene, fmt::format("{} Glyph{}", e.symbol, i + 1), entry,
                                      {x, kGlyphLine}, kGlyphChip, kChipColour);
    engine::SceneObject& number =
        centredLabel(scene, fmt::format("{} Number{}", e.symbol, i + 1), chip, {0.0f, 0.0f}, kGlyphChip,
                     fmt::format("<b>{}</b>", glyphs[i]), 24);
    number.getComponent<engine::TextLabel>()->color = kGlyphInk;
  }
  if (!e.unknownLabel.empty())
    centredLabel(scene, std::string(e.unknownLabel), column, {0.0f, e.y + kGlyphLine}, {kEntrySize.x, 46.0f},
                 "", 24);
}

void addressBook(engine::Scene& scene, engine::SceneObject& options, OptionsPanelParts parts) {
  // The options' second page, one panel width to the right.
  engine::SceneObject& book = sheet(scene, "AddressBook", options, {1900.0f, 0.0f}, kBookSize);
  centredLabel(scene, "AddressBookTitle", book, {0.0f, kBookTitleY}, {600.0f, 50.0f}, "<b>Address book</b>",
               32);
  button(scene, std::string(names::kPageLeft), book, {-kArrowX, 0.0f}, kArrowSize, "<");
  engine::SceneObject& left = group(scene, "AddressColumnLeft", &book, {kLeftColumn, kColumnLift, 0.0f});
  engine::SceneObject& right = group(scene, "AddressColumnRight", &book, {kRightColumn, kColumnLift, 0.0f});
  for (const BookEntry& e : kBook) {
    const bool earth = e.world == game::World::HomeBase;
    if (earth && !parts.earth) continue;
    bookEntry(scene, e.rightColumn ? right : left, e);
  }
  if (parts.earth) {
    const BookEntry& earth = kBook[std::size(kBook) - 1];
    centredLabel(scene, std::string(names::kEarthPlanetName), right, {0.0f, earth.y + kNameLine},
                 {kEntrySize.x, 40.0f}, std::string(names::kUnknownPlanet), 24);
  }
}
}  // namespace

engine::SceneObject& optionsPanel(engine::Scene& scene, engine::SceneObject& ui, OptionsPanelParts parts) {
  // A clear frame: each page draws its own back, so the tutorial shows only its own.
  engine::SceneObject& options =
      panel(scene, std::string(names::kOptions), ui, {0.0f, kAwayY}, kPanelSize, {0.0f, 0.0f, 0.0f, 0.0f});
  engine::SceneObject& orvel =
      sheet(scene, std::string(names::kOrvelOption), options, {0.0f, kAwayY}, kPanelSize);
  centredLabel(scene, "OrvelTitle", orvel, {0.0f, kTitleY}, {600.0f, 60.0f}, "<b>Options</b>", 36);
  button(scene, std::string(names::kQuit), orvel, kCloseAt, kCloseSize, "X");
  button(scene, std::string(names::kPageRight), orvel, {kArrowX, 0.0f}, kArrowSize, ">");

  centredLabel(scene, "FlecheDroiteCaption", orvel, {kArrowX - 10.0f, -70.0f}, {140.0f, 30.0f}, "Addresses",
               18);
  button(scene, std::string(names::kResetPosition), orvel, {0.0f, -280.0f}, {320.0f, 70.0f},
         "Reset position");
  difficultyScreen(scene, orvel, {0.0f, 60.0f});
  engine::SceneObject& tessan =
      sheet(scene, std::string(names::kTessanOption), options, {0.0f, kAwayY}, kPanelSize);
  button(scene, std::string(names::kQuit2), tessan, kCloseAt, kCloseSize, "X");
  if (parts.tutorial) {
    // Low enough to leave the objectives banner in the top-left corner in view on any window shape.
    engine::SceneObject& tutorial =
        sheet(scene, std::string(names::kTutorial), options, {0.0f, kAwayY}, kTutorialSize);
    // Left of the close and page buttons, in lines of its own: labels do not wrap.
    engine::SceneObject& text = label(scene, "TutorialText", tutorial, {-40.0f, 0.0f}, {900.0f, 420.0f},
                                      std::string(kTutorialText), 26);
    text.getComponent<engine::TextLabel>()->alignment = engine::TextAlignment::MiddleLeft;
    button(scene, std::string(names::kQuitTutorial), tutorial,
           {0.5f * kTutorialSize.x - 45.0f, 0.5f * kTutorialSize.y - 45.0f}, kCloseSize, "X");
    button(scene, std::string(names::kTutorialPageRight), tutorial, {kArrowX, 0.0f}, kArrowSize, ">");
  }
  addressBook(scene, options, parts);
  return options;
}

void gateSounds(engine::Scene& scene) {
  engine::SceneObject& sounds = group(scene, "Sounds");
  const names::Numbered& numbered = names::numbered();
  for (std::size_t n = 1; n <= game::kFullDial; ++n) sound(scene, numbered.press[n], &sounds, 0.4f);
  sound(scene, std::string(names::kStartRotate), &sounds, 2.0f);
  sound(scene, std::string(names::kGateRotate), &sounds, 3.0f, true);
  sound(scene, std::string(names::kLockChevron), &sounds, 1.0f);
  sound(scene, std::string(names::kKelpadFail), &sounds, 1.5f);
  sound(scene, std::string(names::kOpenGate), &sounds, 3.0f);
  sound(scene, std::string(names::kCloseGate), &sounds, 2.5f);
  // The horizon's loop runs all the time; the gate makes it audible through its distances.
  sound(scene, std::string(names::kVortexLoop), &sounds, 4.0f, true, true);
  sound(scene, std::string(names::kBruitTraversee), &sounds, 2.0f);
}

}  // namespace scenes::kit
