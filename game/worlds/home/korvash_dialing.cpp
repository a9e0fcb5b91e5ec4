#include "game/worlds/home/korvash_dialing.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_contract.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "game/shared/scene_helpers.h"
#include "game/worlds/home/home_gate_row.h"

namespace game {

namespace {
constexpr float kTick = 1.0f;  // seconds
constexpr float kCentreLightOn = 1.0f;
constexpr int kPairsLitByTheZone = kChevronPairs - 1;  // the seventh lights when the ring locks

WorldGateState& home() {
  return gateState(World::HomeWorld);
}
}  // namespace

void KorvashDialing::onCreate() {
  float breathClock = 0.0f;
  FirstStyleManager::createGate(*this, home(), kHomeWorldGate, breathClock);
}

void KorvashDialing::onStart() {
  TimerDialing = 0.0f;
  EnnemyEnter = false;
}

void KorvashDialing::onTriggerEnter(engine::Collider& other) {
  if (other.object().hasTag(tags::kEnemy)) EnnemyEnter = true;
}

void KorvashDialing::onTriggerExit(engine::Collider& other) {
  if (other.object().hasTag(tags::kEnemy)) EnnemyEnter = false;
}

void KorvashDialing::onFrame() {
  if (!EnnemyEnter) return;
  TimerDialing += time().deltaTime;
  if (TimerDialing >= kTick) {
    ++counter;
    TimerDialing = 0.0f;  // the excess over the second is dropped
  }
  WorldGateState& s = home();
  if (counter == kOpeningTick && s.dial.AdressCount == 0) openAtOnce();
  // A step whose count is wrong all through its tick is skipped for good: the counter moves on.
  for (const GlyphStep& step : kGlyphSteps) {
    if (counter == step.tick && s.dial.AdressCount == step.dialledBefore) pressGlyph(s, step.glyph);
  }
}

void KorvashDialing::openAtOnce() {
  WorldGateState& s = home();
  for (int pair = 0; pair < kPairsLitByTheZone; ++pair) {
    for (auto& lamp : s.dial.Chevron[static_cast<std::size_t>(pair)]) setMaterial(lamp, s.dial.NewRed);
  }
  // The manager turns the ring on to its lock and runs the opening sequence; nothing here closes it.
  s.dial.AdressCount = kFullDial;
  s.status.lockRing();
  s.status.beginOpening();
  setRange(s.dial.LightCenterKelpad, kCentreLightOn);
}

}  // namespace game
