/*
 * Runs a beam as a state machine advanced once per late frame. A continuous beam follows triggered
 * through FadingIn, Sustaining and FadingOut back to Off, while a pulsed one enters Pulsing from
 * TriggerOnce and ends by itself. SetBeamState fixes the time a state is measured from, stepState
 * turns the elapsed time into a level, and SetBeamLevel spreads that level to the renderers, the
 * hit effect and listeners. OnHit and OnNoHit place the line and switch the glow.
 */
#include "game/space/framework/weapons/beam_weapon_unit.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

namespace {

// How far through a span of `seconds` a time `t` is; a span of no length is over at once.
float fractionOf(float t, float seconds) {
  // Infinity passes the callers' u > 1 test, so a zero span ends on its first step, even at t = 0
  // where a division would give NaN.
  return seconds > 0.0f ? t / seconds : std::numeric_limits<float>::infinity();
}

void play(const engine::Handle<engine::SoundSource>& sound) {
  if (engine::SoundSource* s = sound.get()) s->play();
}

}  // namespace

bool BeamWeaponUnit::CanTrigger() const {
  return !(isPulsed && beamState == zeltra::BeamState::Pulsing);
}

void BeamWeaponUnit::TriggerOnce() {
  if (isPulsed && beamState != zeltra::BeamState::Pulsing) SetBeamState(zeltra::BeamState::Pulsing);
}

void BeamWeaponUnit::onCreate() {
  HitScanWeaponUnit::onCreate();
  lineRenderer = ownComponent(lineRenderer, object());
  hitEffect = ownComponent(hitEffect, object());
  for (AnimatedRenderer& r : effectsRenderers) r.renderer = ownComponent(r.renderer, object());
}

void BeamWeaponUnit::onStart() {
  HitScanWeaponUnit::onStart();
  SetBeamLevel(0.0f);
  if (engine::SoundSource* hum = beamActiveAudio.get()) {
    hum->volume = 0.0f;
    hum->loop = true;
    hum->play();
  }
  // Every scan is per second of beam, the very first too: a beam fired in its first frame would
  // otherwise deal a whole second's damage in one frame.
  timeBasedDamageHealing = true;
}

void BeamWeaponUnit::SetBeamState(zeltra::BeamState newState) {
  const float now = time().now();
  // A fade counts from where the level stands, so it goes on from there rather than from either end.
  float start = now;
  switch (newState) {
    case zeltra::BeamState::FadingIn:
      // At level 0.4 with a fade-in of 0.5 s the start lies 0.2 s back, so the next step resumes
      // from 0.2 / 0.5 = 0.4.
      start = now - beamLevel * beamFadeInTime;
      play(beamStartedAudio);
      break;
    case zeltra::BeamState::FadingOut:
      // The mirror case: level 0.4 and a fade-out of 0.5 s put the start 0.3 s back, and 1 - 0.3 /
      // 0.5 is again 0.4.
      start = now - (1.0f - beamLevel) * beamFadeOutTime;
      play(beamStoppedAudio);
      break;
    case zeltra::BeamState::Pulsing:
      play(beamStartedAudio);
      break;
    case zeltra::BeamState::Off:
    case zeltra::BeamState::Sustaining:
      break;
  }
  // Both fields are stored before the events are raised, so listeners see the new state.
  beamStateStartTime = start;
  beamState = newState;
  if (newState == zeltra::BeamState::Off) onBeamStopped.raise();
  if (newState == zeltra::BeamState::FadingIn || newState == zeltra::BeamState::Pulsing)
    onBeamStarted.raise();
}

void BeamWeaponUnit::SetBeamLevel(float level) {
  beamLevel = level < 0.0f ? 0.0f : std::min(level, maxBeamLevel);
  for (AnimatedRenderer& r : effectsRenderers) {
    if (overrideEffectsColors) {
      // The override's own alpha is dropped; the level takes its place.
      r.SetColor({engine::Vec3(effectsColorOverride), beamLevel});
    } else {
      r.SetAlpha(beamLevel);
    }
  }
  if (BeamHitEffectController* glow = hitEffect.get()) glow->SetLevel(beamLevel);
  onBeamLevelSet.raise(beamLevel);
}

