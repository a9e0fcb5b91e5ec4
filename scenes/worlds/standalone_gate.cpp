/*
 * Fills a scene with a playable gate world set around one start point. The manager comes first and
 * is handed a particle system at the gate; ground, light and sounds follow, then the gate, whose
 * object becomes the parent of the second burst and the lamps. Console, player and screen controls
 * complete it, with the canvas made before the controls that are given it.
 */
#include "scenes/worlds/standalone_gate.h"

#include <fmt/format.h>

#include "engine/camera/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "game/gate/gate_names.h"
#include "game/worlds/standalone/manage_wayring2.h"
#include "game/worlds/standalone/standalone_gate_row.h"
#include "scenes/kit/gate_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/player_kit.h"
#include "scenes/kit/scene_kit.h"

namespace scenes {

namespace {
namespace names = game::gate_names;
using engine::ShapeKind;
using engine::Vec3;

// Laid out around the player's start point, as the home world is around its own.
constexpr Vec3 kStart = game::kStandaloneStart;
// Console and gate share the start's x, so they stand in one line from it, 2.23 and 26.8 along z.
constexpr Vec3 kConsole = kStart + Vec3(0.0f, 0.39f, 2.23f);
constexpr Vec3 kGate = kStart + Vec3(0.0f, 3.89f, 26.8f);
constexpr float kLampRadius = kit::kGateRadius + 0.3f;  // the lamp lights stand round the ring
}  // namespace

void buildStandaloneGate(engine::Scene& scene) {
  engine::SceneObject& manager = scene.createObject("Wayring2");
  auto& gate = manager.addComponent<game::ManageWayring2>();
  auto& breath = kit::group(scene, "Souffle", &manager, kGate).addComponent<engine::ParticleSystem>();
  gate.SouffleFX = engine::Handle<engine::ParticleSystem>(&breath);

  // The box is placed by its centre: 1.33 below the start with a thickness of 1 puts its top 0.83
  // below the start.
  engine::SceneObject& ground =
      kit::shape(scene, "Ground", nullptr, kStart - Vec3(0.0f, 1.33f, 0.0f), ShapeKind::Box,
                 {200.0f, 1.0f, 200.0f}, "Materials/Other/Terrace", {0.6f, 0.58f, 0.52f, 1.0f});
  kit::boxCollider(ground, {200.0f, 1.0f, 200.0f});
  kit::sun(scene);
  kit::gateSounds(scene);
  // The music is attached to "Sounds", so that object has to exist by now; keep this after
  // gateSounds.
  engine::SceneObject& sounds = *scene.findAny("Sounds");
  kit::sound(scene, std::string(names::kMusic1), &sounds, 120.0f, true);
  kit::sound(scene, std::string(names::kMusic2), &sounds, 120.0f, true);

  engine::SceneObject& gateObject = kit::firstStyleGate(scene, "FinalGateV2 1", kGate);
  // The second burst waits above the gate; the lamps light by their range, one a glyph.
  engine::SceneObject& second =
      kit::shape(scene, std::string(names::kSecondBurst), &gateObject, {0.0f, 0.0f, 0.2f}, ShapeKind::Sphere,
                 {5.0f, 5.0f, 5.0f}, "Materials/Other/Burst", {0.7f, 0.85f, 1.0f, 0.8f});
  second.setLocalScale({1.0f, 1.0f, 0.0f});
  const names::Numbered& numbered = names::numbered();
  for (std::size_t k = 0; k < numbered.lamp.size(); ++k) {
    // Lamps sit 40 degrees apart, counted from 1 although k starts at 0: k = 3 gives 90 degrees,
    // the top of the ring, k = 0 gives 210 and k = 4 gives 50.
    const float angle = glm::radians(90.0f - 40.0f * (static_cast<float>(k + 1) - 4.0f));
    auto& lamp = kit::group(scene, numbered.lamp[k], &gateObject,
                            {kLampRadius * std::cos(angle), kLampRadius * std::sin(angle), -0.4f})
                     .addComponent<engine::Light>();
    lamp.setRange(0.0f);
    lamp.setColour({1.0f, 0.35f, 0.05f, 1.0f});
  }
  kit::firstStyleConsole(scene, "FinalKelpadV3", kConsole);
  kit::mobilePlayer(scene, kStart, game::kStandaloneStartEuler.y);
  kit::consoleCloseUp(scene, kConsole, 0.0f);

  engine::SceneObject& ui = kit::canvas(scene, "UI");
  kit::mobileControls(scene, ui);
  kit::gateHud(scene, ui);
  // Last on the layer, so that it opens over everything else on it.
  kit::optionsPanel(scene, ui, {.tutorial = false, .earth = false});
  kit::pauseMenu(scene);
}

}  // namespace scenes
