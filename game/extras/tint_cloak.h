#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"

namespace game {

// A ship's or a character's cloak: each raise of its world's class-wide `Invisible` flips the object
// between its visible geometry and a cloaked variant whose tint ("_Tint") darkens to just under half
// (cloak in) or comes back to full (cloak out), 0.015 a frame, with the cloak sound "glimskiffcloak2".
// `ReallyInvisible` tells the others that it is cloaked: on from the first frame of the cloak in, off
// from the first frame of the cloak out. One algorithm; the home world's and the space level's cloaks
// bind it to their world.
class TintCloak : public engine::Component {
 public:
  explicit TintCloak(World world) : world_(world) {}

  void onStart() override;
  void onFrame() override;

  engine::Routine CloakCharacter();    // cloak in: 34 frames
  engine::Routine DeCloakCharacter();  // cloak out: 35 frames, the last one bringing the geometry back

  // Set in the scene.
  ObjectRef characterGeometry;
  ObjectRef characterCloaked;
  MaterialRef cloakMaterial;
  engine::Vec4 cloakColor{1.0f};  // only r, g and b change
  bool cloaked = false;

 protected:
  // Told of each request as it is taken: whether it starts the cloak in.
  virtual void onToggle(bool /*cloaking*/) {}

 private:
  void write(float level);

  World world_;
};

}  // namespace game
