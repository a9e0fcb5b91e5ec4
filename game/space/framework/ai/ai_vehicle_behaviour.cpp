#include "game/space/framework/ai/ai_vehicle_behaviour.h"

#include "game/space/framework/ai/maneuvring.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/triggerables_manager.h"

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
  if (state == VehicleBehaviourState::Stopped) StartBehaviour();
  return true;
}

void AIVehicleBehaviour::onFrame() {
  if (updateEveryFrame) BehaviourUpdate();
}

engine::Vec3 AISpaceshipBehaviour::steerToward(VehicleEngines3D& engines, engine::Vec3 point) {
  if (const zeltra::Vehicle* ship = vehicle.get())
    Maneuvring::TurnToward(ship->object(), point, maxRotationAngles, shipPIDController.steeringPIDController);
  const engine::Vec3 steering = shipPIDController.steeringPIDController.GetControlValues();
  engines.SetSteeringInputs(steering);
  return steering;
}

Trackable* AISpaceshipBehaviour::targetOf(const Weapons* weapons) {
  if (weapons == nullptr) return nullptr;
  const TargetSelector* selector = weapons->weaponsTargetSelector.get();
  return selector != nullptr ? selector->SelectedTarget() : nullptr;
}

bool AISpaceshipBehaviour::findArmedShipParts(zeltra::Vehicle& ship, engine::Handle<Weapons>& weapons,
                                              engine::Handle<TriggerablesManager>& triggers,
                                              engine::Handle<VehicleEngines3D>& engines,
                                              engine::Handle<engine::Rigidbody>& body) {
  engine::SceneObject& root = ship.object();
  weapons = engine::Handle<Weapons>(root.getComponentInChildren<Weapons>());
  triggers = engine::Handle<TriggerablesManager>(root.getComponentInChildren<TriggerablesManager>());
  engines = engine::Handle<VehicleEngines3D>(root.getComponentInChildren<VehicleEngines3D>());
  body = ship.CachedBody();
  if (body.empty()) body = engine::Handle<engine::Rigidbody>(root.getComponent<engine::Rigidbody>());
  return !weapons.empty() && !triggers.empty() && !engines.empty() && !body.empty();
}

}  // namespace game::zeltra
