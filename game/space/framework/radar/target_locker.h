#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/radar/trackable.h"

namespace game::zeltra {

enum class LockState { NoLock = 0, Locking = 1, Locked = 2 };

// A missile launcher's hold on a target: which target, how far the lock has come, and since when
// (seconds of game time), which the HUD's lock boxes animate from.
class TargetLocker : public engine::ComponentOf<TargetLocker> {
 public:
  zeltra::LockState lockState = zeltra::LockState::NoLock;
  float lockStateChangeTime = 0.0f;

  zeltra::LockState LockState() const { return lockState; }
  Trackable* Target() const { return target.get(); }
  // A new target starts over: no lock on it yet.
  void SetTarget(Trackable* newTarget);
  // Records the time only when the state really changes.
  void SetLockState(zeltra::LockState state);

 private:
  engine::Handle<Trackable> target;
};

}  // namespace game::zeltra
