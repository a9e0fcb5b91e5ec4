#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene.h"

// The scene's side of the engine's check of what it keeps: each answer held between frames against the
// one worked out afresh.
namespace engine {

void Scene::checkKept() {
  checkLookups();
  checkOrder();
  checkWorlds();
}

// Every object's kept world matrix and rotation (SceneObject::localToWorld) against the parent chain's.
void Scene::checkWorlds() const {
  std::vector<const SceneObject*> stack;
  for (const auto& root : roots_) stack.push_back(root.get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    o->checkWorld();
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
}

// Every kept lookup by name (game/shared/kept_lookups.h) stands on one promise: while the lookup entry
// has not moved, each name finds the object it found, with the components it had. Held here for every
// name looked up, from one check to the next.
void Scene::checkLookups() {
  const bool comparable = !lookupsChecked_.catchUp(journal_, Change::Lookup);
  for (const auto& [name, entry] : names_) {
    if (!entry.asked) continue;
    CheckedLookup now;
    now.found = findObject(name);
    if (now.found != nullptr) {
      for (const auto& c : now.found->components_) now.components.push_back(c.get());
    }
    // A name first looked up since the last check has nothing to be held against yet.
    const auto [at, first] = checkedLookups_.try_emplace(&entry);
    CheckedLookup& seen = at->second;
    if (comparable && !first && (seen.found != now.found || seen.components != now.components)) {
      throw StaleKept(
          fmt::format("in scene \"{}\" the lookup of \"{}\" finds what it did not at the last "
                      "check, and the lookup entry has not moved",
                      name_, name));
    }
    seen = std::move(now);
  }
}

void Scene::checkOrder() const {
  if (orderDirty_) return;  // nothing is kept: the next use rebuilds it
  std::vector<Component*> fresh;
  std::vector<const SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  std::size_t lastObject = 0;
  bool firstObject = true;
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!firstObject && o->sceneOrder_ <= lastObject)
      throw StaleKept(fmt::format("in scene \"{}\" \"{}\" is numbered out of scene order", name_, o->name_));
    firstObject = false;
    lastObject = o->sceneOrder_;
    for (const auto& c : o->components_) fresh.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  if (fresh != ordered_) throw StaleKept(fmt::format("in scene \"{}\" the kept scene order", name_));
  for (std::size_t i = 1; i < ordered_.size(); ++i) {
    if (ordered_[i - 1]->sceneOrder_ >= ordered_[i]->sceneOrder_)
      throw StaleKept(fmt::format("in scene \"{}\" a component numbered out of scene order", name_));
  }
  auto declaring = [&](bool Component::DeclaredSteps::*step) {
    std::vector<Component*> list;
    for (Component* c : ordered_) {
      if (c->steps_.*step) list.push_back(c);
    }
    return list;
  };
  if (physicsStepped_ != declaring(&Component::DeclaredSteps::physics) ||
      frameStepped_ != declaring(&Component::DeclaredSteps::frame) ||
      lateFrameStepped_ != declaring(&Component::DeclaredSteps::lateFrame)) {
    throw StaleKept(fmt::format("in scene \"{}\" a kept list of the components a step walks", name_));
  }
  for (std::size_t slot = 0; slot < typed_.size(); ++slot) {
    const TypedList& list = typed_[slot];
    if (list.cast == nullptr) continue;
    std::vector<TypedComponent> kept = list.entries;
    std::sort(kept.begin(), kept.end(), [](const TypedComponent& a, const TypedComponent& b) {
      return a.component->sceneOrder_ < b.component->sceneOrder_;
    });
    std::vector<TypedComponent> made;
    for (Component* c : ordered_) {
      if (void* typed = typedView(*c, viewsOf(*c), slot, list.cast)) made.push_back({c, typed});
    }
    const bool same = std::equal(kept.begin(), kept.end(), made.begin(), made.end(),
                                 [](const TypedComponent& a, const TypedComponent& b) {
                                   return a.component == b.component && a.typed == b.typed;
                                 });
    if (!same) throw StaleKept(fmt::format("in scene \"{}\" a component search's kept list", name_));
  }
}

}  // namespace engine
