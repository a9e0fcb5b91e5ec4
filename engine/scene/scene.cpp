/*
 * Keeps one scene's object tree together with a name index, a numbered scene order and per-type
 * component lists, and delivers the components' life steps from them. The order is rebuilt lazily:
 * changes either append to a current order or set orderDirty_, and readers go through
 * orderedComponents, which renumbers before it returns. New components pass from componentAttached
 * to createComponent, which enables them and queues their start for runPendingStarts. Destruction
 * is only queued by destroy; flushDestroyed runs the last steps and then frees the memory. Changes
 * are recorded in journal_, so that results kept by callers can be recognised as out of date.
 */
#include "engine/scene/scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
constexpr const char* kObjectLabel = "object";
constexpr const char* kTaggedObjectLabel = "object tagged";
}  // namespace

// The scheduler's failure callback captures this, so routine errors end in the same reportFailure
// as step errors. It depends on the scene staying at one address, which the deleted copy
// operations ensure.
Scene::Scene(SceneHost& host, std::string name, int buildIndex)
    : host_(host),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      journal_(host.changes),
      routines_(host.time, [this](Component& c, const std::exception& e) { reportFailure(c, e); }) {}

// Routines and delayed calls belong to components, so they are cleared while those components
// still exist. No disable or destroy step runs here; end() delivers those.
Scene::~Scene() {
  routines_.clear();
  roots_.clear();
}

// The object is linked to its parent or to roots_ before objectAdded, because lastInOrder climbs
// parent_ and compares with the last sibling at each level. A child starts with its parent's
// activeInHierarchy_.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
  SceneObject& ref = *made;
  if (parent != nullptr) {
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(made));
  } else {
    roots_.push_back(std::move(made));
  }
  indexName(ref);
  objectAdded(ref);
  return ref;
}

// The lookup version moves only if the name was asked for before, since nobody can hold a result,
// found or missed, for a name never looked up.
void Scene::indexName(SceneObject& object) {
  journal_.record(Change::Tree);
  NameEntry& entry = names_[object.name_];
  if (entry.asked) journal_.record(Change::Lookup);
  if (entry.first == nullptr) {
    entry.first = &object;
  } else {
    entry.others.push_back(&object);
  }
}

void Scene::unindexName(SceneObject& object) {
  journal_.record(Change::Tree);
  auto it = names_.find(object.name_);
  if (it == names_.end()) return;
  NameEntry& entry = it->second;
  if (entry.asked) journal_.record(Change::Lookup);
  if (entry.first == &object) {
    entry.first = nullptr;
    if (!entry.others.empty()) {
      // Any of the others may take the first place: lookups compare scene order among the objects
      // of a name, so the position inside the entry carries no meaning. Taking the last one avoids
      // shifting the rest.
      entry.first = entry.others.back();
      entry.others.pop_back();
    }
  } else {
    std::erase(entry.others, &object);
  }
  // A name that was looked up keeps its entry: missing it again stays one lookup, and an object that
  // takes the name later still moves the lookup version.
  if (entry.first == nullptr && !entry.asked) names_.erase(it);
}

// Marking the entry as asked is what makes later changes under this name move the lookup version.
// The returned reference survives later insertions, because unordered_map does not move its
// elements when it rehashes.
Scene::NameEntry& Scene::askedEntry(std::string_view name) const {
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.try_emplace(std::string(name)).first;
  it->second.asked = true;
  return it->second;
}

void Scene::componentsChanged(const SceneObject& object) {
  auto it = names_.find(object.name_);
  if (it != names_.end() && it->second.asked) journal_.record(Change::Lookup);
}

