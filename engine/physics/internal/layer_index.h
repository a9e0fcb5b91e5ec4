#pragma once

// Private to engine/physics: the colliders in Bullet's world by the layer of their object.

#include <array>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/change_journal.h"

namespace engine {

struct ColliderBinding;

// Every collider Bullet holds (one of its own, or a child of a body's compound), listed under its
// object's layer, so that a query for one or two layers (a soldier looking for the player) reads the
// few colliders on them instead of walking the broadphase over every box in reach. Queries read layers
// as they are now, not as of the last sync: a write the scene's journal has recorded since the index
// last looked moves the entries it concerns before the next query reads them.
class LayerIndex {
 public:
  // At its object's current layer; adding it again moves it there.
  void add(ColliderBinding& binding);
  void remove(ColliderBinding& binding);
  // Moves the entries whose object changed layer, when the journal's layer entry has moved since the
  // last call (every time, without a journal).
  void refresh(const ChangeJournal* journal);
  // Whether the entries were moved for the journal as it stands.
  bool current(const ChangeJournal& journal) const { return seenLayers_.current(journal, Change::Layer); }
  std::size_t countIn(LayerMask mask) const;
  // Whether the binding is listed, under its object's layer as it stands now (for the check of what is
  // kept, while current).
  bool listedRight(const ColliderBinding& binding) const;
  const std::vector<ColliderBinding*>& on(int layer) const {
    return layers_[static_cast<std::size_t>(layer)];
  }

 private:
  std::array<std::vector<ColliderBinding*>, kLayerCount> layers_;
  JournalMark seenLayers_;
};

}  // namespace engine
