#include "scenes/space/space_gate_model.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/core/scene_contract.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/radar/trackable_gate.h"
#include "game/space/level/space_gate_names.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/space/space_kit.h"

namespace scenes::space {

namespace {
using engine::Vec3;
using engine::Vec4;
namespace names = game::space_gate_names;

constexpr float kFullCircle = 360.0f;
constexpr float kRingDepth = 10.0f;
// From the rim in to the horizon's edge (the last band's inner edge is 0.8 of 82.5 = 66).
constexpr std::array<float, 4> kBandOuterRadii = {kSpaceGateOuterRadius, 115.0f, 93.0f, 82.5f};
constexpr std::size_t kGlyphBand = 1;
// The glyphs stand on the ring's front face, halfway across its band.
constexpr float kGlyphRadius = 104.0f;
constexpr Vec3 kGlyphSize{12.0f, 12.0f, 2.0f};
constexpr float kGlyphDepth = -0.5f * kRingDepth - 1.0f;
constexpr float kChevronRadius = kSpaceGateOuterRadius + 5.0f;
constexpr float kChevronSpread = 3.0f;  // degrees either side of a chevron's middle
constexpr Vec3 kChevronSize{10.0f, 7.0f, 6.0f};
// The burst halves are parked this far up and down the ring, inside its body, where nothing shows of
// them; they are narrower than the horizon so that they fit there.
constexpr float kBurstRadius = 36.0f;
constexpr float kBurstReach = 150.0f;  // how far a half reaches out of the horizon at full scale
constexpr float kTriggerDepth = 6.0f;
constexpr float kLightRange = 400.0f;
constexpr float kSoundSeconds = 1.5f;
constexpr float kLoopSeconds = 4.0f;
constexpr float kMusicSeconds = 120.0f;

constexpr Vec4 kRingMetal{0.36f, 0.4f, 0.46f, 1.0f};
constexpr Vec4 kGlyphBandMetal{0.46f, 0.5f, 0.56f, 1.0f};
constexpr Vec4 kGlyphIdle{0.55f, 0.5f, 0.38f, 1.0f};
constexpr Vec4 kGlyphLit{1.0f, 0.72f, 0.2f, 1.0f};
constexpr Vec4 kChevronIdle{0.3f, 0.28f, 0.32f, 1.0f};
constexpr Vec4 kChevronLit{1.0f, 1.0f, 0.95f, 1.0f};
constexpr Vec4 kBurstColour{0.35f, 0.55f, 0.85f, 0.85f};
constexpr std::string_view kLitGlyphPath = "Materials\\Other\\SpaceGlyphLit";

// The numbered horizon materials are the first-style gates' paths too, and the chevrons' looks the second
// style's console's: whichever scene makes one first gives its look, and none is changed once made.
void glowingOnce(engine::Scene& scene, std::string_view path, Vec4 colour) {
  if (!scene.engine().resources().load<engine::Material>(path)) glowing(scene, path, colour);
}

// Its opening is a flash from white-blue to blue, its open horizon a shimmer of blues, and its closing
// fades to a last, nearly clear material.
void registerSpaceGateResources(engine::Scene& scene) {
  const names::Numbered& n = names::numbered();
  for (int k = 0; k < game::SpaceLevelExtras::kOpeningFrames; ++k) {
    const float t = static_cast<float>(k) / (game::SpaceLevelExtras::kOpeningFrames - 1);
    glowingOnce(scene, n.opening[k], {0.85f - 0.6f * t, 0.9f - 0.35f * t, 1.0f, 0.95f});
  }
  for (int k = 1; k <= game::SpaceLevelExtras::kHorizonFrames; ++k) {
    // Brightness rises and falls over the run, so the ping-pong reads as a shimmer.
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(k) * 0.9f);
    glowingOnce(scene, n.horizon[k], {0.02f + 0.05f * wave, 0.08f + 0.12f * wave, 0.35f + 0.2f * wave, 0.9f});
  }
  for (int k = 0; k < game::SpaceLevelExtras::kClosingFrames; ++k) {
    const float t = static_cast<float>(k) / (game::SpaceLevelExtras::kClosingFrames - 1);
    kit::material(scene, n.closing[k],
                  {0.15f, 0.45f * (1.0f - t), 0.9f * (1.0f - t) + 0.05f, 0.9f * (1.0f - t) + 0.03f});
  }
  kit::material(scene, names::kAuto26, kGlyphIdle);
  glowingOnce(scene, names::kWhite, kChevronLit);
  kit::material(scene, names::kNormal, kChevronIdle);
  engine::Resources& res = scene.engine().resources();
  kit::sprite(res, names::kOuvert, {256.0f, 128.0f});
  kit::sprite(res, names::kFerme, {256.0f, 128.0f});
}

Vec3 onCircle(float radius, float degrees, float z) {
  const float a = glm::radians(degrees);
  return {radius * std::cos(a), radius * std::sin(a), z};
}

// Glyph 1 at the top, the rest clockwise as seen from the front.
float glyphAngle(int glyph) {
  return 90.0f - kFullCircle * static_cast<float>(glyph - 1) / names::kGlyphs;
}

// One half of the burst: its shape reaches out of the horizon along its own -z (the front half) or +z,
// so its z scale stretches it from the horizon outwards; at scale 0 it is a flat disc.
void burstHalf(engine::Scene& scene, std::string_view name, engine::SceneObject& gate, float side,
               float parkedY) {
  engine::SceneObject& half = kit::group(scene, std::string(name), &gate, {0.0f, parkedY, 0.0f});
  half.setLocalScale({1.0f, 1.0f, 0.0f});
  glowShape(scene, std::string(name) + "Shape", &half, {0.0f, 0.0f, side * 0.5f * kBurstReach},
            engine::ShapeKind::Sphere, {2.0f * kBurstRadius, 2.0f * kBurstRadius, kBurstReach},
            "Materials/Other/SpaceBurst", kBurstColour);
}
}  // namespace