namespace {
// A linear scan for the accepted object that comes earliest. With objects numbered 8, 3 and 5,
// where 3 is not accepted, best goes from 8 to 5 and 5 is returned. For a unique name the loop has
// nothing to visit and before() is not called.
template <class Accept>
SceneObject* firstInSceneOrder(const Scene& scene, SceneObject* first,
                               const std::vector<SceneObject*>& others, Accept accept) {
  SceneObject* best = first != nullptr && accept(*first) ? first : nullptr;
  for (SceneObject* candidate : others) {
    if (!accept(*candidate)) continue;
    if (best == nullptr || scene.before(*candidate, *best)) best = candidate;
  }
  return best;
}
bool activeObject(const SceneObject& o) {
  return o.activeInHierarchy();
}
bool anyObject(const SceneObject&) {
  return true;
}
}  // namespace

SceneObject* Scene::firstActive(const NameEntry& entry) const {
  return firstInSceneOrder(*this, entry.first, entry.others, activeObject);
}

SceneObject* Scene::findObject(std::string_view name) const {
  return firstActive(askedEntry(name));
}

SceneObject* Scene::findAny(std::string_view name) const {
  const NameEntry& entry = askedEntry(name);
  return firstInSceneOrder(*this, entry.first, entry.others, anyObject);
}

Handle<SceneObject> Scene::find(std::string_view name) const {
  NameEntry& entry = askedEntry(name);
  if (SceneObject* found = firstActive(entry)) {
    return found->handle();
  }
  // The label is made at the first miss of a name and kept with it: a miss then costs what a hit does.
  if (entry.missLabel == 0) entry.missLabel = detail::internLabel(kObjectLabel, name);
  return Handle<SceneObject>::labelled(entry.missLabel);
}

Handle<SceneObject> Scene::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  if (!all.empty()) return all.front();
  return Handle<SceneObject>::missing(kTaggedObjectLabel, tag);
}

// Walks the tree with an explicit stack. Roots and children are pushed in reverse so that they pop
// in scene order: with roots A and B, B is pushed first, then A pops and its children are handled
// before B. An inactive object is skipped with everything under it.
std::vector<Handle<SceneObject>> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Handle<SceneObject>> found;
  std::vector<const SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    if (o->tag_ == tag) found.push_back(o->handle());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

bool Scene::before(const SceneObject& a, const SceneObject& b) const {
  if (&a == &b) return false;
  if (a.scene_ == this && b.scene_ == this) {
    // Called for its side effect: if the order is dirty, this renumbers the objects, and the two
    // sceneOrder_ values can be compared.
    orderedComponents();
    return a.sceneOrder_ < b.sceneOrder_;
  }
  // The numbers of two scenes have no common scale, so objects not both in this scene are compared
  // by their sibling indices from the root down. For example {0, 2} comes before {0, 2, 1}, which
  // comes before {1}.
  auto path = [](const SceneObject& o) {
    std::vector<std::size_t> indices;
    for (const SceneObject* p = &o; p != nullptr; p = p->parent_) indices.push_back(p->siblingIndex());
    std::reverse(indices.begin(), indices.end());
    return indices;
  };
  // An ancestor's path is a prefix of its descendant's, and lexicographic order puts it first.
  return path(a) < path(b);
}

