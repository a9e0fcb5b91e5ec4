/*
 * Holds the start, stop and update logic that AI behaviours inherit. SetVehicle records whether
 * Initialize accepted the vehicle, and without that acceptance neither StartBehaviour nor
 * BehaviourUpdate has any effect.
 */
#include "game/space/framework/ai/ai_vehicle_behaviour.h"

namespace game::zeltra {

void AIVehicleBehaviour::onCreate() {
  if (zeltra::Vehicle* v = vehicle.get()) SetVehicle(v);
}

void AIVehicleBehaviour::SetVehicle(zeltra::Vehicle* v) {
  initialized = Initialize(v);
}

bool AIVehicleBehaviour::Initialize(zeltra::Vehicle* v) {
  if (v == nullptr) return false;
  vehicle = engine::Handle<zeltra::Vehicle>(v);
  return true;
}

void AIVehicleBehaviour::StartBehaviour() {
  if (initialized) state = VehicleBehaviourState::Started;
}

void AIVehicleBehaviour::StopBehaviour() {
  state = VehicleBehaviourState::Stopped;
}

bool AIVehicleBehaviour::BehaviourUpdate() {
  if (!initialized) return false;
  // An update starts a stopped behaviour again, so a stop lasts only while nobody calls this.
  if (state == VehicleBehaviourState::Stopped) StartBehaviour();
  return true;
}

void AIVehicleBehaviour::onFrame() {
  if (updateEveryFrame) BehaviourUpdate();
}

}  // namespace game::zeltra
