#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/world_table.h"
#include "game/gate/world_extras.h"
#include "game/gate/world_gate_state.h"

namespace game {

inline constexpr int kBeamEmitters = 8;  // on the gate and as many on the console
inline constexpr float kBeamStartRange = 3.0f;
inline constexpr float kBeamStepSeconds = 0.1f;
inline constexpr float kModelRise = 10.0f;  // a frame, the outgoing model
inline constexpr float kModelDrop = 50.0f;  // a frame, the incoming model

// The local heights of the first-style gate, its console and the second-style gate with one style in place.
struct StyleHeights {
  float gate1 = 0.0f;
  float kelpad1 = 0.0f;
  float gate2 = 0.0f;
};

// Who may send the gate back to the first style on his own.
enum class StyleGuard {
  None,
  Ship,   // the home world: once the player sits in the gate ship ("DansSkarvel")
  Intro,  // the home base: while its intro story runs
};

// One world's gate-style switch: where its models stand and every other way it differs.
struct GateStyleRow {
  std::string_view className;
  World world;
  // Local x and z of the first-style gate, its console and the second-style gate; only heights change.
  engine::Vec2 gate1XZ, kelpad1XZ, gate2XZ;
  StyleHeights firstStyle, secondStyle;
  // The incoming model comes down while its height is at or above this, and is then put in place.
  float threshold = 0.0f;
  bool hasConsole = true;  // the home base has none to move
  engine::Vec3 firstGateScale{1.5f};
  engine::Vec3 secondGateScale{1.0f};
  StyleGuard guard = StyleGuard::None;
  bool dimsBlueLightOnFirst = false;  // the first style's button turns its horizon light off at once
};

// Every switch's row, the reference member (cave) first.
std::span<const GateStyleRow> gateStyleRows();
const GateStyleRow& gateStyleRow(World world);

// Puts one gate style in place and takes the other away: from the buttons "ImageSelectGate" (first
// style) and "Tessan" (second), a 1.6 s beam on the gate and the console, then the incoming model down
// and the outgoing up and shrunk to nothing, and the choice stored in "GateInPlace". Each frame it also
// hands the world's gate state its models again, which is how the gate knows where its console stands.
// One algorithm; the classes below bind it to a row.
class GateStyleSwitch : public engine::Component {
 public:
  explicit GateStyleSwitch(const GateStyleRow& row) : row_(&row) {}

  const GateStyleRow& row() const { return *row_; }
  WorldGateState& gate() const;
  StyleSwitchState& shared() const { return styleSwitchState(row_->world); }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void SelectGateOrvel();
  void SelectGateTessan();
  void StartTeleport();
  engine::Routine TeleportEffect();
  engine::Routine StartCloseGate();

  // Found by name; [0] unused.
  std::array<ParticlesRef, kBeamEmitters + 1> Pgate{}, Pkelpad{};
  std::string DansSkarvel;  // the home world's last read of stored "DansSkarvel"

 private:
  void findModels();
  void findBeam();
  void select(std::string_view style, const SpriteRef& logo);
  void hideOptions();
  void playEmitters(int n);
  void setBeamRange(float range);
  void guardStep();
  void moveModels();
  void place(const StyleHeights& heights);

  const GateStyleRow* row_;
};

template <class Derived, World W>
class GateStyleSwitchOf : public engine::ComponentOf<Derived, GateStyleSwitch> {
 public:
  GateStyleSwitchOf() : engine::ComponentOf<Derived, GateStyleSwitch>(gateStyleRow(W)) {}
};
class TeleportGateCave : public GateStyleSwitchOf<TeleportGateCave, World::Cave> {};
class TeleportGateDesert : public GateStyleSwitchOf<TeleportGateDesert, World::Desert> {};
class TeleportGateEgypt : public GateStyleSwitchOf<TeleportGateEgypt, World::HomeWorld> {};
class TeleportGateForest : public GateStyleSwitchOf<TeleportGateForest, World::Forest> {};
class TeleportGateHunt : public GateStyleSwitchOf<TeleportGateHunt, World::Hunt> {};
class TeleportGateLave : public GateStyleSwitchOf<TeleportGateLave, World::Lava> {};
class TeleportGateHaldor : public GateStyleSwitchOf<TeleportGateHaldor, World::HomeBase> {};
class TeleportGateSnow : public GateStyleSwitchOf<TeleportGateSnow, World::Snow> {};

}  // namespace game