std::size_t Scene::objectCount() const {
  std::size_t count = 0;
  std::vector<const SceneObject*> stack;
  for (const auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    ++count;
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
  return count;
}

// Returns the component list, rebuilding it first if the order is dirty. The rebuild is a
// depth-first walk that numbers objects and components with two separate counters and refills the
// per-step lists. It is const because callers see only a cache being refreshed; a reference
// obtained earlier shows the new contents afterwards.
const std::vector<Component*>& Scene::orderedComponents() const {
  if (!orderDirty_) return ordered_;
  ordered_.clear();
  std::vector<const SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  std::size_t objects = 0;
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    o->sceneOrder_ = objects++;
    for (const auto& c : o->components_) ordered_.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (std::size_t i = 0; i < ordered_.size(); ++i) ordered_[i]->sceneOrder_ = i;
  nextObjectOrder_ = objects;
  nextComponentOrder_ = ordered_.size();
  // The entries of the typed lists are still the right ones, but their numbers have changed, so
  // componentsOf has to sort a list again before handing it out.
  for (TypedList& list : typed_) list.sorted = false;
  physicsStepped_.clear();
  frameStepped_.clear();
  lateFrameStepped_.clear();
  for (Component* c : ordered_) addToStepLists(*c);
  orderDirty_ = false;
  return ordered_;
}

void Scene::addToStepLists(Component& component) const {
  const Component::DeclaredSteps& steps = component.steps_;
  if (steps.physics) physicsStepped_.push_back(&component);
  if (steps.frame) frameStepped_.push_back(&component);
  if (steps.lateFrame) lateFrameStepped_.push_back(&component);
}

// True when nothing in the tree follows the object: it has no children, and it and its ancestors
// are the last among their siblings. With roots A and B, and B holding C and D, only D qualifies;
// B does not, because its children come after it.
bool Scene::lastInOrder(const SceneObject& object) const {
  if (!object.children_.empty()) return false;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent_) {
    const auto& siblings = o->parent_ != nullptr ? o->parent_->children_ : roots_;
    if (siblings.empty() || siblings.back().get() != o) return false;
  }
  return true;
}

void Scene::objectAdded(SceneObject& object) {
  // Its name is in the index already; an object added leaves the order of the others as it was.
  journal_.record(Change::Tree);
  if (orderDirty_ || !lastInOrder(object)) {
    orderDirty_ = true;
    return;
  }
  object.sceneOrder_ = nextObjectOrder_++;
}

// Expects the component to be the last one of its object. If that object is also last in the
// scene, the component takes the next number and joins the lists without a rebuild. steps_ must be
// filled in by then, as addToStepLists reads it.
void Scene::componentAppended(Component& component) {
  journal_.record(Change::Tree);
  componentsChanged(*component.object_);
  if (orderDirty_ || !lastInOrder(*component.object_)) {
    orderDirty_ = true;
    return;
  }
  component.sceneOrder_ = nextComponentOrder_++;
  ordered_.push_back(&component);
  addToStepLists(component);
}

namespace {
// Erases the entries numbered first..last from a list in scene order; returns how many there were.
template <class Entry, class OrderOf>
std::size_t eraseOrderRange(std::vector<Entry>& list, std::size_t first, std::size_t last, OrderOf orderOf) {
  // The list must be sorted by the same numbers, as both ends are found by binary search. From
  // entries numbered 0, 1, 4, 5, 9 the range 4 to 5 removes two and returns 2; gaps in the
  // numbering do no harm. The count is taken before erase invalidates the iterators.
  auto begin = std::lower_bound(list.begin(), list.end(), first,
                                [&](const Entry& e, std::size_t order) { return orderOf(e) < order; });
  auto end = std::upper_bound(begin, list.end(), last,
                              [&](std::size_t order, const Entry& e) { return order < orderOf(e); });
  const auto count = static_cast<std::size_t>(end - begin);
  list.erase(begin, end);
  return count;
}
}  // namespace

// The run must be in scene order, since its first and last numbers bound the range to erase, and
// its components must still exist, since their numbers are read here. Call it before the owning
// pointers are released.
void Scene::dropRun(const std::vector<Component*>& run) {
  if (run.empty()) return;
  const std::size_t first = run.front()->sceneOrder_;
  const std::size_t last = run.back()->sceneOrder_;
  auto orderOf = [](const Component* c) { return c->sceneOrder_; };
  // If the range held more or fewer components than the run, the numbers did not describe the run,
  // and entries outside it may be gone as well. Marking the order dirty has ordered_ and the step
  // lists refilled from the tree before their next use.
  if (!orderDirty_ && eraseOrderRange(ordered_, first, last, orderOf) != run.size()) orderDirty_ = true;
  if (orderDirty_) {
    // The numbers may be stale: each component is looked for.
    for (Component* c : run) dropFromTypedLists(*c);
    return;
  }
  for (std::vector<Component*>* stepped : {&physicsStepped_, &frameStepped_, &lateFrameStepped_}) {
    eraseOrderRange(*stepped, first, last, orderOf);
  }
  for (TypedList& list : typed_) {
    if (list.cast == nullptr) continue;
    if (list.sorted) {
      eraseOrderRange(list.entries, first, last,
                      [](const TypedComponent& e) { return e.component->sceneOrder_; });
    } else {
      // After a rebuild the numbers are current while this list still stands in its old sequence,
      // so a binary search would go wrong. Each entry is tested against the range instead.
      std::erase_if(list.entries, [&](const TypedComponent& e) {
        return first <= e.component->sceneOrder_ && e.component->sceneOrder_ <= last;
      });
    }
  }
}

