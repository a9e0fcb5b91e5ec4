#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "game/shared/color_gradient.h"
#include "game/shared/curve.h"

namespace game {

class WeaponController;

// A weapon that glows, steams and hisses while it cools down: the emptier the magazine, the hotter.
class OverheatBehavior : public engine::ComponentOf<OverheatBehavior> {
 public:
  struct RendererIndexData {
    engine::Handle<engine::Renderer> renderer;
    int materialIndex = 0;
  };

  engine::Handle<engine::ParticleSystem> steamVFX;
  float steamVFXEmissionRateMax = 8.0f;
  ColorGradient overheatGradient;
  engine::Handle<engine::Material> overheatingMaterial;
  engine::Handle<engine::AudioClip> coolingCellsSound;  // none: no hiss at all
  Curve ammoToVolumeRatioCurve;

  void onCreate() override;
  void onFrame() override;

  const std::vector<RendererIndexData>& overheatingRenderers() const { return m_OverheatingRenderersData; }
  // The steam's emission as a multiple of the rate the effect was made with.
  float steamEmissionMultiplier() const { return m_SteamVFXEmissionModule; }
  engine::SoundSource* hiss() const { return m_AudioSource.get(); }

 private:
  engine::Handle<WeaponController> m_Weapon;
  engine::Handle<engine::SoundSource> m_AudioSource;
  std::vector<RendererIndexData> m_OverheatingRenderersData;
  engine::ShaderProperties overheatMaterialPropertyBlock;
  float m_LastAmmoRatio = 0.0f;
  float m_SteamVFXEmissionModule = 1.0f;
  float m_SteamBaseRate = 0.0f;  // the effect's own rate, which the multiplier scales
};

}  // namespace game
