// Phases 4 to 7: the burst and the opening, open and closing horizon sequences, and the closing of a
// gate left open too long.
#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/core/stored_keys.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/first_style_manager.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kBurstFull = 0.8f;
constexpr float kBurstHold = 1.0f;  // seconds at full size
constexpr int kLastOpeningStep = kOpeningFrames - 1;
constexpr int kBlueLightOffStep = 19;
constexpr float kLoopMin = 15.0f;
constexpr float kLoopMax = 30.0f;

// The three horizon sequences stand still under any other style; the burst does not ask.
bool orvelInstalled(const WorldGateState& s) {
  return s.style.GateInPlace == flags::kGateOrvel;
}
}  // namespace

// Returns a reference, so callers advance or reset the real counter. Under the Shared policy this,
// openStep and closingStep all name VortexMat, and a reset made by one sequence is where the next
// one starts.
int& FirstStyleGate::openingStep() {
  const bool shared = row_.sequences.counters == SequencePolicy::Counters::Shared;
  return shared ? s_.horizon.VortexMat : s_.horizon.VortexMatOpening;
}
int& FirstStyleGate::openStep() {
  const bool shared = row_.sequences.counters == SequencePolicy::Counters::Shared;
  return shared ? s_.horizon.VortexMat : s_.horizon.VortexMatOpen;
}
int& FirstStyleGate::closingStep() {
  const bool shared = row_.sequences.counters == SequencePolicy::Counters::Shared;
  return shared ? s_.horizon.VortexMat : s_.horizon.VortexMatClosing;
}

// The sequences share one accumulator. A step empties it and drops the remainder, so a slow frame
// never skips a picture: with a period of 0.05 s, a 0.12 s frame still gives one step.
bool FirstStyleGate::tick(float period) {
  s_.horizon.delta += frameTime();
  if (s_.horizon.delta < period) return false;
  s_.horizon.delta = 0.0f;
  return true;
}

// Runs through growth, hold, shrink and hiding, with the phase kept in the cube's Z scale, vortex
// and AuMax. Growth and shrink are amounts per call: at 0.07 from zero, the eleventh call gives
// 0.77 and the twelfth 0.84, which ends the growth.
void FirstStyleGate::burst() {
  if (!s_.status.GateOpen()) return;
  if (row_.burst.irisHoldsBack && s_.status.GateOpenWithIris()) return;
  engine::SceneObject* cube = s_.horizon.cube.get();
  if (cube == nullptr) return;
  // A second burst, where the gate has one, moves and scales with the first; the tests read the first.
  auto growZ = [](const ObjectRef& o, float dz) {
    if (auto* p = o.get()) p->setLocalScale({p->localScale().x, p->localScale().y, p->localScale().z + dz});
  };
  setLocalY(s_.horizon.cube, 0.0f);
  setLocalY(s_.horizon.cube1, 0.0f);
  // Each test reads the scale as the test before it left it.
  auto scaleZ = [&] { return cube->localScale().z; };
  // While vortex is set, growth cannot restart when the shrinking scale falls below 0.8 again.
  if (scaleZ() < kBurstFull && !s_.horizon.vortex) {
    growZ(s_.horizon.cube, row_.burst.growth);
    growZ(s_.horizon.cube1, row_.burst.growth);
  }
  if (scaleZ() >= kBurstFull) {
    s_.horizon.vortex = true;
    s_.horizon.AuMax += frameTime();
  }
  if (scaleZ() > 0.0f && s_.horizon.vortex && s_.horizon.AuMax >= kBurstHold) {
    growZ(s_.horizon.cube, -row_.burst.shrink);
    growZ(s_.horizon.cube1, -row_.burst.shrink);
  }
  // Undoes the move to Y 0 made above, on every later frame that the gate stays open.
  if (scaleZ() <= 0.0f && s_.horizon.vortex && s_.horizon.AuMax >= kBurstHold) {
    setLocalY(s_.horizon.cube, kBurstHiddenY);
    setLocalY(s_.horizon.cube1, -kBurstHiddenY);
  }
}

