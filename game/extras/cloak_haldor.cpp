/*
 * Fades a material's alpha with routines that write one level per frame. The frame step turns two
 * shared request flags into routine starts and clears them, and each write keeps cloakColor and
 * the material in step.
 */
#include "game/extras/cloak_haldor.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/extras/cloak_fade.h"
#include "game/gate/gate_states.h"
#include "game/shared/shader_names.h"

namespace game {

void Invisibility_CloakHaldor::write(float alpha) {
  cloakColor = {kGrey, kGrey, kGrey, alpha};
  if (auto* material = cloakMaterial.get()) {
    material->properties().setColour(kColorProperty, cloakColor);
    // The placeholder look draws a material's base colour: it follows the faded colour.
    material->setBaseColour(cloakColor);
  }
}

void Invisibility_CloakHaldor::onStart() {
  // Transparent from the start, so the first fade-in does not begin with a visible jump.
  write(0.0f);
}

void Invisibility_CloakHaldor::onFrame() {
  StoryPart& story = gateState(World::HomeBase).story;
  HomeBaseExtras& extras = homeBaseExtras();
  if (story.Invisible) {
    cloakChange = false;
    // Only the first request fades it in: nothing marks it cloaked again in this scene.
    if (cloaked) {
      startRoutine(DeCloakCharacter());
      cloaked = false;
    }
    story.Invisible = false;
  }
  if (extras.DeInvisible) {
    log().info("je suis la");
    startRoutine(CloakCharacter());
    extras.DeInvisible = false;
  }
}

engine::Routine Invisibility_CloakHaldor::DeCloakCharacter() {
  // The level is stepped before it is written, so the last value passes the bound: after 66 frames
  // 0.99 still goes on, and the 67th writes 1.005.
  for (float level = kAlphaIn.from; kAlphaIn.goesOn(level);) {
    if (log().listened()) log().info(fmt::format("je m'affiche {}", cloakColor.a));
    level += kAlphaIn.delta;
    write(level);
    co_await engine::nextFrame();
  }
}

engine::Routine Invisibility_CloakHaldor::CloakCharacter() {
  homeBaseExtras().DeInvisible = false;
  // The same stepping ends below the bound: 0.025 still goes on, and the 66th frame writes 0.01.
  for (float level = kAlphaOut.from; kAlphaOut.goesOn(level);) {
    log().info("et la");
    level += kAlphaOut.delta;
    write(level);
    co_await engine::nextFrame();
  }
}

}  // namespace game
