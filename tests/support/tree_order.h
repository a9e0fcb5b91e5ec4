#pragma once

#include <algorithm>
#include <vector>

#include "engine/engine.h"

namespace engine::testing {

// Scene order read off the tree, as it is defined: depth first, parents before children, siblings and
// components in the order they were added. What the scene keeps must always equal it.
struct TreeOrder {
  std::vector<const SceneObject*> objects;
  std::vector<const Component*> components;
};

inline void collectTreeOrder(const SceneObject& o, TreeOrder& order) {
  order.objects.push_back(&o);
  for (const auto& c : o.components()) order.components.push_back(c.get());
  for (const auto& child : o.children()) collectTreeOrder(*child, order);
}

inline TreeOrder treeOrder(const Scene& scene) {
  TreeOrder order;
  for (const auto& root : scene.roots()) collectTreeOrder(*root, order);
  return order;
}

// Whether the scene's own order of components, and of objects as `before` tells it, is the tree's.
inline bool keepsTreeOrder(const Scene& scene) {
  const TreeOrder order = treeOrder(scene);
  const std::vector<Component*>& kept = scene.orderedComponents();
  if (!std::equal(kept.begin(), kept.end(), order.components.begin(), order.components.end())) return false;
  for (std::size_t i = 1; i < order.objects.size(); ++i) {
    if (!scene.before(*order.objects[i - 1], *order.objects[i])) return false;
  }
  return true;
}

}  // namespace engine::testing