void BeamWeaponUnit::UpdateBeamPositions(engine::Vec3 start, engine::Vec3 end) {
  engine::LineRenderer* line = lineRenderer.get();
  if (line == nullptr) return;
  if (line->pointCount() < 2) line->setPointCount(2);
  const engine::SceneObject& o = line->object();
  // Callers pass world positions, while the line's points are kept in its object's local space.
  line->setPoint(0, o.inverseTransformPoint(start));
  line->setPoint(1, o.inverseTransformPoint(end));
}

void BeamWeaponUnit::OnHit(const engine::RaycastHit& hit) {
  HitScanWeaponUnit::OnHit(hit);
  UpdateBeamPositions(scanPoint().position(), hit.point);
  if (BeamHitEffectController* glow = hitEffect.get()) {
    glow->SetActivation(true);
    glow->OnHit(hit);
  }
}

void BeamWeaponUnit::OnNoHit() {
  onNoHit.raise();
  if (const engine::LineRenderer* line = lineRenderer.get()) {
    const engine::SceneObject& o = line->object();
    // A miss draws the full range from the line's own object along its forward axis, where a hit
    // starts at the scan point.
    UpdateBeamPositions(o.position(), o.position() + o.forward() * range);
  }
  if (BeamHitEffectController* glow = hitEffect.get()) glow->SetActivation(false);
}

// Makes at most one transition per call, because t was measured from the start of the state being
// left; the new state is first stepped on the next frame.
void BeamWeaponUnit::stepState(float t) {
  switch (beamState) {
    case zeltra::BeamState::Off:
      // A pulsed beam ignores triggered here and leaves Off only through TriggerOnce.
      if (triggered && !isPulsed) {
        SetBeamState(zeltra::BeamState::FadingIn);
      } else {
        SetBeamLevel(0.0f);
      }
      return;
    case zeltra::BeamState::FadingIn: {
      if (!triggered) {
        SetBeamState(zeltra::BeamState::FadingOut);
        return;
      }
      const float u = fractionOf(t, beamFadeInTime);
      if (u > 1.0f) {
        SetBeamLevel(1.0f);
        SetBeamState(zeltra::BeamState::Sustaining);
      } else {
        SetBeamLevel(std::max(u, 0.0f));
      }
      return;
    }
    case zeltra::BeamState::FadingOut: {
      if (triggered) {
        SetBeamState(zeltra::BeamState::FadingIn);
        return;
      }
      const float u = fractionOf(t, beamFadeOutTime);
      if (u > 1.0f) {
        SetBeamLevel(0.0f);
        SetBeamState(zeltra::BeamState::Off);
        // No scan runs during the fade-out, so OnNoHit cannot be relied on to hide the glow.
        if (BeamHitEffectController* glow = hitEffect.get()) glow->SetActivation(false);
      } else {
        SetBeamLevel(std::clamp(1.0f - u, 0.0f, 1.0f));
      }
      return;
    }
    case zeltra::BeamState::Sustaining:
      if (triggered) {
        SetBeamLevel(1.0f);
      } else {
        SetBeamState(zeltra::BeamState::FadingOut);
      }
      return;
    case zeltra::BeamState::Pulsing: {
      const float u = fractionOf(t, pulseDuration);
      if (u > 1.0f) {
        SetBeamState(zeltra::BeamState::Off);
        SetBeamLevel(0.0f);
      } else {
        SetBeamLevel(pulseCurve.Evaluate(u));
      }
      return;
    }
  }
}

void BeamWeaponUnit::onLateFrame() {
  stepState(time().now() - beamStateStartTime);
  // Tested after the step, so a beam that has just left Off already scans in this frame, and one
  // that has just reached Off does not.
  if (beamState != zeltra::BeamState::Off) {
    onBeamActive.raise();
    if (beamState != zeltra::BeamState::FadingOut) HitScan();
  }
  timeBasedDamageHealing = true;
  if (engine::SoundSource* hum = beamActiveAudio.get()) hum->volume = maxBeamActiveAudioVolume * beamLevel;
}

}  // namespace game::zeltra