void Scene::dropTree(SceneObject& root) {
  std::vector<SceneObject*> objects;
  std::vector<Component*> run;
  collectTree(root, objects, run);
  dropRun(run);
}

// The call to orderedComponents is needed for its side effect: a rebuild refills the step lists
// too. The two getters below rely on the same.
const std::vector<Component*>& Scene::physicsStepped() const {
  orderedComponents();
  return physicsStepped_;
}
const std::vector<Component*>& Scene::frameStepped() const {
  orderedComponents();
  return frameStepped_;
}
const std::vector<Component*>& Scene::lateFrameStepped() const {
  orderedComponents();
  return lateFrameStepped_;
}

namespace {
// Two values at the very bottom of the range, kept apart from real byte offsets, mark a cast not
// tried yet and a cast that failed.
constexpr std::ptrdiff_t kUnknownView = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t kNotOfType = kUnknownView + 1;
}  // namespace

// The table is keyed by the component's dynamic class, and the pointer cached in the component
// saves the hash lookup next time. It stays valid as the table grows, because unordered_map keeps
// its elements in place.
ComponentClass& Scene::classOf(const Component& component) const {
  if (component.class_ == nullptr) component.class_ = &classes_[&typeid(component)];
  return *component.class_;
}

std::vector<std::ptrdiff_t>& Scene::viewsOf(const Component& component) const {
  return classOf(component).views;
}

// The distance from the Component part to the searched type is the same for all objects of one
// dynamic class, so one cast per class and slot is enough. If the first cast lands 16 bytes past
// the component, 16 is stored and the next component of that class gets its own address plus 16. A
// failed cast is remembered too, and gives null.
void* Scene::typedView(Component& component, std::vector<std::ptrdiff_t>& views, std::size_t slot,
                       TypedCast cast) const {
  if (slot >= views.size()) views.resize(slot + 1, kUnknownView);
  std::ptrdiff_t& view = views[slot];
  char* const base = reinterpret_cast<char*>(&component);
  if (view == kUnknownView) {
    void* typed = cast(component);
    view = typed == nullptr ? kNotOfType : static_cast<char*>(typed) - base;
  }
  return view == kNotOfType ? nullptr : base + view;
}

const std::vector<Scene::TypedComponent>& Scene::componentsOf(std::size_t slot, TypedCast cast) const {
  // The order is brought up to date first, because a rebuild clears the sorted flags that are
  // tested below.
  const std::vector<Component*>& ordered = orderedComponents();
  if (slot >= typed_.size()) typed_.resize(slot + 1);
  TypedList& list = typed_[slot];
  // A null cast means this type has not been searched for yet, and the list is filled from the
  // whole scene. A type found nowhere still gets its cast set, so later searches return the empty
  // list without another scan.
  if (list.cast == nullptr) {
    list.cast = cast;
    for (Component* c : ordered) {
      if (void* typed = typedView(*c, viewsOf(*c), slot, cast)) list.entries.push_back({c, typed});
    }
    list.sorted = true;
  } else if (!list.sorted) {
    std::sort(list.entries.begin(), list.entries.end(), [](const TypedComponent& a, const TypedComponent& b) {
      return a.component->sceneOrder_ < b.component->sceneOrder_;
    });
    list.sorted = true;
  }
  return list.entries;
}

