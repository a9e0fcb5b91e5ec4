#pragma once

#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/shared/event.h"
#include "game/space/framework/visuals/animated_renderer.h"
#include "game/space/framework/weapons/beam_hit_effect_controller.h"
#include "game/space/framework/weapons/hit_scan_weapon_unit.h"

namespace game::zeltra {

enum class BeamState { Off = 0, FadingIn = 1, FadingOut = 2, Sustaining = 3, Pulsing = 4 };

// A hit-scan unit drawn out into a beam. Held (or, pulsed, fired once) it fades in, holds, and fades out
// when let go, each fade going on from the level reached; while it is on it scans every late frame,
// its damage per second of beam (scaled by the frame time), except while fading out. The level drives
// the line, the effects' alpha, the hit glow and the looping sound.
class BeamWeaponUnit : public engine::ComponentOf<BeamWeaponUnit, HitScanWeaponUnit> {
 public:
  float maxBeamLevel = 1.0f;
  engine::Handle<engine::LineRenderer> lineRenderer;
  engine::Handle<BeamHitEffectController> hitEffect;
  bool overrideEffectsColors = false;
  engine::Vec4 effectsColorOverride{1.0f};
  std::vector<AnimatedRenderer> effectsRenderers;  // their alpha is the level
  zeltra::BeamState beamState = zeltra::BeamState::Off;
  float beamStateStartTime = 0.0f;  // game time the state's fade counts from
  float beamLevel = 0.0f;
  bool triggered = false;
  float beamFadeInTime = 0.15f;   // seconds from level 0 to 1
  float beamFadeOutTime = 0.33f;  // seconds from level 1 to 0
  bool isPulsed = false;
  float pulseDuration = 0.75f;
  Curve pulseCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};  // the level over a pulse's fraction
  engine::Handle<engine::SoundSource> beamActiveAudio;
  float maxBeamActiveAudioVolume = 1.0f;
  engine::Handle<engine::SoundSource> beamStartedAudio;
  engine::Handle<engine::SoundSource> beamStoppedAudio;
  Event<> onBeamStarted;
  Event<> onBeamStopped;
  Event<> onBeamActive;
  Event<float> onBeamLevelSet;

  void SetMaxBeamLevel(float level) { maxBeamLevel = level; }
  zeltra::BeamState BeamState() const { return beamState; }

  void StartTriggering() override { triggered = true; }
  void StopTriggering() override { triggered = false; }
  // A pulse refuses another until it is over.
  bool CanTrigger() const override;
  void TriggerOnce() override;

  void onCreate() override;
  void onStart() override;
  void OnHit(const engine::RaycastHit& hit) override;
  void OnNoHit() override;
  // Clamped to 0 .. maxBeamLevel.
  virtual void SetBeamLevel(float level);
  virtual void UpdateBeamPositions(engine::Vec3 start, engine::Vec3 end);
  virtual void SetBeamState(zeltra::BeamState newState);
  void onLateFrame() override;

 private:
  void stepState(float t);
};

}  // namespace game::zeltra