SpaceGateModel spaceGateModel(engine::Scene& scene, engine::SceneObject* parent, engine::Vec3 position) {
  registerSpaceGateResources(scene);
  const names::Numbered& n = names::numbered();
  engine::SceneObject& gate = kit::group(scene, std::string(names::kGate), parent, position);
  gate.addComponent<game::zeltra::Trackable>().activated = false;
  gate.getComponent<game::zeltra::Trackable>()->label = "Wayring";
  gate.addComponent<game::zeltra::TrackableGate>();

  // A placeholder ring is a fifth of its radius wide: bands inside one another make the broad one,
  // the glyphs' band a shade paler than the rim and the inner edge.
  for (std::size_t band = 0; band < kBandOuterRadii.size(); ++band) {
    const bool glyphs = band == kGlyphBand;
    const float outer = kBandOuterRadii[band];
    kit::shape(scene, fmt::format("CorvaneRingV2 Band{}", band), &gate, Vec3(0.0f), engine::ShapeKind::Ring,
               {2.0f * outer, 2.0f * outer, kRingDepth},
               glyphs ? "Materials/Other/CorvaneGlyphBand" : "Materials/Other/CorvaneMetal",
               glyphs ? kGlyphBandMetal : kRingMetal);
  }
  for (int g = 1; g <= names::kGlyphs; ++g) {
    engine::SceneObject& glyph = kit::shape(scene, std::string(names::kGlyphMeshes[g]), &gate,
                                            onCircle(kGlyphRadius, glyphAngle(g), kGlyphDepth),
                                            engine::ShapeKind::Box, kGlyphSize, names::kAuto26, kGlyphIdle);
    glyph.setLocalEulerAngles({0.0f, 0.0f, glyphAngle(g) - 90.0f});
    glyph.setTag(std::string(game::tags::kGateFront));
    kit::boxCollider(glyph, kGlyphSize);
  }
  for (int k = 0; k < names::kChevronPairs; ++k) {
    const float angle = 90.0f - kFullCircle * static_cast<float>(k) / names::kChevronPairs;
    for (int j = 0; j < 2; ++j) {
      const float offset = j == 0 ? kChevronSpread : -kChevronSpread;
      engine::SceneObject& chevron =
          kit::shape(scene, n.chevron[k][j], &gate, onCircle(kChevronRadius, angle + offset, 0.0f),
                     engine::ShapeKind::Box, kChevronSize, names::kNormal, kChevronIdle);
      chevron.setLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
    }
  }
  // The horizon disc lies in the ring's plane; it starts on the closing's last look, which is how a
  // closed gate shows until the level's first closing has run.
  kit::shape(scene, std::string(names::kHorizon), &gate, Vec3(0.0f), engine::ShapeKind::Cylinder,
             {2.0f * kSpaceHorizonRadius, 2.0f * kSpaceHorizonRadius, 0.5f},
             n.closing[game::SpaceLevelExtras::kClosingFrames - 1], {0.15f, 0.0f, 0.05f, 0.03f});
  burstHalf(scene, names::kBurstFront, gate, -1.0f, game::kBurstRestY);
  burstHalf(scene, names::kBurstBack, gate, 1.0f, -game::kBurstRestY);

  auto& light = kit::group(scene, std::string(names::kBlueLight), &gate, {0.0f, 0.0f, -20.0f})
                    .addComponent<engine::Light>();
  light.setIntensity(0.0f);
  light.setRange(kLightRange);
  light.setColour({0.3f, 0.55f, 1.0f, 1.0f});

  engine::SceneObject& sounds = kit::group(scene, "SpaceGateSounds", &gate);
  for (std::string_view name : names::kSounds) {
    const bool music = name == names::kMusic1 || name == names::kMusic2 || name == names::kMusic3;
    const bool loop = music || name == names::kVortexLoop || name == names::kSkarvelLoop;
    kit::sound(scene, std::string(name), &sounds,
               music  ? kMusicSeconds
               : loop ? kLoopSeconds
                      : kSoundSeconds,
               loop);
  }

  engine::SceneObject& trigger = kit::group(scene, "SpaceHorizonTrigger", &gate);
  trigger.setLayer(engine::kIgnoreRaycastLayer);
  const float side = 2.0f * kSpaceHorizonRadius * 0.9f;
  kit::boxCollider(trigger, {side, side, kTriggerDepth}, true);
  // Off until the gate opens: the horizon's collider switch turns it on and off with the gate.
  trigger.getComponent<engine::Collider>()->setEnabled(false);

  glowingOnce(scene, kLitGlyphPath, kGlyphLit);
  return {gate.handle(), trigger.handle(), scene.engine().resources().load<engine::Material>(kLitGlyphPath)};
}

}  // namespace scenes::space