template <class Visit>
void Scene::forEachListHolding(Component& component, Visit visit) {
  std::vector<std::ptrdiff_t>* views = nullptr;
  for (std::size_t slot = 0; slot < typed_.size(); ++slot) {
    TypedList& list = typed_[slot];
    if (list.cast == nullptr) continue;
    // The class entry is fetched only once a built list is met, so a scene without type searches
    // does no class lookups here.
    if (views == nullptr) views = &viewsOf(component);
    if (void* typed = typedView(component, *views, slot, list.cast)) visit(list, typed);
  }
}

void Scene::addToTypedLists(Component& component) {
  // Unless the component came last in scene order, the order is marked to be rebuilt, and the rebuild
  // has every list sorted again.
  forEachListHolding(component, [&](TypedList& list, void* typed) {
    list.entries.push_back({&component, typed});
  });
}

// Searches by address rather than by number, so it also works while the order is dirty.
void Scene::dropFromTypedLists(Component& component) {
  forEachListHolding(component, [&](TypedList& list, void*) {
    std::erase_if(list.entries, [&](const TypedComponent& e) { return e.component == &component; });
  });
}

template <class Step>
void Scene::walk(Step step) {
  walkOver(orderedComponents(), step);
}

// Iterates over a copy, because a step that attaches a component can append to the very vector
// passed in, or have it rebuilt, which would invalidate the iteration.
template <class Step>
void Scene::walkOver(const std::vector<Component*>& components, Step step) {
  // Destruction is deferred to the end of the frame, so every pointer of the snapshot stays valid
  // for the whole walk.
  const std::vector<Component*> snapshot = components;
  for (Component* c : snapshot) step(*c);
}

// A missing reference is worded apart from other errors. A component of type Mover on an object
// called Door would give: Mover on "Door": missing, followed by the error's text.
void Scene::reportFailure(Component& component, const std::exception& error) {
  const bool missing = dynamic_cast<const MissingReference*>(&error) != nullptr;
  host_.log.errorOnce(fmt::format("{} on \"{}\": {}{}", component.typeName(), component.object().name(),
                                  missing ? "missing " : "", error.what()));
}

// The declared steps are read before componentAppended sorts the component into the step lists.
// Creation waits in three cases: before the scene is live beginLife does it, during a batch
// bringToLife does it, and on an inactive object activeChanged does it when the object is shown.
void Scene::componentAttached(Component& component) {
  component.steps_ = component.declaredSteps();
  componentAppended(component);
  addToTypedLists(component);
  if (!live_ || batchDepth_ > 0 || !component.object_->activeInHierarchy_) return;
  createComponent(component);
}

// May be called repeatedly: onCreate runs once, while enabling and queueing the start have their
// own guards. created_ is set before the step, so a step that throws or leads back here is not run
// twice. The enabled and active flags are read after onCreate, which may have changed them.
void Scene::createComponent(Component& component) {
  if (!component.created_) {
    component.created_ = true;
    guarded(component, [&] { component.onCreate(); });
  }
  if (component.enabled_ && component.object_->activeInHierarchy_) {
    deliverEnable(component);
    queueStart(component);
  }
}

// enableDelivered_ pairs the two steps: onEnable is not repeated without an onDisable between, and
// onDisable is not sent to a component that never got onEnable.
void Scene::deliverEnable(Component& component) {
  if (component.enableDelivered_) return;
  component.enableDelivered_ = true;
  guarded(component, [&] { component.onEnable(); });
}

void Scene::deliverDisable(Component& component) {
  if (!component.enableDelivered_) return;
  component.enableDelivered_ = false;
  guarded(component, [&] { component.onDisable(); });
}

void Scene::queueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStarts_ = true;
  startQueue_.emplace_back(&component);
}

