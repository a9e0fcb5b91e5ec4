#include "game/player/weapons/pack_helpers.h"

#include <cmath>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene.h"

namespace game {

engine::Quat lookAlong(engine::Vec3 direction) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f)) return engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const engine::Vec3 forward = direction / length;
  const engine::Vec3 up = std::abs(glm::dot(forward, engine::kUp)) > 0.9999f ? engine::kForward : engine::kUp;
  return glm::quatLookAtLH(forward, up);
}

void PlaySoundScript::onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                   int /*layer*/) {
  auto* source = animator.object().getComponent<engine::SoundSource>();
  if (source == nullptr) return;
  source->setClip(soundClip);
  source->play();
}

void LookAtCamera::onStart() { object().setLocalScale({-1.0f, 1.0f, 1.0f}); }

void LookAtCamera::onFrame() {
  const engine::Camera* camera = engine::findMainCamera(scene());
  if (camera == nullptr) return;
  const engine::Vec3 toCamera = camera->object().position() - object().position();
  // On the camera itself there is no way to face.
  if (glm::length(toCamera) > 1e-6f) object().setRotation(lookAlong(toCamera));
}

}  // namespace game
