#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/shared/refs.h"

// Small skip-if-empty helpers for the gate code: a gate keeps working, minus the missing piece, when
// its scene lacks an object, a sound or a material.
namespace game {

inline ObjectRef objectNamed(const engine::Scene& scene, std::string_view name) {
  return scene.find(name);
}

template <class T>
engine::Handle<T> componentNamed(const engine::Scene& scene, std::string_view name) {
  if (engine::SceneObject* o = scene.findObject(name)) {
    if (T* c = o->getComponent<T>()) return engine::Handle<T>(c);
  }
  return engine::Handle<T>::missing("component on", name);
}

inline void setLocalX(const ObjectRef& o, float x) {
  if (auto* p = o.get()) p->setLocalPosition({x, p->localPosition().y, p->localPosition().z});
}
inline void setLocalY(const ObjectRef& o, float y) {
  if (auto* p = o.get()) p->setLocalPosition({p->localPosition().x, y, p->localPosition().z});
}
inline void setLocalZ(const ObjectRef& o, float z) {
  if (auto* p = o.get()) p->setLocalPosition({p->localPosition().x, p->localPosition().y, z});
}
inline void setLocal(const ObjectRef& o, engine::Vec3 position) {
  if (auto* p = o.get()) p->setLocalPosition(position);
}

// "Play" in the gate's sense: start the sound unless it is already playing.
inline void playUnlessPlaying(const SoundRef& s) {
  if (auto* p = s.get(); p != nullptr && !p->isPlaying()) p->play();
}
inline void stop(const SoundRef& s) {
  if (auto* p = s.get()) p->stop();
}
inline bool playing(const SoundRef& s) {
  auto* p = s.get();
  return p != nullptr && p->isPlaying();
}

// Finds the button `name` (and its object) and makes a click run `operation` on `owner` (a member
// function of it, or a function taking it); the handler holds a handle, so a button that outlives its
// owner does nothing.
template <class Owner, class Operation>
void bindButton(const engine::Scene& scene, std::string_view name, ObjectRef* object, ButtonRef& button,
                engine::Handle<Owner> owner, Operation operation) {
  if (object != nullptr) *object = objectNamed(scene, name);
  button = componentNamed<engine::Button>(scene, name);
  if (auto* b = button.get()) {
    b->addClickHandler([owner, operation] {
      if (Owner* o = owner.get()) std::invoke(operation, *o);
    });
  }
}

// Gives an object's renderer a material; an empty material is not applied (the renderer keeps its own).
void setMaterial(const ObjectRef& o, const MaterialRef& material);
void setMaterial(const engine::Handle<engine::Renderer>& renderer, const MaterialRef& material);

inline void setIntensity(const LightRef& l, float intensity) {
  if (auto* p = l.get()) p->setIntensity(intensity);
}
inline void setRange(const LightRef& l, float range) {
  if (auto* p = l.get()) p->setRange(range);
}

}  // namespace game
