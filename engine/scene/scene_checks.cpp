#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"

// The scene's side of the engine's check of what it keeps: each answer held between frames against the
// one worked out afresh.
namespace engine {

namespace {
// Marks only ever grow, across scenes too: a component a check saw in another scene's order is not taken
// for one in this scene's.
std::uint64_t nextCheckMark() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

void Scene::checkKept() {
  checkLookups();
  checkOrder();
  checkWorlds();
}

// Every object's kept world matrix and rotation (SceneObject::localToWorld) against the parent chain's.
void Scene::checkWorlds() const {
  for (const auto& root : roots_) root->checkWorlds(nullptr);
}

// Every kept lookup by name (game/shared/kept_lookups.h) stands on one promise: while the lookup entry
// has not moved, each name finds the object it found, with the components it had. Held here for every
// name looked up, from one check to the next.
void Scene::checkLookups() {
  const bool comparable = !lookupsChecked_.catchUp(journal_, Change::Lookup);
  const auto sameComponents = [](const std::vector<const Component*>& seen, const SceneObject* found) {
    if (found == nullptr) return seen.empty();
    return std::equal(seen.begin(), seen.end(), found->components_.begin(), found->components_.end(),
                      [](const Component* a, const std::unique_ptr<Component>& b) { return a == b.get(); });
  };
  for (auto& [name, entry] : names_) {
    if (!entry.asked) continue;
    const SceneObject* found = firstActive(entry);
    // A name first looked up since the last check has nothing to be held against yet.
    CheckedLookup& seen = entry.checked;
    const bool first = !seen.filled;
    const bool same = !first && seen.found == found && sameComponents(seen.components, found);
    if (comparable && !first && !same) {
      throw StaleKept(
          fmt::format("in scene \"{}\" the lookup of \"{}\" finds what it did not at the last "
                      "check, and the lookup entry has not moved",
                      name_, name));
    }
    if (same) continue;
    seen.filled = true;
    seen.found = found;
    seen.components.clear();
    if (found != nullptr) {
      for (const auto& c : found->components_) seen.components.push_back(c.get());
    }
  }
}

void Scene::checkOrder() const {
  if (orderDirty_) return;  // nothing is kept: the next use rebuilds it
  const auto stale = [&](std::string_view what) {
    return StaleKept(fmt::format("in scene \"{}\" {}", name_, what));
  };
  // The tree walked afresh gives the order, each component held against the kept one as it comes.
  std::vector<const SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  std::size_t lastObject = 0;
  bool firstObject = true;
  std::size_t next = 0;  // where in ordered_ the walk has come to
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!firstObject && o->sceneOrder_ <= lastObject)
      throw stale(fmt::format("\"{}\" is numbered out of scene order", o->name_));
    firstObject = false;
    lastObject = o->sceneOrder_;
    for (const auto& c : o->components_) {
      if (next == ordered_.size() || ordered_[next] != c.get()) throw stale("the kept scene order");
      ++next;
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  if (next != ordered_.size()) throw stale("the kept scene order");

  // One walk of the order holds the step lists against it: each is the order's components that
  // declare the step, in turn.
  std::size_t physicsAt = 0;
  std::size_t frameAt = 0;
  std::size_t lateFrameAt = 0;
  const auto holdStep = [&](bool declared, const std::vector<Component*>& list, std::size_t& at,
                            Component* c) {
    if (!declared) return;
    if (at == list.size() || list[at] != c) throw stale("a kept list of the components a step walks");
    ++at;
  };
  // What a component search finds depends only on the class of each component, so the same walk counts
  // the components of each class, and marks each component as seen in the order.
  std::vector<ComponentClass*> classes;
  const std::uint64_t inOrder = nextCheckMark();
  for (std::size_t i = 0; i < ordered_.size(); ++i) {
    Component* c = ordered_[i];
    if (i > 0 && ordered_[i - 1]->sceneOrder_ >= c->sceneOrder_)
      throw stale("a component numbered out of scene order");
    holdStep(c->steps_.physics, physicsStepped_, physicsAt, c);
    holdStep(c->steps_.frame, frameStepped_, frameAt, c);
    holdStep(c->steps_.lateFrame, lateFrameStepped_, lateFrameAt, c);
    ComponentClass& of = classOf(*c);
    if (of.checkMark != inOrder) {
      of.checkMark = inOrder;
      of.checkCount = 0;
      of.checkSample = c;
      classes.push_back(&of);
    }
    ++of.checkCount;
    c->checkMark_ = inOrder;
  }
  if (physicsAt != physicsStepped_.size() || frameAt != frameStepped_.size() ||
      lateFrameAt != lateFrameStepped_.size()) {
    throw stale("a kept list of the components a step walks");
  }
  // How many of the order's components each search is to find.
  std::vector<std::size_t> expected(typed_.size(), 0);
  for (ComponentClass* of : classes) {
    for (std::size_t slot = 0; slot < typed_.size(); ++slot) {
      const TypedCast cast = typed_[slot].cast;
      if (cast != nullptr && typedView(*of->checkSample, of->views, slot, cast) != nullptr)
        expected[slot] += of->checkCount;
    }
  }

  // A search's kept list is the order's components of its type, in turn, when each entry is one of the
  // order's components, of the type, seen through the right view, there once, and there are as many as the
  // order holds of the type's classes. A list marked sorted has to be in scene order itself (a removal
  // searches it by number); one that is not is sorted on its next use, so only what it holds counts.
  // Each component is marked where the check last saw it: in the order, then in each list in turn.
  for (std::size_t slot = 0; slot < typed_.size(); ++slot) {
    const TypedList& list = typed_[slot];
    if (list.cast == nullptr) continue;
    const std::uint64_t inList = nextCheckMark();
    bool same = list.entries.size() == expected[slot];
    for (std::size_t i = 0; same && i < list.entries.size(); ++i) {
      const TypedComponent& e = list.entries[i];
      const Component* c = e.component;
      same = c->checkMark_ >= inOrder && c->checkMark_ != inList &&
             (!list.sorted || i == 0 || list.entries[i - 1].component->sceneOrder_ < c->sceneOrder_) &&
             e.typed != nullptr && typedView(*e.component, viewsOf(*c), slot, list.cast) == e.typed;
      c->checkMark_ = inList;
    }
    if (!same) throw stale("a component search's kept list");
  }
}

}  // namespace engine
