#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace game {

// On a state of the arms' animator: entering the state plays soundClip from the start on the sound
// source of the animator's object.
class PlaySoundScript : public engine::StateBehaviourOf<PlaySoundScript> {
 public:
  engine::Handle<engine::AudioClip> soundClip;

  void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// Keeps a flat effect facing the main camera; mirrored along x so that it reads the right way round.
class LookAtCamera : public engine::ComponentOf<LookAtCamera> {
 public:
  void onStart() override;
  void onFrame() override;
};

}  // namespace game
