#pragma once

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/render/particle_system.h"
#include "engine/scene/routine.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/world_gate_state.h"
#include "game/story/typed_dialogue.h"

namespace game {

// The home base's gate manager: the shared first-style manager on the home base's row, with what only
// the base has: the iris before the horizon (`AnimationIris`, `ManageIris`), the options toggle that
// keeps the panels shut while the intro story is pending or running, and the seven-part intro story
// of the first visit. Companions reach the state through the gate states and the base's extras.
class ManageWayringHaldor : public engine::ComponentOf<ManageWayringHaldor, FirstStyleManager>,
                            public NumberedDialogues<ManageWayringHaldor> {
 public:
  // The villain's hologram's local height while it stands in the room, and put away.
  static constexpr float kHologramInUse = 0.78f;
  static constexpr float kHologramAway = -1999.22f;

  ManageWayringHaldor();

  // The home base's class-wide state: it lives as long as the program.
  static WorldGateState& state();
  // The base's creation step, run by `host`: the manager, or a companion that repeats it.
  static void createBase(const engine::Component& host, float& ownBreathClock);

  void onCreate() override;
  void onFrame() override;

  void ShowOptions() override;

  // The iris button: toggles the iris once the intro story is over.
  void AnimationIris();
  // Toggles the iris once: 3 s of closing or opening; a request while it moves is ignored.
  engine::Routine ManageIris();

  // The intro story: the continue button, and the routine of dialogue n (1 to 7), which the caller
  // starts on the manager so that it ends with the manager's scene.
  void ChangeDialogueButton();
  engine::Routine ShowDialogue(int number);

  void arrivalCleared() override;
  void stopDialEffects() override;

  // Per instance.
  std::string touchPhase = "ended";
  engine::Handle<engine::ParticleSystem> WeeperGroundParticles;  // under the hologram
  engine::Handle<engine::AnimationPlayer> IrisAnim;              // plays the iris's clips, set in the scene

 protected:
  void startWorld() override;

 private:
  void introStartRule();
  void irisLightRanges();
};

}  // namespace game
