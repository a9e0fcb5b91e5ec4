/*
 * Lets the console's steps act on labels, images and sounds without testing for them first: each
 * helper resolves its handle and does nothing when no object is behind it.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/sound_source.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/gate/world_extras.h"
#include "game/gate/world_gate_state.h"

// Skip-if-empty helpers of the console's steps.
namespace game::console {

inline void setText(const TextRef& label, std::string_view text) {
  if (auto* l = label.get()) l->setText(std::string(text));
}
// An object without an Image component is passed over as well.
inline void setSprite(const ObjectRef& o, const SpriteRef& sprite) {
  if (auto* p = o.get()) {
    if (auto* image = p->getComponent<engine::Image>()) image->sprite = sprite;
  }
}
// From its start, playing or not.
inline void playFromStart(const SoundRef& s) {
  if (auto* p = s.get()) p->play();
}
// The maximum comes first; both are floats, so swapped arguments would still compile.
inline void setLoopRange(const SoundRef& s, float maxDistance, float minDistance) {
  if (auto* p = s.get()) {
    p->setMaxDistance(maxDistance);
    p->setMinDistance(minDistance);
  }
}

}  // namespace game::console
