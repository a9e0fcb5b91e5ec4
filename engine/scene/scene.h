#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_slot.h"
#include "engine/scene/change_journal.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

namespace engine {

// What a scene knows of one class of its components: per searched type, kNotOfType, kUnknownView or the
// view's offset in bytes; and what the scene's kept checks last counted of the class.
struct ComponentClass {
  std::vector<std::ptrdiff_t> views;
  std::uint64_t checkMark = 0;
  std::size_t checkCount = 0;
  Component* checkSample = nullptr;
};

// One loaded world: the object tree, its name index, the components in scene order and the routines.
// Scene order is depth-first in creation order; every phase of the frame walks components in it, over a
// snapshot, so what a step adds waits for the next walk.
class Scene {
 public:
  Scene(SceneHost& host, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return host_.engine; }
  SceneHost& host() const { return host_; }
  RoutineScheduler& routines() { return routines_; }
  bool live() const { return live_; }

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  // A deep copy of `source` (from this scene or an object template), components' fields included. Its
  // components' creation steps run inside this call, their start steps before their first frame.
  SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& source, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);

  // Moves a root object with everything under it into `target`, alive: no step ends or runs again, and
  // its routines, delayed calls and timed destruction go with it. It comes after target's own roots.
  void moveRootTo(SceneObject& root, Scene& target);

  // Deferred to the end of the frame (or of the delay); the object still gets this frame's steps.
  void destroy(SceneObject& object, float delay = 0.0f);
  void destroy(Component& component);

  // Exact, case-sensitive; only objects active in the hierarchy; the first in scene order. A hash lookup.
  Handle<SceneObject> find(std::string_view name) const;
  SceneObject* findObject(std::string_view name) const;
  // The same, inactive objects included (tools and tests; game code uses find).
  SceneObject* findAny(std::string_view name) const;
  Handle<SceneObject> findWithTag(std::string_view tag) const;
  std::vector<Handle<SceneObject>> findAllWithTag(std::string_view tag) const;
  // The first, or every, component of type T on an active object, in scene order. Served from lists per
  // type, made on first use and kept current as components come and go (put back in scene order when
  // the tree has changed), so a search that finds nothing costs no more than one that finds something.
  template <class T>
  T* findComponent() const {
    for (const TypedComponent& entry : componentsOf<T>()) {
      if (liveForSearch(*entry.component)) return static_cast<T*>(entry.typed);
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> found;
    for (const TypedComponent& entry : componentsOf<T>()) {
      if (liveForSearch(*entry.component)) found.push_back(static_cast<T*>(entry.typed));
    }
    return found;
  }
  // Calls visit(T&) for the same components as findComponents, without building a list; visit must not
  // change the scene's tree.
  template <class T, class Visit>
  void forEachComponent(Visit visit) const {
    for (const TypedComponent& entry : componentsOf<T>()) {
      if (liveForSearch(*entry.component)) visit(*static_cast<T*>(entry.typed));
    }
  }
  // What changed in the scene, by kind: everything kept between frames reads it (change_journal.h).
  const ChangeJournal& journal() const { return journal_; }
  // Moves on whenever what a lookup by name, a component search or getComponent could give may have
  // changed: an object made, named, destroyed, moved in the tree, shown or hidden, a component added or
  // removed. A caller that keeps what it found may use it again while this has not moved.
  ChangeStamp treeVersion() const { return journal_.latest(Change::Tree); }
  // The same for what a lookup by name, and getComponent on what it finds, could give: it moves on only
  // when the change touches a name that has been looked up (an object of that name made, named or
  // destroyed, a component added to or removed from one), and whenever an object is shown, hidden or
  // moved in the tree. A round made and spent under a name nobody asks for leaves it where it was.
  ChangeStamp lookupVersion() const { return journal_.latest(Change::Lookup); }
  // The engine's check of what it keeps (Engine::setKeptChecks), at the end of a frame: what every name
  // looked up finds (the object and its components) is what it found at the last check, unless the
  // lookup entry has moved since; the scene order, the per-step lists and the component searches' lists
  // are what a rebuild would make. Throws StaleKept where one is not.
  void checkKept();
  // True when a comes before b in scene order.
  bool before(const SceneObject& a, const SceneObject& b) const;
  std::size_t objectCount() const;

  // Driven by the engine.
  void beginLife();  // creation, enable and start steps of everything active, in scene order
  void runPhysicsSteps();
  void runPendingStarts();
  void runFrameSteps();
  void runLateFrameSteps();
  void flushDestroyed();
  void end();  // disable and destroy steps of everything; routines stop
  // Calls `step` on a component, catching what a missing reference or content mistake throws.
  template <class Step>
  void guarded(Component& component, Step&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      reportFailure(component, e);
    }
  }
  void reportFailure(Component& component, const std::exception& error);
  const std::vector<Component*>& orderedComponents() const;

