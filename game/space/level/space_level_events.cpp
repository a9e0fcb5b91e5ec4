// The space level's events run through its gate manager: the restart after the player's ship is
// destroyed, the two reinforcement ships once the first capital ship is gone, and the automatic dial.
#include <array>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/core/stored_keys.h"
#include "game/shared/scene_helpers.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/level/space_gate_names.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {

namespace {
namespace names = space_gate_names;

constexpr float kRestartAfter = 5.0f;         // seconds from the ship's destruction to the reload
constexpr float kReinforcementsAfter = 5.0f;  // seconds from the arrival sound to the ships' placing
constexpr float kReinforcementsAbove = 250.0f;
constexpr float kSecondShipAside = 1500.0f;
constexpr float kAutoDialStep = 1.0f;  // seconds between two glyphs of the automatic dial
// The automatic dial's glyphs in order: glyph 5 comes twice and counts twice.
constexpr std::array<int, kFullDial> kAutoDialGlyphs = {1, 5, 12, 20, 5, 30, 10};

WorldGateState& gate() {
  return gateState(World::Space);
}

void switchRadarOn(const ObjectRef& o) {
  if (auto* object = o.get()) {
    if (auto* radar = object->getComponent<zeltra::Trackable>()) radar->activated = true;
  }
}
}  // namespace

void SpaceVelmorGate::checkDeath() {
  SpaceLevelExtras& x = spaceLevelExtras();
  x.SkarvelDeath = settings().getString(keys::kSkarvelDeath, flags::kFalse);
  if (x.SkarvelDeath != flags::kTrue) return;
  log().info(x.SkarvelDeath);
  startRoutine(ViewDeath());
  settings().setString(keys::kSkarvelDeath, flags::kFalse);
  x.SkarvelDeath = std::string(flags::kFalse);
}

void SpaceVelmorGate::checkReinforcements() {
  SpaceLevelExtras& x = spaceLevelExtras();
  if (!x.NewPyrmoth || x.OneTime) return;
  startRoutine(StartNewPyrmoth());
  x.NewPyrmoth = false;
  x.OneTime = true;
}

engine::Routine SpaceVelmorGate::ViewDeath() {
  co_await engine::waitSeconds(kRestartAfter);
  engine().loadScene(scenes::kSpace);
}

engine::Routine SpaceVelmorGate::StartNewPyrmoth() {
  SpaceLevelExtras& x = spaceLevelExtras();
  playUnlessPlaying(x.HyperWindow);
  co_await engine::waitSeconds(kReinforcementsAfter);
  const engine::Scene& sc = scene();
  x.Pyrmoth1 = objectNamed(sc, names::kReinforcement1);
  x.Pyrmoth2 = objectNamed(sc, names::kReinforcement2);
  x.PlayerVehicle = objectNamed(sc, names::kPlayerVehicle);
  if (const engine::SceneObject* player = x.PlayerVehicle.get()) {
    const engine::Vec3 p = player->localPosition();
    setLocal(x.Pyrmoth1, {p.x, p.y + kReinforcementsAbove, p.z});
    setLocal(x.Pyrmoth2, {p.x - kSecondShipAside, p.y + kReinforcementsAbove, p.z});
  }
  switchRadarOn(x.KorvashPrefab2);
  switchRadarOn(x.KorvashPrefab3);
}

void SpaceVelmorGate::FuncAutoDial() {
  WorldGateState& s = gate();
  SpaceLevelExtras& x = spaceLevelExtras();
  if (!s.status.GateOpen()) {
    if (s.status.openGate() || x.Sequenceengaged) return;
    x.Sequenceengaged = true;
    startRoutine(ApplyAutoDial());
    return;
  }
  // Only the automatic dial's own gate closes this way; one dialled by hand stays open.
  if (!x.Sequenceengaged) return;
  s.status.requestClosing();
  s.dial.AdressCount = 0;
  s.horizon.VortexMat = 0;
  x.Sequenceengaged = false;
}

bool SpaceVelmorGate::AutoDialAnswers() {
  const GateStatus& status = gate().status;
  const bool dialling = spaceLevelExtras().Sequenceengaged;
  if (status.GateOpen()) return dialling;
  return !dialling && !status.openGate() && !status.ClosingGate();
}

engine::Routine SpaceVelmorGate::ApplyAutoDial() {
  WorldGateState& s = gate();
  SpaceLevelExtras& x = spaceLevelExtras();
  s.dial.AdressCount = 0;
  // Cloaked, the glyphs lit by hand stay lit.
  if (!s.story.ReallyInvisible) {
    for (int g = 1; g <= SpaceLevelExtras::kGlyphs; ++g) setMaterial(rend[g], x.Auto26);
  }
  co_await engine::waitSeconds(kAutoDialStep);
  for (std::size_t step = 0; step < kAutoDialGlyphs.size(); ++step) {
    ++s.dial.AdressCount;
    if (auto* press = x.ChevronMerovan.get()) press->play();
    if (!material.empty()) setMaterial(rend[kAutoDialGlyphs[step]], material.front());
    if (step + 1 < kAutoDialGlyphs.size()) co_await engine::waitSeconds(kAutoDialStep);
  }
}

}  // namespace game
