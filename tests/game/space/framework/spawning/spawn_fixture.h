/*
 * Gives spawning tests two ready templates, a pilot and a ship, and a helper that adds a spawn
 * component with both references already set. The constructor registers the templates before a
 * test builds its scene, so a build step can call addSpawn straight away. The two static accessors
 * then go through a spawn to the pilot's controls and to the ship's body.
 */
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/resources.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/spawning/piloted_vehicle_spawn.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle_input.h"

namespace game::zeltra::testing {

// A pilot template (an agent with one vehicle input under it) and a ship template (a body with engines).
class SpawnFixture : public SpaceFixture {
 protected:
  SpawnFixture() {
    engine::SceneObject& pilot = engine_.resources().addTemplate("Tests/Spawn/Pilot", "Pilot");
    pilotTemplate = engine::Handle<GameAgent>(&pilot.addComponent<GameAgent>());
    // The input sits on a child object, so the agent has to find it below itself; controlsOf takes
    // the front of that list and needs it to hold at least one.
    engine::SceneObject& controls = pilot.scene().createObject("Controls", &pilot);
    controls.addComponent<VehicleInput>();
    engine::SceneObject& ship = engine_.resources().addTemplate("Tests/Spawn/Ship", "Ship");
    shipTemplate = engine::Handle<Vehicle>(&ship.addComponent<Vehicle>());
    auto& body = ship.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    ship.addComponent<engine::SphereCollider>(1.0f);
    ship.addComponent<VehicleEngines3D>();
  }

  // Spawn can be a derived spawn type, as long as it has the pilotReference and vehicleReference
  // members set here.
  template <class Spawn>
  Spawn& addSpawn(engine::Scene& scene, const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& spawn = scene.createObject(name, parent).addComponent<Spawn>();
    spawn.pilotReference = pilotTemplate;
    spawn.vehicleReference = shipTemplate;
    return spawn;
  }
  static VehicleInput& controlsOf(PilotedVehicleSpawn& spawn) {
    return *spawn.Pilot()->VehicleInputs().front();
  }
  // The spawn must already have made its vehicle, because the pointers are dereferenced on the way
  // to the body.
  static engine::Rigidbody& bodyOf(PilotedVehicleSpawn& spawn) {
    return *spawn.SpawnedVehicle()->object().getComponent<engine::Rigidbody>();
  }

  engine::Handle<GameAgent> pilotTemplate;
  engine::Handle<Vehicle> shipTemplate;
};

}  // namespace game::zeltra::testing
