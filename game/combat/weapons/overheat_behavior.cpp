/*
 * Turns a weapon's ammunition ratio into heat, one minus the ratio, and shows it as emission
 * colour, steam and a cooling sound. Creation mutes the steam, notes which renderer slots hold the
 * hot material and adds the sound source. The frame step then reads the weapon: glow and steam are
 * rewritten when the ratio differs from the stored one, while the sound also follows whether the
 * weapon is active and cooling.
 */
#include "game/combat/weapons/overheat_behavior.h"

#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"
#include "game/combat/weapons/weapon_controller.h"
#include "game/shared/audio_utility.h"
#include "game/shared/shader_names.h"

namespace game {
namespace {

void setSteam(engine::ParticleSystem* steam, float baseRate, float multiplier) {
  if (steam != nullptr) steam->emissionRate = baseRate * multiplier;
}

}  // namespace

void OverheatBehavior::onCreate() {
  steamVFX = ownComponent(steamVFX, object());
  // The rate must be read before setSteam mutes the effect, or the base would be 0 and no
  // multiplier could bring the steam back.
  if (const engine::ParticleSystem* steam = steamVFX.get()) m_SteamBaseRate = steam->emissionRate;
  m_SteamVFXEmissionModule = 0.0f;
  setSteam(steamVFX.get(), m_SteamBaseRate, m_SteamVFXEmissionModule);

  m_OverheatingRenderersData.clear();
  if (overheatingMaterial) {
    for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(true)) {
      const auto& materials = r->materials();
      for (std::size_t i = 0; i < materials.size(); ++i) {
        if (materials[i] == overheatingMaterial) {
          m_OverheatingRenderersData.push_back({engine::Handle<engine::Renderer>(r), static_cast<int>(i)});
        }
      }
    }
  }

  overheatMaterialPropertyBlock.clear();
  m_Weapon = engine::Handle<WeaponController>(object().getComponent<WeaponController>());
  auto& source = object().addComponent<engine::SoundSource>();
  source.setClip(coolingCellsSound);
  source.setOutputGroup(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::WeaponOverheat));
  m_AudioSource = engine::Handle<engine::SoundSource>(&source);
}

void OverheatBehavior::onFrame() {
  const WeaponController* weapon = m_Weapon.get();
  if (weapon == nullptr) return;
  const float ratio = weapon->currentAmmoRatio;
  const float heat = 1.0f - ratio;

  if (ratio != m_LastAmmoRatio) {
    overheatMaterialPropertyBlock.setColour(kEmissionColorProperty, toVec4(overheatGradient.Evaluate(heat)));
    // Our renderers carry one override block for all their slots, so the glow lands on the whole
    // renderer that holds the hot slot; other properties already in its block are kept.
    for (const RendererIndexData& data : m_OverheatingRenderersData) {
      engine::Renderer* r = data.renderer.get();
      if (r == nullptr) continue;
      engine::ShaderProperties block = r->propertyBlock();
      block.setColour(kEmissionColorProperty, *overheatMaterialPropertyBlock.colour(kEmissionColorProperty));
      r->setPropertyBlock(std::move(block));
    }
    // With a base rate of 10, a maximum of 8 and a quarter of the ammunition left, heat is 0.75,
    // the multiplier 6 and the emission rate 60.
    m_SteamVFXEmissionModule = steamVFXEmissionRateMax * heat;
    setSteam(steamVFX.get(), m_SteamBaseRate, m_SteamVFXEmissionModule);
  }

  engine::SoundSource* source = m_AudioSource.get();
  if (coolingCellsSound && source != nullptr) {
    // The hiss needs a magazine that is not full and a weapon both active and cooling; losing one
    // of the three stops it.
    if (!source->isPlaying() && ratio != 1.0f && weapon->isWeaponActive && weapon->isCooling) {
      source->play();
    } else if (source->isPlaying() && (ratio == 1.0f || !weapon->isWeaponActive || !weapon->isCooling)) {
      // Leaves the last ratio behind on purpose: the glow refreshes once more on the next frame.
      source->stop();
      return;
    }
    source->volume = ammoToVolumeRatioCurve.Evaluate(heat);
  }

  m_LastAmmoRatio = ratio;
}

}  // namespace game
