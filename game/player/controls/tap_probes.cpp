/*
 * Counts pointer presses and lets a delayed coroutine clear the count; one component works per
 * frame and writes to a label, the other per physics step and writes to the log.
 */
#include "game/player/controls/tap_probes.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace game {

void TapDetector::show(const char* text) {
  // The label is optional; without it the gesture flags still update.
  if (Text) Text->text = text;
}

void TapDetector::onFrame() {
  const engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr) return;
  if (input->worldPointerDown(0)) {
    startRoutine(ResetTapTimes());
    SingleTap = true;
    ++tapTimes;
    show(kSingleTapText);
  }
  // Two presses use up the count, so a third press starts again at one.
  if (tapTimes >= 2) {
    tapTimes = 0;
    SingleTap = false;
    DoubleTap = true;
    show(kDoubleTapText);
  }
  // A hold shows only after ResetTapTimes has cleared SingleTap, about 0.3 seconds into the press
  // by default.
  if (input->worldPointerHeld(0) && !SingleTap && !DoubleTap) {
    IsHoldingDown = true;
    show(kHoldingText);
  } else {
    IsHoldingDown = false;
  }
  if (SingleTap && !DoubleTap) show(kSingleTapText);
  if (DoubleTap) show(kDoubleTapText);
}

engine::Routine TapDetector::ResetTapTimes() {
  co_await engine::waitSeconds(resetTimer);
  tapTimes = 0;
  SingleTap = false;
}

void NewBehaviourScript::onPhysicsStep() {
  const engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr) return;
  if (input->worldPointerDown(0)) {
    ++tapTimes;
    log().info("Tap");
    startRoutine(resetTapTimes());
  }
  if (tapTimes >= 2) {
    tapTimes = 0;
    log().info("DoubleTap");
  }
  IsHoldingKey = input->worldPointerHeld(0);
  if (IsHoldingKey) log().info("IsHoldingDown");
}

engine::Routine NewBehaviourScript::resetTapTimes() {
  co_await engine::waitSeconds(resetTimer);
  tapTimes = 0;
}

}  // namespace game
