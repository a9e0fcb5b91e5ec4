#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class SceneObject;
class Scene;
struct ComponentClass;
class Engine;
class Log;
struct Time;
class SettingsStore;
class Collider;
struct Collision;

using RoutineId = std::uint64_t;

// Behaviour attached to a scene object. The engine calls the steps below in the order of the frame (see
// Engine::frame); a step a class does not declare runs its nearest base class's (plain virtual dispatch).
// Derive through ComponentOf<Derived, Base>, which gives instantiation its deep copy.
class Component : public Slotted<Component> {
 public:
  using HandleBase = Component;
  static constexpr const char* kHandleKind = "component";

  virtual ~Component();

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;
  Log& log() const;
  const Time& time() const;
  SettingsStore& settings() const;

  bool enabled() const { return enabled_; }
  // Runs the enable or disable step when the effective state changes; the same state again is a no-op.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // The component's class name, for log lines.
  std::string typeName() const;

  // Steps. Creation runs once, when the component first is on an active object; start runs once, before
  // its first per-frame step.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onPhysicsStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onDestroy() {}

  // Physics events, delivered after the step that produced them.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onContactEnter(const Collision& /*contact*/) {}
  virtual void onContactStay(const Collision& /*contact*/) {}
  virtual void onContactExit(const Collision& /*contact*/) {}

  // Starts a routine: its first step runs now, inside this call. It ends with this component, with its
  // object's deactivation or with the scene.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Calls `operation` once after `delay` seconds of game time, unless cancelled by name first.
  void callLater(std::string_view name, float delay, std::function<void()> operation);
  void cancelCalls(std::string_view name);
  bool hasPendingCall(std::string_view name) const;

  virtual std::unique_ptr<Component> clone() const = 0;

  // Which of the per-frame steps the class declares itself (or a base of it below Component does). A
  // scene walks each step only over the components that declare it: the others' is the empty default.
  // The stay events of triggers and contacts come every physics step while a pair touches: they go only
  // to components that declare them.
  struct DeclaredSteps {
    bool physics = true;
    bool frame = true;
    bool lateFrame = true;
    bool triggerStay = true;
    bool contactStay = true;
  };
  virtual DeclaredSteps declaredSteps() const { return {}; }
  // False when the class leaves the stay event of a trigger (or of a contact) to the empty default.
  bool hearsStay(bool trigger) const { return trigger ? steps_.triggerStay : steps_.contactStay; }

 protected:
  Component() = default;
  // Copies the fields, not the identity: a copy belongs to no object until it is attached.
  Component(const Component& other) : Slotted<Component>(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableDelivered_ = false;  // the enable step ran and no disable step since
  bool destroyed_ = false;        // destruction requested; gone at the end of the frame
  std::size_t sceneOrder_ = 0;    // its place in the scene's order: compared, never an index (it has gaps)
  DeclaredSteps steps_;           // declaredSteps(), read once when attached: the class never changes
  // Where the engine's check of what the scene keeps last saw it (Scene::checkOrder): in the scene's order,
  // then in each component search's kept list in turn.
  mutable std::uint64_t checkMark_ = 0;
  // Its class's entry in its scene's table of them (Scene::classOf), found at the first search that asks.
  mutable ComponentClass* class_ = nullptr;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // Read off the class: a step Derived inherits from Component itself names Component's member.
  Component::DeclaredSteps declaredSteps() const override {
    // A class below Derived that skipped ComponentOf may declare any step.
    if (typeid(*this) != typeid(Derived)) return {};
    using Default = void (Component::*)();
    using DefaultTrigger = void (Component::*)(Collider&);
    using DefaultContact = void (Component::*)(const Collision&);
    return {!std::is_same_v<decltype(&Derived::onPhysicsStep), Default>,
            !std::is_same_v<decltype(&Derived::onFrame), Default>,
            !std::is_same_v<decltype(&Derived::onLateFrame), Default>,
            !std::is_same_v<decltype(&Derived::onTriggerStay), DefaultTrigger>,
            !std::is_same_v<decltype(&Derived::onContactStay), DefaultContact>};
  }
};

}  // namespace engine
