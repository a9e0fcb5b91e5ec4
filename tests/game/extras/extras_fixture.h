#pragma once

#include <string>

#include "engine/ui/image.h"
#include "game/gate/gate_states.h"
#include "support/home_world_fixture.h"

namespace game::testing {

// A gate world loaded for its extras: the arrival's closing run out, the home base's intro played.
class ExtrasFixture : public HomeWorldFixture {
 protected:
  void load(World w) {
    world_ = w;
    store().setString(keys::kFirstTime, flags::kFalse);
    engine_.loadScene(std::string(worldInfo(w).scene));
    frames(1);
    // An arrival plays the closing horizon first, during which no style may be chosen. Under the second
    // style its own console plays that closing, which is not in these scenes yet.
    for (int i = 0; i < 400 && s().status.ClosingGate(); ++i) frames(1);
    if (s().status.ClosingGate()) s().status.finishClosing();
  }
  WorldGateState& s() { return gateState(world_); }
  std::string spriteOf(const std::string& name) {
    auto* image = object(name).getComponent<engine::Image>();
    return image != nullptr && image->sprite ? image->sprite->path() : "";
  }
  World world_ = World::Cave;
};

}  // namespace game::testing
