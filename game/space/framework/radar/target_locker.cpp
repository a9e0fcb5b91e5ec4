/*
 * Resets the lock when the target changes and stamps the game time of each state change.
 */
#include "game/space/framework/radar/target_locker.h"

#include "engine/core/time.h"

namespace game::zeltra {

void TargetLocker::SetTarget(Trackable* newTarget) {
  if (newTarget == target.get()) return;
  target = engine::Handle<Trackable>(newTarget);
  // From NoLock this returns early, so the earlier change time stays.
  SetLockState(zeltra::LockState::NoLock);
}

void TargetLocker::SetLockState(zeltra::LockState state) {
  if (state == lockState) return;
  lockState = state;
  lockStateChangeTime = time().now();
}

}  // namespace game::zeltra
