/*
 * Sets up a gate's place in its tree and, each frame, works out its activation from the stored
 * horizon flag and the space gate's dial.
 */
#include "game/space/framework/radar/trackable_gate.h"

#include "engine/settings/settings_store.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"

namespace game::zeltra {

void TrackableGate::onCreate() {
  createTarget(log(), kNoSceneManager);
}

void TrackableGate::onStart() {
  startTarget(isRootTrackableGate);
}

void TrackableGate::onFrame() {
  GetVortextStatus = settings().getString(keys::kDansleVortex, flags::kFalse);
  const WorldGateState& gate = gateState(World::Space);
  // When neither this condition nor the one below holds, the flag keeps its last value, for
  // example while the gate is open and the player is outside the horizon.
  if (gate.dial.AdressCount == kFullDial && !gate.status.GateOpen() && GetVortextStatus == flags::kFalse) {
    activated = true;
  }
  if (GetVortextStatus == flags::kTrue) activated = false;
}

void TrackableGate::Register() {
  forChildren([](TrackableGate& c) { c.Register(); });
}

}  // namespace game::zeltra
