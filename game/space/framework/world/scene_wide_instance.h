#pragma once

#include "engine/core/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

// The one manager of a kind in a scene, kept class-wide. The first one created takes the place; one
// created while another still lives removes its own object. A manager that died with its scene reads
// as absent, so the next scene's manager takes the place.
template <class T>
class SceneWideInstance {
 public:
  T* get() const {
    T* held = handle_.get();
    return held != nullptr && !held->object().destroyed() ? held : nullptr;
  }
  // True when `candidate` holds the place afterwards.
  bool claim(T& candidate) {
    if (T* held = get(); held != nullptr && held != &candidate) {
      candidate.scene().destroy(candidate.object());
      return false;
    }
    handle_ = engine::Handle<T>(&candidate);
    return true;
  }

 private:
  engine::Handle<T> handle_;
};

}  // namespace game::zeltra
