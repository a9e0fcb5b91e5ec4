/*
 * Holds two small scene helpers, one that plays a clip when an animator state is entered and one
 * that turns an object toward the main camera every frame.
 */
#include "game/player/weapons/pack_helpers.h"

#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace game {

void PlaySoundScript::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                   int /*layer*/) {
  auto* source = animator.object().getComponent<engine::SoundSource>();
  if (source == nullptr) return;
  source->setClip(soundClip);
  source->play();
}

void LookAtCamera::onStart() {
  // Replaces the whole local scale, so a size set in the scene does not survive the start step.
  object().setLocalScale({-1.0f, 1.0f, 1.0f});
}

void LookAtCamera::onFrame() {
  // Looked up anew each frame, so the effect follows a change of main camera.
  const engine::Camera* camera = engine::findMainCamera(scene());
  if (camera == nullptr) return;
  const engine::Vec3 toCamera = camera->object().position() - object().position();
  // On the camera itself there is no way to face.
  if (glm::length(toCamera) > 1e-6f) object().setRotation(engine::lookRotation(toCamera));
}

}  // namespace game
