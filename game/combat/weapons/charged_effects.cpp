/*
 * Shows a weapon's charge through scale, spin, an orbiting effect and sound, and gives a fired
 * projectile the size and colour of its charge. The weapon handler polls its WeaponController
 * every frame, while the projectile handler acts once, when its ProjectileBase raises onShoot.
 * Both clamp the charge to 0..1 and use it to pick values from configured ranges.
 */
#include "game/combat/weapons/charged_effects.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"
#include "game/shared/color_gradient.h"
#include "game/shared/shader_names.h"

namespace game {
namespace {

// The orbit reaches its full radius a little before the charge is full.
constexpr float kRadiusLead = 1.1f;

// Adds a new source on each call, so the build-up and loop sounds get separate volumes and can be
// crossfaded.
engine::SoundSource& addSource(engine::Component& owner, engine::Handle<engine::AudioClip> clip,
                               AudioUtility::AudioGroups group, bool looping) {
  auto& source = owner.object().addComponent<engine::SoundSource>();
  source.setClip(std::move(clip));
  source.loop = looping;
  source.setOutputGroup(AudioUtility::GetAudioGroup(owner.scene(), group));
  return source;
}

}  // namespace

void ChargedWeaponEffectsHandler::onCreate() {
  chargingObject = ownObject(chargingObject, object());
  spinningFrame = ownObject(spinningFrame, object());
  parentTransform = ownObject(parentTransform, object());
  m_AudioSource = engine::Handle<engine::SoundSource>(
      &addSource(*this, chargeSound, AudioUtility::AudioGroups::WeaponChargeBuildup, false));
  m_AudioSourceLoop = engine::Handle<engine::SoundSource>(
      &addSource(*this, loopChargeWeaponSFX, AudioUtility::AudioGroups::WeaponChargeLoop, true));
}

void ChargedWeaponEffectsHandler::onFrame() {
  // Made on the first frame rather than at creation, and made again if the instance goes away. The
  // weapon is looked up in the same block; until one is found, nothing below runs.
  if (!particleInstance) {
    if (const engine::SceneObject* prefab = diskOrbitParticlePrefab.get()) {
      engine::SceneObject* parent = parentTransform.get();
      engine::SceneObject& made = scene().instantiate(*prefab, parent != nullptr ? parent : &object());
      // Added to the position the prefab already has, not put in its place.
      made.setLocalPosition(made.localPosition() + offset);
      particleInstance = made.handle();
      m_DiskOrbitParticle =
          engine::Handle<engine::ParticleSystem>(made.getComponentInChildren<engine::ParticleSystem>(true));
    }
    m_WeaponController = engine::Handle<WeaponController>(object().getComponent<WeaponController>());
  }
  const WeaponController* weapon = m_WeaponController.get();
  if (weapon == nullptr) return;

  engine::SceneObject* effect = particleInstance.get();
  if (effect != nullptr) effect->setActive(weapon->isWeaponActive);
  m_ChargeRatio = weapon->currentCharge;
  const float c = std::clamp(m_ChargeRatio, 0.0f, 1.0f);
  const float now = time().now();

  if (engine::SceneObject* charging = chargingObject.get())
    charging->setLocalScale(scale.GetValueFromRatio(c));
  if (engine::SceneObject* frame = spinningFrame.get()) {
    const float degrees = spinningSpeed.GetValueFromRatio(c) * time().deltaTime;
    // Multiplying on the right turns the frame about its own up axis, so a tilted frame keeps its
    // tilt.
    frame->setLocalRotation(frame->localRotation() * glm::angleAxis(glm::radians(degrees), engine::kUp));
  }
  m_VelocityOverTimeModule = orbitY.GetValueFromRatio(c);
  // The clamp follows the lead factor: a charge of 0.5 reads as 0.55, and from about 0.91 upwards
  // the radius stays at its full value.
  if (effect != nullptr)
    effect->setLocalScale(radius.GetValueFromRatio(std::clamp(m_ChargeRatio * kRadiusLead, 0.0f, 1.0f)));

  engine::SoundSource* start = m_AudioSource.get();
  engine::SoundSource* loop = m_AudioSourceLoop.get();
  if (start == nullptr || loop == nullptr) return;
  if (m_ChargeRatio > 0.0f) {
    // Starts the sounds once per charge: the loop must be silent and the weapon's trigger time
    // newer than the one last handled, so a charge that is merely held doesn't restart them.
    if (!loop->isPlaying() && weapon->LastChargeTriggerTimestamp > m_LastChargeTriggerTimestamp) {
      m_LastChargeTriggerTimestamp = weapon->LastChargeTriggerTimestamp;
      if (!UseProceduralPitchOnLoopSFX) {
        m_EndchargeTime = now + start->clipLength();
        start->play();
      }
      loop->play();
    }
    if (UseProceduralPitchOnLoopSFX) {
      // Pitch runs from 1 with no charge to MaxProceduralPitchValue at full charge.
      loop->pitch = 1.0f + c * (MaxProceduralPitchValue - 1.0f);
    } else {
      // Crossfades from the build-up to the loop, ending one fade length before the build-up clip
      // does. With a fade of 0.5 s, the build-up volume is 1 with 1 s left, 0.5 with 0.75 s left
      // and 0 with 0.5 s left. The fade length is a divisor, so it must be above zero.
      const float v = std::clamp((m_EndchargeTime - now - fadeLoopDuration) / fadeLoopDuration, 0.0f, 1.0f);
      start->volume = v;
      loop->volume = 1.0f - v;
    }
  } else {
    // Stopping the loop also lets the next charge pass the silence test above.
    start->stop();
    loop->stop();
  }
}

void ChargedProjectileEffectsHandler::onEnable() {
  chargingObject = ownObject(chargingObject, object());
  auto* base = object().getComponent<ProjectileBase>();
  m_ProjectileBase = engine::Handle<ProjectileBase>(base);
  if (base != nullptr) base->onShoot.subscribe(*this, [this] { OnShoot(); });
  // Enabling can happen more than once, and without the clear each renderer would be listed again.
  m_AffectedRenderers.clear();
  if (const engine::SceneObject* charging = chargingObject.get()) {
    for (engine::Renderer* r : charging->getComponentsInChildren<engine::Renderer>()) {
      m_AffectedRenderers.emplace_back(r);
    }
  }
}

void ChargedProjectileEffectsHandler::OnShoot() {
  const ProjectileBase* base = m_ProjectileBase.get();
  if (base == nullptr) return;
  // Uses the charge recorded on the projectile, so later changes to the weapon's charge don't
  // affect a shot already fired.
  const float c = std::clamp(base->initialCharge, 0.0f, 1.0f);
  if (engine::SceneObject* charging = chargingObject.get())
    charging->setLocalScale(scale.GetValueFromRatio(c));
  // Each projectile's own tint goes in its renderers' override blocks, which is what a private copy of
  // the material would give it, without a material resource per shot.
  for (const auto& handle : m_AffectedRenderers) {
    engine::Renderer* r = handle.get();
    // A renderer may have gone since the list was built, so an empty handle is skipped and the
    // others are still tinted.
    if (r == nullptr) continue;
    // Starts from the renderer's present block and changes only the colour, so other overrides
    // survive the write back.
    engine::ShaderProperties block = r->propertyBlock();
    block.setColour(kColorProperty, toVec4(color.GetValueFromRatio(c)));
    r->setPropertyBlock(std::move(block));
  }
}

}  // namespace game
