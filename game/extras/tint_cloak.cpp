/*
 * Toggles an object between its plain geometry and a tinted, cloaked variant. Each frame looks for
 * a request in the world's shared story state, flips `cloaked`, starts the matching fade routine
 * and clears the request. The routines step the tint once a frame through write().
 */
#include "game/extras/tint_cloak.h"

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "game/extras/cloak_fade.h"
#include "game/gate/gate_states.h"
#include "game/shared/shader_names.h"

namespace game {

namespace {
void setShown(const ObjectRef& o, bool shown) {
  if (auto* p = o.get()) p->setActive(shown);
}
void playSound(const SoundRef& s) {
  if (auto* p = s.get()) p->play();
}
}  // namespace

void TintCloak::write(float level) {
  // Alpha is kept, and the colour is remembered even when there is no material to receive it.
  cloakColor = {level, level, level, cloakColor.a};
  if (auto* material = cloakMaterial.get()) {
    material->properties().setColour(kTintProperty, cloakColor);
    // The placeholder look draws a material's base colour: it follows the tint.
    material->setBaseColour(cloakColor);
  }
}

void TintCloak::onStart() {
  setShown(characterGeometry, true);
  setShown(characterCloaked, false);
}

void TintCloak::onFrame() {
  StoryPart& story = gateState(world_).story;
  if (!story.Invisible) return;
  // A request while a fade runs starts the other one at once; both write until the older one ends.
  if (cloaked) {
    startRoutine(DeCloakCharacter());
    cloaked = false;
  } else {
    startRoutine(CloakCharacter());
    cloaked = true;
  }
  onToggle(cloaked);
  story.Invisible = false;
}

engine::Routine TintCloak::CloakCharacter() {
  StoryPart& story = gateState(world_).story;
  playSound(story.glimskiffcloak2);
  story.ReallyInvisible = true;
  // The swap comes before the fade because the tint acts on the cloaked variant; the cloak out
  // swaps back only after its fade for the same reason.
  setShown(characterGeometry, false);
  setShown(characterCloaked, true);
  write(kTintDown.from);
  // The first step is written before the first wait, so the starting level is replaced at once.
  for (float level = kTintDown.from; kTintDown.goesOn(level);) {
    level += kTintDown.delta;
    write(level);
    co_await engine::nextFrame();
  }
}

engine::Routine TintCloak::DeCloakCharacter() {
  StoryPart& story = gateState(world_).story;
  playSound(story.glimskiffcloak2);
  story.ReallyInvisible = false;
  write(kTintUp.from);
  for (float level = kTintUp.from; kTintUp.goesOn(level);) {
    level += kTintUp.delta;
    write(level);
    co_await engine::nextFrame();
    // Tested after the wait, so full tint lasts a frame before the swap. The range must reach 1.0,
    // or the geometry would stay hidden.
    if (level >= 1.0f) {
      setShown(characterGeometry, true);
      setShown(characterCloaked, false);
    }
  }
}

}  // namespace game
