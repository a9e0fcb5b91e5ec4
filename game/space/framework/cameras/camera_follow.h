#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game::zeltra {

class CameraViewTarget;

// One follow step of a camera rig towards its anchor: it closes the view target's share of the distance
// and of the turn. The shares are per step, so how fast it follows depends on the step rate.
void followAnchor(engine::SceneObject& rig, const CameraViewTarget& anchor);

// The view target's locks, in order: position, rotation, the anchor's forward (keeping the rig's up), and
// the rig upright (its roll taken out) when `upright` is asked for.
void applyLocks(engine::SceneObject& rig, const CameraViewTarget& anchor, bool upright);

}  // namespace game::zeltra
