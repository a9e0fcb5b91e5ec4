#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The home base's hologram fader, on the villain's hologram: it starts the hologram fully transparent,
// fades it in when the intro story asks (`Invisible`) and out when it asks again (`DeInvisible`), by the
// alpha of its material's colour, 0.015 a frame. It clears each request as it acts on it.
class Invisibility_CloakHaldor : public engine::ComponentOf<Invisibility_CloakHaldor> {
 public:
  static constexpr float kGrey = 0.1882353f;  // 48/255, the hologram's tint

  void onStart() override;
  void onFrame() override;

  engine::Routine DeCloakCharacter();  // fades in
  engine::Routine CloakCharacter();    // fades out

  // Set in the scene.
  ObjectRef characterCloaked;  // not used
  MaterialRef cloakMaterial;   // its "_Color" is faded
  engine::Vec4 cloakColor{0.0f};
  bool cloaked = true;  // not faded in yet
  bool cloakChange = false;

 private:
  void write(float alpha);
};

}  // namespace game