// The activeInHierarchy_ flags under root must already be updated when this is called, since
// createComponent reads them. The affected components are collected before any step runs, because
// the steps may change the tree being walked.
void Scene::activeChanged(SceneObject& root, bool nowActive) {
  journal_.record(Change::Tree);
  journal_.record(Change::Lookup);
  if (!live_ || batchDepth_ > 0) return;
  std::vector<Component*> affected;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // A child that is inactive itself does not change with its parent.
    if (o != &root && !o->activeSelf_) continue;
    for (auto& c : o->components_) affected.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : affected) {
    if (nowActive) {
      createComponent(*c);
    } else {
      deliverDisable(*c);
      // Hiding an object ends its components' routines, but false leaves their delayed calls
      // pending.
      routines_.stopOwnedBy(*c, false);
    }
  }
}

void Scene::beginLife() {
  // Set before the walk, so that components attached by a creation step get their own creation
  // step at once; the walk's snapshot does not contain them. Start steps wait until the whole walk
  // is over.
  live_ = true;
  walk([this](Component& c) {
    if (c.object_->activeInHierarchy_) createComponent(c);
  });
  runPendingStarts();
}

// Gives an index into order, or order.size() if nothing is waiting. If components at indices 7 and
// 3 are queued, the result is 3. Entries whose component is gone, has already been handled or now
// lives in another scene are passed over.
std::size_t Scene::firstQueuedStart(const std::vector<Component*>& order) const {
  std::size_t first = order.size();
  for (const Handle<Component>& queued : startQueue_) {
    const Component* c = queued.get();
    if (c == nullptr || !c->startQueued_ || &c->object().scene() != this) continue;
    const auto at = std::lower_bound(order.begin(), order.end(), c->sceneOrder_,
                                     [](const Component* x, std::size_t n) { return x->sceneOrder_ < n; });
    first = std::min(first, static_cast<std::size_t>(at - order.begin()));
  }
  return first;
}

void Scene::runPendingStarts() {
  while (pendingStarts_) {
    pendingStarts_ = false;
    // The walk in scene order starts at the first component waiting to start: before it there is
    // nothing to do, and a start step can only queue one there once the walk has passed it.
    const std::vector<Component*>& order = orderedComponents();
    const std::size_t first = firstQueuedStart(order);
    const std::vector<Component*> snapshot(order.begin() + static_cast<std::ptrdiff_t>(first), order.end());
    for (Component* c : snapshot) {
      if (!c->startQueued_) continue;
      // Cleared even when the start is then skipped: a component disabled or hidden meanwhile is
      // queued again by createComponent when that runs for it later, which queueStart would refuse
      // if the flag were still set.
      c->startQueued_ = false;
      if (c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
      c->started_ = true;
      guarded(*c, [&] { c->onStart(); });
    }
    // Entries queued during the walk still have startQueued_ set and stay for the next round of
    // the loop, which their queueStart call has requested through pendingStarts_.
    std::erase_if(startQueue_, [](const Handle<Component>& queued) {
      const Component* c = queued.get();
      return c == nullptr || !c->startQueued_;
    });
    // Starts queued by a start step run in the same phase: their first frame must not come before them.
  }
}

namespace {
bool runsSteps(const Component& c) {
  return c.started() && c.isActiveAndEnabled();
}
}  // namespace

// runsSteps is asked just before each call, not when the snapshot is taken, so a component
// disabled by an earlier step of the same walk is left out.
void Scene::runStep(const std::vector<Component*>& (Scene::*stepped)() const, void (Component::*step)()) {
  walkOver((this->*stepped)(), [this, step](Component& c) {
    if (runsSteps(c)) guarded(c, [&] { (c.*step)(); });
  });
}

void Scene::runPhysicsSteps() {
  runStep(&Scene::physicsStepped, &Component::onPhysicsStep);
}
void Scene::runFrameSteps() {
  runStep(&Scene::frameStepped, &Component::onFrame);
}
void Scene::runLateFrameSteps() {
  runStep(&Scene::lateFrameStepped, &Component::onLateFrame);
}

// Does nothing if the object is not a root of this scene or the target is this scene. Ownership is
// held in moving while the indexes, lists and queues are handed over, and passes to the target's
// roots at the end.
void Scene::moveRootTo(SceneObject& root, Scene& target) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end() || &target == this) return;
  std::unique_ptr<SceneObject> moving = std::move(*it);
  roots_.erase(it);

  std::vector<const SceneObject*> tree;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    tree.push_back(o);
    unindexName(*o);
    o->scene_ = &target;
    target.indexName(*o);
    for (auto& child : o->children_) stack.push_back(child.get());
  }
  for (const SceneObject* o : tree) {
    for (const auto& c : o->components_) {
      // The order of these three lines matters. The component leaves this scene's lists while its
      // cached class entry is this scene's; with the cache cleared, adding it to the target's
      // lists looks up the target's own entry.
      dropFromTypedLists(*c);
      c->class_ = nullptr;  // its class's entry is in this scene's table, which goes with this scene
      target.addToTypedLists(*c);
    }
  }
  auto inTree = [&](const SceneObject* o) { return std::find(tree.begin(), tree.end(), o) != tree.end(); };
  routines_.moveOwnedTo(target.routines_, [&](const Component& c) { return inTree(c.object_); });
  for (auto& delayed : delayedDestroys_) {
    if (!inTree(delayed.object.get())) continue;
    target.delayedDestroys_.push_back(delayed);
    // The handle is emptied once its entry has been copied, which marks the entry for the erase
    // below. The due time goes over unchanged.
    delayed.object.reset();
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object.empty(); });
  for (const SceneObject* o : tree) {
    for (const auto& c : o->components_) {
      // The flag travels with the component, but the queue belongs to the scene, so waiting starts
      // are queued again in the target. The old entries may stay behind, as firstQueuedStart
      // checks the component's scene.
      if (!c->startQueued_) continue;
      target.pendingStarts_ = true;
      target.startQueue_.emplace_back(c.get());
    }
  }

  target.roots_.push_back(std::move(moving));
  // Both orders are rebuilt on next use. Until then this scene's ordered_ still names the moved
  // components, and the target's lacks them.
  structureChanged();
  target.structureChanged();
}

