#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

// The point on the collider's surface nearest to `point`, in world space, from its current transform (it
// does not wait for the physics world to catch up). A point inside the shape goes out to the nearest
// face; a point at a sphere's or a capsule's very centre goes straight up. A mesh collider without
// triangles answers its own centre.
Vec3 closestPointOnSurface(const Collider& collider, Vec3 point);

}  // namespace engine
