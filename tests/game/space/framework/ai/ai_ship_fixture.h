#pragma once

#include <functional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/space/framework/radar/target_selector.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/weapons/gun_weapon.h"
#include "game/space/framework/weapons/triggerables_manager.h"

namespace game::zeltra::testing {

// A trigger manager (its own group selected) with no weapons behind it: IsTriggering says what the AI holds
// down, and it counts the missiles asked for.
class RecordingTriggers : public engine::ComponentOf<RecordingTriggers, TriggerablesManager> {
 public:
  int missiles = 0;

  void TriggerOnce(int index) override {
    if (index == 1) ++missiles;
  }
};

// What a test ship carries; each part can be left off.
struct ShipParts {
  bool weapons = true;
  bool triggers = true;
  bool engines = true;
  bool body = true;
};

// An AI ship "Ship" at the origin facing +z, with weapons whose selector is on "Target" (a radar entry
// 1000 ahead, which tests move). `extra` adds the behaviours under test to the ship.
class AIShipFixture : public SpaceFixture {
 protected:
  void buildShip(const ShipParts& parts,
                 const std::function<void(engine::Scene&, engine::SceneObject&)>& extra) {
    build([parts, extra](engine::Scene& s) {
      engine::SceneObject& target = s.createObject("Target");
      target.setPosition({0.0f, 0.0f, 1000.0f});
      Trackable& trackable = target.addComponent<Trackable>();
      engine::SceneObject& ship = s.createObject("Ship");
      if (parts.body) ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      ship.addComponent<Vehicle>();
      if (parts.engines) ship.addComponent<VehicleEngines3D>();
      if (parts.triggers) ship.addComponent<RecordingTriggers>();
      TargetSelector& selector = ship.addComponent<TargetSelector>();
      if (parts.weapons) {
        ship.addComponent<Weapons>().weaponsTargetSelector = engine::Handle<TargetSelector>(&selector);
      }
      selector.Select(&trackable);
      if (extra) extra(s, ship);
    });
  }
  Vehicle& ship() { return component<Vehicle>("Ship"); }
  VehicleEngines3D& engines() { return component<VehicleEngines3D>("Ship"); }
  RecordingTriggers& triggers() { return component<RecordingTriggers>("Ship"); }
  TargetSelector& selector() { return component<TargetSelector>("Ship"); }
  void placeTarget(engine::Vec3 position) { object("Target").setPosition(position); }
  float now() const { return engine_.time().now(); }
};

}  // namespace game::zeltra::testing