void FirstStyleGate::openingSequence() {
  if (!s_.status.openGate() || !orvelInstalled(s_)) return;
  if (!row_.sequences.openingFrameLog.empty()) host_.log().info(std::string(row_.sequences.openingFrameLog));
  if (tick(kOpeningPeriod)) ++openingStep();
  const int k = openingStep();
  if (k < kLastOpeningStep) {
    setMaterial(s_.horizon.Cylinder, s_.horizon.Opening[static_cast<std::size_t>(k)]);
    return;
  }
  setMaterial(s_.horizon.Cylinder, s_.horizon.Opening[kLastOpeningStep]);
  s_.status.finishOpening();
  openingStep() = 0;
  // With separate counters the open loop would otherwise resume at the step it last reached.
  if (row_.sequences.openingRestartsOpenLoop) openStep() = 0;
}

void FirstStyleGate::openHorizon() {
  if (!s_.status.GateOpen() || !orvelInstalled(s_)) return;
  const SequencePolicy& seq = row_.sequences;
  setIntensity(s_.horizon.BlueLight, seq.openLight);
  if (auto* loop = s_.horizon.VortexLoop.get()) {
    // Inaudible while the travel video plays, although the gate stays open.
    if (s_.world.esplay && seq.silenceLoopDuringTravel) {
      loop->setMaxDistance(seq.travelLoopMax);
      loop->setMinDistance(seq.travelLoopMin);
    } else {
      loop->setMaxDistance(kLoopMax);
      loop->setMinDistance(kLoopMin);
    }
  }
  // The step walks up to last and back down to 1, with Sens holding the direction, so neither end
  // picture gets two steps in a row.
  if (tick(kHorizonPeriod)) openStep() += s_.horizon.Sens ? -1 : 1;
  const int k = openStep();
  const int last = kHorizonFrames - seq.horizonOffset;
  // A step of 0 draws nothing, so the last opening picture stays until the next tick. With an
  // offset of 1, steps 1 to kHorizonFrames - 1 pick pictures 2 to kHorizonFrames.
  if (k >= 1 && k <= last)
    setMaterial(s_.horizon.Cylinder, s_.horizon.Horizon[static_cast<std::size_t>(k + seq.horizonOffset)]);
  if (k == last) {
    s_.horizon.Sens = true;
  } else if (k == 1) {
    s_.horizon.Sens = false;
  }
  if (seq.autoClose) s_.horizon.TimerGateOpen += frameTime();
}

void FirstStyleGate::closingSequence() {
  if (!s_.status.ClosingGate() || !orvelInstalled(s_)) return;
  const SequencePolicy& seq = row_.sequences;
  s_.horizon.AuMax = 0.0f;
  s_.horizon.Sens = false;
  setLocalY(s_.horizon.cube, kBurstHiddenY);
  setLocalY(s_.horizon.cube1, -kBurstHiddenY);  // the second burst waits above, out of sight
  if (tick(kClosingPeriod)) ++closingStep();
  const int k = closingStep();
  engine::Log& log = host_.log();
  if (!seq.closingStepLog.empty() && log.listened())
    log.info(fmt::format(fmt::runtime(seq.closingStepLog), k));
  if (k >= 0 && k < kClosingFrames) {
    setMaterial(s_.horizon.Cylinder, s_.horizon.Closing[static_cast<std::size_t>(k)]);
    // Reached on every frame of these steps, so a plain play would keep restarting the sound.
    if (k < seq.closingSoundSteps) playUnlessPlaying(s_.horizon.CloseGate);
    for (const SequencePolicy::StepLine& l : seq.closingStepLines) {
      if (l.step == k && log.listened()) log.info(fmt::format(fmt::runtime(l.line), k));
    }
    if (k == kBlueLightOffStep) setIntensity(s_.horizon.BlueLight, 0.0f);
  } else if (k == kClosingFrames) {
    // kClosingFrames is one past the last picture, so that picture keeps its full period before
    // the horizon is cleared.
    setMaterial(s_.horizon.Cylinder, s_.horizon.None);
    closingStep() = 0;
    s_.status.finishClosing();
    if (seq.autoClose && (!seq.autoClose->keptThroughIntro || s_.story.FirstTime == flags::kFalse)) {
      s_.horizon.TimerGateOpen = 0.0f;
    }
  }
}

void FirstStyleGate::autoClose() {
  const auto& policy = row_.sequences.autoClose;
  if (!policy || s_.horizon.TimerGateOpen < policy->after) return;
  // Zeroed at once, so the next frame does not ask for the closing again.
  s_.horizon.TimerGateOpen = 0.0f;
  s_.status.beginClosing();
  s_.status.requestReset();
}

}  // namespace game