// A positive delay only notes a due time: at time 10.0 with a delay of 2.5, the object is queued
// by the first flushDestroyed at or after 12.5. destroyed_ stays unset until then, so an earlier
// destroy still takes effect. Zero and negative delays queue the object now, once.
void Scene::destroy(SceneObject& object, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({object.handle(), host_.time.time + static_cast<double>(delay)});
    return;
  }
  if (object.destroyed_) return;
  object.destroyed_ = true;
  destroyObjects_.push_back(object.handle());
}

void Scene::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  destroyComponents_.push_back(Handle<Component>(&component));
}

// A component that never had its creation step gets no destroy step. The disable call does nothing
// if teardown has already delivered it. Unlike hiding, this also drops the delayed calls.
void Scene::teardownComponent(Component& c) {
  deliverDisable(c);
  if (c.created_) guarded(c, [&] { c.onDestroy(); });
  routines_.stopOwnedBy(c);
}

void Scene::collectTree(SceneObject& root, std::vector<SceneObject*>& objects,
                        std::vector<Component*>& components) {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    objects.push_back(o);
    for (auto& c : o->components_) components.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
}

// Names are taken out of the index only after the steps, so the tree is still indexed while its
// disable and destroy steps run.
void Scene::teardown(SceneObject& object) {
  std::vector<Component*> components;
  std::vector<SceneObject*> objects;
  collectTree(object, objects, components);
  // Like a scene's end: every disable step of the tree, then every destroy step.
  for (Component* c : components) deliverDisable(*c);
  for (Component* c : components) teardownComponent(*c);
  for (SceneObject* o : objects) unindexName(*o);
}

