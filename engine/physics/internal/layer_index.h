#pragma once

// Private to engine/physics: the colliders in Bullet's world by the layer of their object.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

struct ColliderBinding;

// Every collider Bullet holds (one of its own, or a child of a body's compound), listed under its
// object's layer, so that a query for one or two layers (a soldier looking for the player) reads the
// few colliders on them instead of walking the broadphase over every box in reach. Queries read layers
// as they are now, not as of the last sync: a write counted since the index last looked (Engine::
// layerWrites) moves the entries it concerns before the next query reads them.
class LayerIndex {
 public:
  // At its object's current layer; adding it again moves it there.
  void add(ColliderBinding& binding);
  void remove(ColliderBinding& binding);
  // Moves the entries whose object changed layer, when any object did since the last call.
  void refresh(std::uint64_t layerWrites);
  std::size_t countIn(LayerMask mask) const;
  const std::vector<ColliderBinding*>& on(int layer) const {
    return layers_[static_cast<std::size_t>(layer)];
  }

 private:
  std::array<std::vector<ColliderBinding*>, kLayerCount> layers_;
  std::uint64_t seenLayerWrites_ = 0;
};

}  // namespace engine
