#include "game/gate/gate_states.h"
#include "game/gate/world_extras.h"
#include "game/space/level/space_velmor_gate.h"

namespace game {

void SpaceVelmorGate::MakeInvisible() {
  StoryPart& story = gateState(World::Space).story;
  // A second press before the cloak has taken the first one takes it back.
  if (story.Invisible) {
    story.Invisible = false;
  } else if (spaceLevelExtras().CanInvisible) {
    story.Invisible = true;
  }
}

void SpaceVelmorGate::DisableInvisible() {
  StoryPart& story = gateState(World::Space).story;
  if (story.ReallyInvisible) story.Invisible = true;
}

}  // namespace game
