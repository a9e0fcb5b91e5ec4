#pragma once

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/video/video_player.h"
#include "game/gate/gate_states.h"
#include "game/travel/travel_trigger.h"
#include "support/home_world_fixture.h"

namespace game::testing {

// A gate world with its travel pieces: the trigger on the horizon, the player walked into it.
class TravelFixture : public HomeWorldFixture {
 protected:
  void load(std::string_view sceneName) { engine_.loadScene(sceneName); }
  TravelTrigger& trigger() { return *object("Cylinder").getComponent<TravelTrigger>(); }
  engine::Collider& horizon() { return *object("Cylinder").getComponent<engine::Collider>(); }
  engine::VideoPlayer& video() { return *object("Video").getComponent<engine::VideoPlayer>(); }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }

  // Puts the player in the horizon (a transform write teleports the body) and steps until the trigger
  // has reacted.
  void walkIn() {
    object("RigidBodyFPSController").setPosition(object("Cylinder").position());
    frames(2);
  }
  // Opens the horizon of the loaded world as its gate manager would and lets the switch follow.
  void openHorizon(WorldGateState& gate) {
    gate.status.finishOpening();
    frames(1);
  }
  bool logged(std::string_view line) const {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }
};

}  // namespace game::testing
