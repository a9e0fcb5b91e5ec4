/*
 * Keeps an unordered list of collider bindings for each layer, and in each binding its layer and
 * slot, so that one is taken out without a search. Adding and refreshing both move a binding
 * through removal, which keeps slots and lists in step. Readers see layer changes only after a
 * refresh.
 */
#include "engine/physics/internal/layer_index.h"

#include <bit>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

namespace {
// The layer a binding's collider stands on now; -1 once the collider is gone (its entry waits for the
// sync that removes it, and no query accepts it meanwhile).
int liveLayer(const ColliderBinding& binding) {
  const Collider* collider = binding.collider.get();
  // A collider that is gone answers with the layer it is listed under, so refresh leaves its entry
  // alone.
  if (collider == nullptr) return binding.indexedLayer;
  const int layer = collider->object().layer();
  return layer >= 0 && layer < kLayerCount ? layer : -1;
}
}  // namespace

void LayerIndex::add(ColliderBinding& binding) {
  const int layer = liveLayer(binding);
  if (binding.indexedLayer == layer && layer >= 0) return;
  remove(binding);
  if (layer < 0) return;
  std::vector<ColliderBinding*>& list = layers_[static_cast<std::size_t>(layer)];
  binding.indexedLayer = layer;
  binding.indexSlot = list.size();
  list.push_back(&binding);
}

void LayerIndex::remove(ColliderBinding& binding) {
  if (binding.indexedLayer < 0) return;
  std::vector<ColliderBinding*>& list = layers_[static_cast<std::size_t>(binding.indexedLayer)];
  ColliderBinding* last = list.back();
  // The last entry fills the gap: removing slot 1 of four moves slot 3 there. A binding that is
  // itself last is written onto itself.
  list[binding.indexSlot] = last;
  last->indexSlot = binding.indexSlot;
  list.pop_back();
  binding.indexedLayer = -1;
  binding.indexSlot = 0;
}

void LayerIndex::refresh(const ChangeJournal* journal) {
  if (journal != nullptr && !seenLayers_.catchUp(*journal, Change::Layer)) return;
  std::vector<ColliderBinding*> moved;
  for (const auto& list : layers_) {
    for (ColliderBinding* binding : list) {
      if (liveLayer(*binding) != binding->indexedLayer) moved.push_back(binding);
    }
  }
  // Moved only after the walk, since add changes the lists being walked.
  for (ColliderBinding* binding : moved) add(*binding);
}

bool LayerIndex::listedRight(const ColliderBinding& binding) const {
  const int layer = binding.indexedLayer;
  if (liveLayer(binding) < 0) return layer < 0;
  if (layer != liveLayer(binding)) return false;
  const std::vector<ColliderBinding*>& list = layers_[static_cast<std::size_t>(layer)];
  return binding.indexSlot < list.size() && list[binding.indexSlot] == &binding;
}

std::size_t LayerIndex::countIn(LayerMask mask) const {
  std::size_t count = 0;
  // Each turn clears the lowest set bit: mask 10 counts layer 1, leaves 8, then counts layer 3.
  for (LayerMask rest = mask; rest != 0; rest &= rest - 1)
    count += layers_[static_cast<std::size_t>(std::countr_zero(rest))].size();
  return count;
}

}  // namespace engine
