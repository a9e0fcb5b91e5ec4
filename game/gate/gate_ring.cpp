// Phases 9, 11, 12 and 13: the ring's spin and lock, the feedback of a new glyph, the chevrons.
#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/first_style_manager.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr int kLockPair = 6;         // the seventh pair lights on the lock, not on the press
constexpr float kLampLit = 1.0f;     // a lamp chevron lights by its range
constexpr float kRotateLead = 0.4f;  // the rotation loop starts this long before the start-up ends
}  // namespace

void FirstStyleGate::lightPair(int pair) {
  const auto k = static_cast<std::size_t>(pair);
  if (row_.chevrons.kind == ChevronPolicy::Kind::Lights) {
    setRange(s_.dial.ChevronLight[k], kLampLit);
    return;
  }
  for (auto& lamp : s_.dial.Chevron[k]) setMaterial(lamp, s_.dial.NewRed);
}

void FirstStyleGate::darkenChevrons() {
  if (row_.chevrons.kind == ChevronPolicy::Kind::Lights) {
    for (auto& lamp : s_.dial.ChevronLight) setRange(lamp, 0.0f);
    return;
  }
  for (auto& pair : s_.dial.Chevron) {
    for (auto& lamp : pair) setMaterial(lamp, s_.dial.Normal);
  }
}

void FirstStyleGate::ringSpin() {
  const int count = s_.dial.AdressCount;
  if (count < 1) return;
  const RingPolicy& ring = row_.ring;
  // One degree a frame: the ring's speed follows the frame rate, as it always has.
  auto step = [this, &ring](float degrees) {
    s_.dial.ro += degrees;
    s_.dial.ro2 += degrees;
    if (auto* r = s_.dial.glyph.get())
      r->setRotation(engine::quatFromEuler({ring.pitchSign * s_.dial.ro2, ring.yaw, ring.roll}));
  };
  if (count < kFullDial) {
    if (ring.stopLockGuard && s_.dial.stoplock) return;
    if (s_.dial.ro == kFullTurn) s_.dial.ro = 0.0f;
    const bool backwards = ring.turn == RingPolicy::Turn::Alternating && count % 2 == 0;
    step(backwards ? -1.0f : 1.0f);
    return;
  }
  if (s_.dial.ro != kFullTurn) {
    step(1.0f);
    s_.status.unlockRing();
    if (!ring.locksAsItReaches360 || s_.dial.ro != kFullTurn) return;
  }
  s_.dial.CheckGateRorate = false;
  const bool justLocked = !s_.status.GateEnclenche();
  const SoundRef& lockSound = ring.lockSound(s_);
  if (!playing(lockSound) && justLocked) {
    playUnlessPlaying(lockSound);
    if (!ring.lockLog.empty()) host_.log().info(std::string(ring.lockLog));
  }
  s_.status.lockRing();
  if (justLocked && row_.opening.by == OpeningPolicy::By::ItselfAfterLock && !s_.status.horizonBusy()) {
    host_.startRoutine(host_.openAfterLock());
  }
}

void FirstStyleGate::pressFeedback() {
  if (!s_.dial.checktouch) return;
  const int count = s_.dial.AdressCount;
  if (count >= 1 && count <= kFullDial) {
    if (row_.chevrons.pressSounds) playUnlessPlaying(s_.dial.Press[static_cast<std::size_t>(count)]);
    if (count == 1 && !playing(s_.dial.Startrotate)) {
      if (auto* start = s_.dial.Startrotate.get()) {
        start->play();
        if (auto* rotate = s_.dial.GateRotate.get()) rotate->playDelayed(start->clipLength() - kRotateLead);
        s_.dial.CheckGateRorate = true;
      }
    }
    if (count < kFullDial && count - 1 >= row_.chevrons.firstManualPair) lightPair(count - 1);
  }
  s_.dial.checktouch = false;
}

void FirstStyleGate::ringSoundStop() {
  // Also cancels a start that is still scheduled.
  if (!s_.dial.CheckGateRorate) stop(s_.dial.GateRotate);
}

void FirstStyleGate::seventhChevron() {
  if (s_.dial.AdressCount == kFullDial && s_.status.GateEnclenche()) lightPair(kLockPair);
}

}  // namespace game
