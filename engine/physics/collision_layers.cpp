/*
 * Writes both rows of a pair at each change, which keeps the table symmetric. A layer outside 0 to
 * kLayerCount - 1 changes nothing, collides with nothing and has an empty mask.
 */
#include "engine/physics/collision_layers.h"

namespace engine {

namespace {
bool valid(int layer) {
  return layer >= 0 && layer < kLayerCount;
}
}  // namespace

void CollisionLayers::setCollides(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    rows_[a] |= layerBit(b);
    rows_[b] |= layerBit(a);
  } else {
    rows_[a] &= ~layerBit(b);
    rows_[b] &= ~layerBit(a);
  }
}

bool CollisionLayers::collides(int a, int b) const {
  return valid(a) && valid(b) && (rows_[a] & layerBit(b)) != 0;
}

LayerMask CollisionLayers::maskOf(int layer) const {
  return valid(layer) ? rows_[layer] : LayerMask{0};
}

}  // namespace engine
