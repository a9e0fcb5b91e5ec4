#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The home world's cloak: each raise of the class-wide `Invisible` flips an object between its visible
// geometry and a cloaked variant whose tint ("_Tint") darkens to just under half (cloak in) or comes
// back to full (cloak out), 0.015 a frame, with the cloak sound. `ReallyInvisible` tells the others
// that it is cloaked.
class Invisibility_CloakEgypte : public engine::ComponentOf<Invisibility_CloakEgypte> {
 public:
  void onStart() override;
  void onFrame() override;

  engine::Routine CloakCharacter();    // cloak in
  engine::Routine DeCloakCharacter();  // cloak out

  // Set in the scene.
  ObjectRef characterGeometry;
  ObjectRef characterCloaked;
  MaterialRef cloakMaterial;
  engine::Vec4 cloakColor{1.0f};  // only r, g and b change
  bool cloaked = false;
  bool cloakChange = true;

 private:
  void write(float level);
};

}  // namespace game
