#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace app {
class ScriptRunner;
}

namespace app::play {

// Where to aim at an object: the middle of what is drawn of it, or its own place.
engine::Vec3 aimPoint(const engine::SceneObject& object);
// The box round what is drawn of an object, its extent along each axis; zero when nothing is.
engine::Vec3 drawnExtent(const engine::SceneObject& object);
// How far round the middle of an object its narrowest side reaches: half the smallest extent of the box
// round what is drawn of it.
float narrowRadius(const engine::SceneObject& object);
// The active object of that name; `standing`: the nearest to the main camera of those still in the
// fight (the game's own account, game::isDown), or none.
engine::Handle<engine::SceneObject> findTarget(ScriptRunner& runner, const std::string& name, bool standing);
// The active objects of that name still in the fight, nearest to the main camera first; a name ending in
// "*" takes any number in its place ("Raider *": a wave's "Raider 1", "Raider 2").
std::vector<engine::Handle<engine::SceneObject>> standingByDistance(ScriptRunner& runner,
                                                                    const std::string& name);

}  // namespace app::play
