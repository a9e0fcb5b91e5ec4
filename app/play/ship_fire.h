#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/scene/scene_object.h"

namespace app {
class ScriptRunner;
}

namespace app::play {

class Hands;

// The fire command in a ship, the target found: the rounds go where the cursor points, so the pilot
// keeps the cursor on where the target will be when a round gets there and holds Space while it is in
// his sights (the cursor red, or on what the radar does not box, within the width it shows) and within
// his gun's reach, letting go while the gun is dry. What the ship would fly into he pulls off, and then
// flies on away from the target to come round at it again from far enough for a run. It says how it
// ended: the target down or standing, the fighter destroyed, or the scene gone.
std::string fireFromShip(ScriptRunner& runner, Hands& hands, const std::string& name,
                         const engine::Handle<engine::SceneObject>& target, float limit);

}  // namespace app::play
