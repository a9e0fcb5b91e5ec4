// Phases 9, 11, 12 and 13: the ring's spin and lock, the feedback of a new glyph, the chevrons.
#include "engine/engine.h"
#include "game/gate/first_style_gate.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr int kLockPair = 6;            // the seventh pair lights on the lock, not on the press
constexpr float kLampLit = 1.0f;         // a lamp chevron lights by its range
constexpr float kRotateLead = 0.4f;     // the rotation loop starts this long before the start-up ends
}  // namespace

void FirstStyleGate::lightPair(int pair) {
  const auto k = static_cast<std::size_t>(pair);
  if (hooks_.chevronsAreLights()) {
    setRange(s_.dial.ChevronLight[k], kLampLit);
    return;
  }
  for (auto& lamp : s_.dial.Chevron[k]) setMaterial(lamp, s_.dial.NewRed);
}

void FirstStyleGate::darkenChevrons() {
  if (hooks_.chevronsAreLights()) {
    for (auto& lamp : s_.dial.ChevronLight) setRange(lamp, 0.0f);
    return;
  }
  for (auto& pair : s_.dial.Chevron) {
    for (auto& lamp : pair) setMaterial(lamp, s_.dial.Normal);
  }
}

void FirstStyleGate::ringSpin() {
  if (s_.dial.AdressCount < 1) return;
  // One degree a frame: the ring's speed follows the frame rate, as it always has.
  auto step = [this] {
    s_.dial.ro += 1.0f;
    s_.dial.ro2 += 1.0f;
    // The ring's world orientation is (-ro2, yaw, roll): it turns about its own axis as ro2 grows.
    if (auto* ring = s_.dial.glyph.get())
      ring->setRotation(engine::quatFromEuler({-s_.dial.ro2, world_.ringYaw, world_.ringRoll}));
  };
  if (s_.dial.AdressCount < kFullDial) {
    if (s_.dial.ro == kFullTurn) s_.dial.ro = 0.0f;
    step();
    return;
  }
  if (s_.dial.ro != kFullTurn) {
    step();
    s_.status.unlockRing();
    return;
  }
  s_.dial.CheckGateRorate = false;
  if (!playing(s_.dial.lockchevron) && !s_.status.GateEnclenche()) playUnlessPlaying(s_.dial.lockchevron);
  s_.status.lockRing();
}

void FirstStyleGate::pressFeedback() {
  if (!s_.dial.checktouch) return;
  const int count = s_.dial.AdressCount;
  if (count >= 1 && count <= kFullDial) {
    playUnlessPlaying(s_.dial.Press[static_cast<std::size_t>(count)]);
    if (count == 1 && !playing(s_.dial.Startrotate)) {
      if (auto* start = s_.dial.Startrotate.get()) {
        start->play();
        if (auto* rotate = s_.dial.GateRotate.get()) rotate->playDelayed(start->clipLength() - kRotateLead);
        s_.dial.CheckGateRorate = true;
      }
    }
    if (count < kFullDial) lightPair(count - 1);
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
