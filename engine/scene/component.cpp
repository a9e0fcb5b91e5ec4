/*
 * Connects a component to its scene: the accessors, routines and delayed calls all go through its
 * object, so they need it attached first. Enabling changes a flag, notes it in the scene's journal
 * and leaves delivery of the steps to the scene. Routines and calls live in the scene's scheduler,
 * with this component as their owner.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const {
  return object_->scene();
}
Engine& Component::engine() const {
  return object_->scene().engine();
}
Log& Component::log() const {
  return object_->scene().host().log;
}
const Time& Component::time() const {
  return object_->scene().host().time;
}
SettingsStore& Component::settings() const {
  return object_->scene().host().settings;
}

// The flag changes even with no object, and the journal entry even on an inactive one; only the
// steps are held back.
void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (object_ != nullptr) object_->scene().journal_.record(Change::Enabled);
  if (object_ == nullptr || !object_->scene().live() || !object_->activeInHierarchy() || !created_) return;
  Scene& s = object_->scene();
  if (enabled) {
    s.deliverEnable(*this);
    s.queueStart(*this);
  } else {
    s.deliverDisable(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ != nullptr && object_->activeInHierarchy();
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Log lines name the class as the game knows it, without its namespace.
  if (auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos) {
    // Template names stay whole, since their last "::" may lie inside the arguments:
    // "a::Box<b::Item>" would become "Item>".
    name.erase(0, colon + 2);
  }
  return name;
}

RoutineId Component::startRoutine(Routine routine) {
  return scene().routines().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
  scene().routines().stop(id);
}
void Component::stopAllRoutines() {
  // False leaves the delayed calls pending.
  scene().routines().stopOwnedBy(*this, false);
}

void Component::callLater(std::string_view name, float delay, std::function<void()> operation) {
  scene().routines().callLater(*this, name, delay, std::move(operation));
}
void Component::cancelCalls(std::string_view name) {
  scene().routines().cancelCalls(*this, name);
}
bool Component::hasPendingCall(std::string_view name) const {
  return scene().routines().hasPendingCall(*this, name);
}

}  // namespace engine