void Scene::flushDestroyed() {
  for (auto& delayed : delayedDestroys_) {
    if (SceneObject* o = delayed.object.get(); o != nullptr && host_.time.time >= delayed.due) {
      // This goes to destroyObjects_, not to the list being iterated, so the loop is not
      // disturbed, and the object is torn down in this same flush.
      destroy(*o);
      delayed.object.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object.empty(); });

  // A destroy step may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved into a local, because a destroy step may queue more while the loop runs.
    // Those entries are picked up by the next round of the outer loop.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& handle : components) {
      Component* c = handle.get();
      if (c == nullptr) continue;
      teardownComponent(*c);
      // The lists and the lookup version are dealt with while c still exists, as both calls read
      // from it. The erase below releases the owning pointer and frees it.
      dropRun({c});
      componentsChanged(*c->object_);
      auto& owned = c->object_->components_;
      std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
      journal_.record(Change::Tree);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& handle : objects) {
      SceneObject* o = handle.get();
      // An object queued along with its ancestor can be gone by now, freed with the ancestor's
      // tree.
      if (o == nullptr) continue;
      teardown(*o);
      // Taken from the lists only now, after its destroy steps, which may still change the tree; the tree
      // goes with its parent's hold on it, and no list may still point into it.
      dropTree(*o);
      auto& siblings = o->parent_ != nullptr ? o->parent_->children_ : roots_;
      std::erase_if(siblings, [o](const auto& p) { return p.get() == o; });
      journal_.record(Change::Tree);
    }
  }
}

// Two full walks, so that a destroy step does not run while another component of the snapshot
// still waits for its disable step. The objects themselves stay in roots_ until the scene is
// destroyed or they are removed.
void Scene::end() {
  walk([this](Component& c) { deliverDisable(c); });
  walk([this](Component& c) {
    if (c.created_) guarded(c, [&] { c.onDestroy(); });
  });
  routines_.clear();
  live_ = false;
}

// Copies parents before children, as a child's active state is worked out from its finished
// parent. A source active in itself but copied under an inactive parent gets activeInHierarchy_
// false. Callers hold batchDepth_ above zero, which keeps componentAttached from running creation
// steps on a half-built copy. Components already marked destroyed are not copied.
SceneObject& Scene::cloneInto(const SceneObject& source, SceneObject* parent) {
  SceneObject& copy = createObject(source.name_, parent);
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  copy.activeSelf_ = source.activeSelf_;
  copy.activeInHierarchy_ = source.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  copy.localPosition_ = source.localPosition_;
  copy.localRotation_ = source.localRotation_;
  copy.localScale_ = source.localScale_;
  copy.forgetWorld();
  for (const auto& c : source.components_) {
    if (!c->destroyed_) copy.attach(c->clone());
  }
  for (const auto& child : source.children_) cloneInto(*child, &copy);
  return copy;
}

// Creates the components of the active part of a finished copy. Inactive branches are skipped and
// get their creation steps through activeChanged when first shown. Collecting comes first, since a
// creation step may alter the tree.
void Scene::bringToLife(SceneObject& root) {
  if (!live_ || !root.activeInHierarchy_) return;
  std::vector<Component*> components;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    for (auto& c : o->components_) components.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : components) createComponent(*c);
}

SceneObject& Scene::instantiate(const SceneObject& source, SceneObject* parent) {
  ++batchDepth_;
  SceneObject& copy = cloneInto(source, parent);
  --batchDepth_;
  // The depth is back at zero before any creation step runs, so a creation step that instantiates
  // something has that copy brought to life inside its own call.
  if (batchDepth_ == 0) bringToLife(copy);
  return copy;
}

SceneObject& Scene::instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                                SceneObject* parent) {
  ++batchDepth_;
  SceneObject& copy = cloneInto(source, parent);
  // The placement is applied while the batch is still open, so creation steps already find the
  // copy at its given position and rotation.
  copy.setPosition(position);
  copy.setRotation(rotation);
  --batchDepth_;
  if (batchDepth_ == 0) bringToLife(copy);
  return copy;
}

}  // namespace engine
