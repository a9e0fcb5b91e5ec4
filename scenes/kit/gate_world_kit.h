#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes::kit {

// A gate world's manager on its own object "Wayring", with its breath effect "Souffle" at the gate. It
// is created first in the builder, so its creation step runs before its companions'.
template <class Manager>
Manager& gateManager(engine::Scene& scene, engine::Vec3 gatePosition) {
  engine::SceneObject& object = scene.createObject("Wayring");
  auto& manager = object.addComponent<Manager>();
  auto& breath = group(scene, "Souffle", &object, gatePosition).addComponent<engine::ParticleSystem>();
  manager.SouffleFX = engine::Handle<engine::ParticleSystem>(&breath);
  return manager;
}

// The layout of a gate world whose player starts at `start`, facing +z: the console just ahead, the gate
// behind it, as on the home world.
GateWorldLayout gateWorldAround(game::World world, engine::Vec3 start, engine::Vec4 groundColour);

// What a gate world's manager looks up beyond the gate, console and player of gateWorld: the console
// camera, the second style's light, the music, the options panel with its address book (its home-base
// title "EarthText"), the options and camera buttons, the objectives banner and the pick-up message.
void gateWorldManagerPieces(engine::Scene& scene, const GateWorldLayout& layout);

}  // namespace scenes::kit
