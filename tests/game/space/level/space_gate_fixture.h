#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"
#include "scenes/space/space_gate_model.h"

namespace game::testing {

inline constexpr engine::Vec3 kGateCameraAt{0.0f, 0.0f, -450.0f};
inline constexpr engine::Vec3 kPlayerShipAt{10.0f, 20.0f, -300.0f};

// The space gate in a small level of its own: the gate model, its manager, a camera in front of it, the
// player's ship, the first capital ship, the two reinforcements and the two radar entries they switch
// on, and the automatic-dial button. `extra` adds to it after the gate's own pieces.
inline ::scenes::space::SpaceGateModel buildSpaceGateLevel(engine::Scene& scene,
                                                           const std::function<void(engine::Scene&)>& extra) {
  engine::SceneObject& camera = scene.createObject("MainCamera");
  camera.setTag("MainCamera");
  camera.setLocalPosition(kGateCameraAt);
  camera.addComponent<engine::Camera>();
  const ::scenes::space::SpaceGateModel model =
      ::scenes::space::spaceGateModel(scene, nullptr, engine::Vec3(0.0f));
  scene.createObject("SpaceGateManager").addComponent<SpaceVelmorGate>().material = {model.litGlyph};
  engine::SceneObject& player = scene.createObject(std::string(space_gate_names::kPlayerVehicle));
  player.setTag("Player");
  player.setLocalPosition(kPlayerShipAt);
  player.addComponent<zeltra::Vehicle>();
  scene.createObject("EnemyFighter").addComponent<zeltra::Vehicle>();
  scene.createObject(std::string(space_gate_names::kFirstCapitalShip));
  scene.createObject(std::string(space_gate_names::kReinforcement1));
  scene.createObject(std::string(space_gate_names::kReinforcement2));
  for (std::string_view radar :
       {space_gate_names::kReinforcementRadar1, space_gate_names::kReinforcementRadar2}) {
    scene.createObject(std::string(radar)).addComponent<zeltra::Trackable>().activated = false;
  }
  scene.createObject(std::string(space_gate_names::kAutoDialButton)).addComponent<engine::Image>();
  if (extra) extra(scene);
  // The flight HUD's companion finds the button in the level; here the level stands in for it.
  spaceLevelExtras().AutoDialButton = scene.find(space_gate_names::kAutoDialButton);
  return model;
}

// The level loaded under its own name, so that a restart builds it again.
class SpaceGateFixture : public zeltra::testing::SpaceFixture {
 protected:
  SpaceGateFixture() { resetGateStates(); }
  ~SpaceGateFixture() override { resetGateStates(); }

  void loadLevel(std::function<void(engine::Scene&)> extra = {}) {
    load(std::string(scenes::kSpace), [extra](engine::Scene& scene) { buildSpaceGateLevel(scene, extra); });
  }

  WorldGateState& s() { return gateState(World::Space); }
  SpaceLevelExtras& x() { return spaceLevelExtras(); }
  SpaceVelmorGate& manager() { return component<SpaceVelmorGate>("SpaceGateManager"); }

  std::string materialOf(const std::string& name) {
    const engine::Renderer* r = object(name).getComponent<engine::Renderer>();
    return r != nullptr && r->material() ? r->material()->path() : std::string();
  }
  std::string horizonLook() { return materialOf(std::string(space_gate_names::kHorizon)); }
  std::string glyphLook(int glyph) { return materialOf(std::string(space_gate_names::kGlyphMeshes[glyph])); }
  std::string buttonPicture() {
    const engine::Image* image =
        object(std::string(space_gate_names::kAutoDialButton)).getComponent<engine::Image>();
    return image->sprite ? image->sprite->path() : std::string();
  }
  bool gateOnRadar() { return component<zeltra::Trackable>(std::string(space_gate_names::kGate)).activated; }
  bool playing(std::string_view sound) {
    const auto* source = object(std::string(sound)).getComponent<engine::SoundSource>();
    return source != nullptr && source->isPlaying();
  }
  std::string stored(std::string_view key) { return engine_.settings().getString(key, "(none)"); }

  // A tap on glyph n's mesh through the camera.
  void pressGlyph(int glyph) {
    const engine::Vec3 at = engine::findMainCamera(scene())->worldToScreenPoint(
        object(std::string(space_gate_names::kGlyphMeshes[glyph])).position());
    keys().tap(engine::Vec2(at));
    frames(2);
  }
  // The level's first closing run out, so the gate stands idle.
  void untilIdle() {
    while (s().status.ClosingGate()) frames(1);
  }
  void dialByHand(const std::vector<int>& glyphs) {
    for (int g : glyphs) pressGlyph(g);
  }
  void untilOpen() {
    while (!s().status.GateOpen()) frames(1);
  }
};

}  // namespace game::testing
