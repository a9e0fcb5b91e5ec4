#pragma once

#include <array>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/scene/component.h"
#include "game/gate/world_gate_state.h"

namespace game {

// The gate ship on the home world: its doors, its seat, and once the player is seated, the ship dials
// the all-zero address by itself and the gate opens towards the space level.
class ManageSkarvel : public engine::ComponentOf<ManageSkarvel> {
 public:
  static constexpr int kDialButtons = 7;
  // The ship's own class-wide fields (its seat object is not the manager's seat position).
  struct Shared {
    ObjectRef Component25_1;
    ObjectRef SMG_04_Arms;
    std::array<ObjectRef, kDialButtons + 1> Button{};    // Button[1] .. Button[7]
    std::array<ObjectRef, kDialButtons + 1> ButtonOR{};  // their lit twins
  };
  static Shared& shared();

  void onStart() override;
  void onFrame() override;
  // The ship's dial; started on this component by the departure.
  engine::Routine SandPlanet();

  engine::Handle<engine::AnimationPlayer> Anim, Anim2, Anim3;
  std::string DoorsStatus;
  std::string ChairStatus;
  std::string SkarvelStatus;
  std::string PorteStatus;
  float waitanim = 0.0f;
  float startskarvelanim = 0.0f;
  ObjectRef Target, JumpButton, FixedJoystick;
  engine::Vec3 TargetStart{0.0f}, JumpButtonStart{0.0f}, FixedJoystickStart{0.0f};

 private:
  void pointerInput();
  void startUp();
  void seat();
  void departureTimer();
  void departure();
  void glyphStep(int k);
};

// The ship's return from the space level: the home world starts with the player in the ship, and after
// five seconds he is released beside it.
class ManageSkarvelReturn : public engine::ComponentOf<ManageSkarvelReturn> {
 public:
  static ObjectRef& SMG_04_Arms();

  void onStart() override;
  void onFrame() override;

  ObjectRef UI;
  float UIOriginx = 0.0f;
  engine::Handle<engine::AnimationPlayer> Anim8;
};

}  // namespace game