 private:
  friend class SceneObject;
  friend class Component;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct TypedComponent {
    Component* component;
    void* typed;  // the same component as the searched type
  };
  using TypedCast = void* (*)(Component&);
  struct TypedList {
    TypedCast cast = nullptr;  // set once the list is built
    bool sorted = true;
    std::vector<TypedComponent> entries;
  };
  template <class T>
  const std::vector<TypedComponent>& componentsOf() const {
    return componentsOf(typeSlot<T>(), [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
  }
  const std::vector<TypedComponent>& componentsOf(std::size_t slot, TypedCast cast) const;
  // The component as the type of `slot`, or null: the cast is made once per class of component and
  // remembered as the distance between the two views of the object.
  void* typedView(Component& component, std::vector<std::ptrdiff_t>& views, std::size_t slot,
                  TypedCast cast) const;
  std::vector<std::ptrdiff_t>& viewsOf(const Component& component) const;
  ComponentClass& classOf(const Component& component) const;
  // Calls visit(list, view) for every built list that holds (or is to hold) the component.
  template <class Visit>
  void forEachListHolding(Component& component, Visit visit);
  void addToTypedLists(Component& component);
  void dropFromTypedLists(Component& component);
  static bool liveForSearch(const Component& c) { return c.object().activeInHierarchy() && !c.destroyed_; }
  struct DelayedDestroy {
    Handle<SceneObject> object;
    double due;
  };

  void indexName(SceneObject& object);
  void unindexName(SceneObject& object);
  void structureChanged() {
    orderDirty_ = true;
    journal_.record(Change::Tree);
    journal_.record(Change::Lookup);
  }
  // A component of `object` came or went.
  void componentsChanged(const SceneObject& object);
  // What comes last in scene order (a new root, a last child of the last, a component of the last
  // object: what firing a copy makes) joins the end of a current order; anything else has the order
  // rebuilt on its next use.
  bool lastInOrder(const SceneObject& object) const;
  void objectAdded(SceneObject& object);
  void componentAppended(Component& component);
  void addToStepLists(Component& component) const;
  // Takes components that are one run in scene order (a tree's, or a single one) out of every list.
  void dropRun(const std::vector<Component*>& run);
  void dropTree(SceneObject& root);
  void componentAttached(Component& component);
  void activeChanged(SceneObject& root, bool nowActive);
  void createComponent(Component& component);
  void deliverEnable(Component& component);
  void deliverDisable(Component& component);
  void queueStart(Component& component);
  // Where in `order` (the scene's, current) the first component waiting to start stands.
  std::size_t firstQueuedStart(const std::vector<Component*>& order) const;
  // The objects and components of a tree, in scene order.
  static void collectTree(SceneObject& root, std::vector<SceneObject*>& objects,
                          std::vector<Component*>& components);
  void teardown(SceneObject& object);
  void teardownComponent(Component& component);
  void bringToLife(SceneObject& root);
  SceneObject& cloneInto(const SceneObject& source, SceneObject* parent);
  template <class Step>
  void walk(Step step);
  template <class Step>
  void walkOver(const std::vector<Component*>& components, Step step);
  void runStep(const std::vector<Component*>& (Scene::*stepped)() const, void (Component::*step)());
  const std::vector<Component*>& physicsStepped() const;
  const std::vector<Component*>& frameStepped() const;
  const std::vector<Component*>& lateFrameStepped() const;

  SceneHost& host_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  int batchDepth_ = 0;
  bool pendingStarts_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // What checkKept last saw a name looked up find, with its components.
  struct CheckedLookup {
    bool filled = false;  // by a check since the name was first looked up
    const SceneObject* found = nullptr;
    std::vector<const Component*> components;
  };
  // The objects of one name. Names are mostly unique, so the first is held in place and a lookup reads
  // no list; a name looked up in vain keeps its entry, with the label its empty handles carry.
  struct NameEntry {
    SceneObject* first = nullptr;
    std::vector<SceneObject*> others;
    std::uint32_t missLabel = 0;
    bool asked = false;  // looked up at least once, found or not
    CheckedLookup checked;
  };
  // The entry of a name being looked up, made if there is none yet.
  NameEntry& askedEntry(std::string_view name) const;
  // The first active object of the entry's name in scene order, or null.
  SceneObject* firstActive(const NameEntry& entry) const;
  mutable std::unordered_map<std::string, NameEntry, NameHash, std::equal_to<>> names_;
  mutable std::vector<Component*> ordered_;
  // The same order, only the components that declare the step; kept with ordered_.
  mutable std::vector<Component*> physicsStepped_;
  mutable std::vector<Component*> frameStepped_;
  mutable std::vector<Component*> lateFrameStepped_;
  mutable bool orderDirty_ = true;
  // The numbers the next object and component appended to a current order take. Removal leaves gaps:
  // the numbers are only ever compared.
  mutable std::size_t nextObjectOrder_ = 0;
  mutable std::size_t nextComponentOrder_ = 0;
  ChangeJournal journal_;
  // Built from ordered_ on first use, then kept current. A deque, so that a list handed out stays put
  // when a later search adds one for another type.
  mutable std::deque<TypedList> typed_;
  // Per class of component. Keyed by the class's type_info: one class could have two (from two libraries),
  // which only makes two entries with the same answers.
  mutable std::unordered_map<const std::type_info*, ComponentClass> classes_;
  JournalMark lookupsChecked_;
  void checkLookups();
  void checkOrder() const;
  void checkWorlds() const;
  std::vector<Component*> snapshot_;
  // The components queued to start since the last walk that started them, in the order they were
  // queued; only where the walk begins is read from it.
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<DelayedDestroy> delayedDestroys_;
  RoutineScheduler routines_;
};

}  // namespace engine
