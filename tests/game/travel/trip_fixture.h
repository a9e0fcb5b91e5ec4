#pragma once

#include <cmath>
#include <string>

#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "game/travel/travel_fixture.h"

namespace game::testing {

// A real trip into `to`: from the home world (or, into the home world, from the forest) its horizon is
// opened on `to`'s address, the player walks into it, the video runs out and the destination loads
// with its own start, push-out and all.
class TripFixture : public TravelFixture {
 protected:
  void SetUp() override {
    store().setString(keys::kAsReset, "Vrai");
    store().setString(keys::kAlreadyTutorialShow, "True");
    store().setString(keys::kPlanetEarth, "true");  // the home base's address opens
  }
  engine::SceneObject& player() { return object("RigidBodyFPSController"); }
  engine::Vec3 playerAt() { return player().position(); }
  void travelTo(World to) {
    const World from = to == World::HomeWorld ? World::Forest : World::HomeWorld;
    load(worldInfo(from).scene);
    seconds(3.0f);  // the horizon has closed behind the start
    WorldGateState& departure = gateState(from);
    departure.dial.TotalAdress = std::string(worldInfo(to).firstStyleAddress);
    openHorizon(departure);
    walkIn();
    ASSERT_TRUE(departure.world.esplay) << "the trip began";
    seconds(static_cast<float>(trigger().lenghtvideo) + 1.5f);
    ASSERT_EQ(scene().name(), worldInfo(to).scene);
  }
  // Turns the player (and his view, level) to the heading.
  void face(float yawDegrees) {
    auto& look = player().getComponent<RigidbodyFirstPersonController>()->mouseLook;
    look.m_CharacterTargetRot = engine::quatFromEuler({0.0f, yawDegrees, 0.0f});
    look.m_CameraTargetRot = engine::quatFromEuler({0.0f, 0.0f, 0.0f});
    frames(2);
  }
  float headingTo(engine::Vec3 to) {
    const engine::Vec3 d = to - playerAt();
    return glm::degrees(std::atan2(d.x, d.z));
  }
  float heading() {
    const engine::Vec3 ahead = player().rotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(ahead.x, ahead.z));
  }
  void walk(float value) { engine::scriptedInput(engine_)->setAxis("Vertical", value); }
};

}  // namespace game::testing
