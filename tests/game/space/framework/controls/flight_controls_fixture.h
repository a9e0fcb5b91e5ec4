#pragma once

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra::testing {

// A ship "Ship" floating at the origin, turned by `angles` (degrees), with engines; `Controls` is the
// flight input under test, bound to it from the start on the object "Controls".
template <class Controls>
class FlightControlsFixture : public SpaceFixture {
 protected:
  void buildShip(engine::Vec3 angles = engine::Vec3(0.0f)) {
    build([angles](engine::Scene& s) {
      engine::SceneObject& ship = s.createObject("Ship");
      ship.setEulerAngles(angles);
      ship.addComponent<engine::Rigidbody>().setUseGravity(false);
      ship.addComponent<VehicleEngines3D>();
      ship.addComponent<Vehicle>();
      s.createObject("Controls").addComponent<Controls>().startingVehicle =
          engine::Handle<Vehicle>(ship.getComponent<Vehicle>());
    });
    frames(1);
  }
  Controls& controls() { return component<Controls>("Controls"); }
  VehicleEngines3D& engines() { return component<VehicleEngines3D>("Ship"); }
  engine::SceneObject& ship() { return object("Ship"); }
  // Holds `key` for `s` seconds, one frame of 1/64 s at a time, and lets it go.
  void hold(engine::Key key, float s) {
    keys().setKey(key, true);
    seconds(s);
    keys().setKey(key, false);
  }
  // The engines' forward boost on each frame of holding `key` for `heldFrames` frames and on the release.
  std::vector<float> boostAcrossAPress(engine::Key key, int heldFrames) {
    std::vector<float> boost;
    keys().setKey(key, true);
    for (int i = 0; i < heldFrames; ++i) {
      frames(1);
      boost.push_back(engines().BoostInputs().z);
    }
    keys().setKey(key, false);
    frames(1);
    boost.push_back(engines().BoostInputs().z);
    return boost;
  }
  // Frames until the named axis, fed `value`, has settled there (the key axes are smoothed).
  void settleAxis(const std::string& name, float value) {
    keys().setAxis(name, value);
    seconds(1.0f);
  }
};

}  // namespace game::zeltra::testing
