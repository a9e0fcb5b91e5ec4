// Phases 8 and 10: glyph keys, the centre key with its rules, and the reset of the dial.
#include <charconv>

#include "engine/audio/sound_source.h"
#include "engine/engine.h"
#include "game/gate/centre_key.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/first_style_manager.h"
#include "game/gate/gate_names.h"
#include "game/gate/glyph_entry.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kCentreLightOn = 1.0f;
constexpr float kSilentMin = 0.1f;
constexpr float kSilentMax = 0.101f;

// The key a hit name presses: "N" or "NP" for N in 1..38 (no leading zero); the lit twin "NOpen" is none.
int keyPressedBy(std::string_view name) {
  if (name.ends_with('P')) name.remove_suffix(1);
  if (name.empty() || name.front() == '0') return 0;
  int number = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec != std::errc() || end != name.data() + name.size() || number < 1 || number > kGlyphKeys) return 0;
  return number;
}

bool storyHoldsKeys(const WorldGateState& s, OpeningPolicy::StoryHold hold) {
  switch (hold) {
    case OpeningPolicy::StoryHold::WaveMission:
      return s.story.Story1Step != 0;
    case OpeningPolicy::StoryHold::SwarmPhase:
      return s.story.story2Step == kSwarmPhase;
    case OpeningPolicy::StoryHold::None:
      break;
  }
  return false;
}
}  // namespace

void FirstStyleGate::pointerInput() {
  engine::Engine& engine = host_.engine();
  const bool press = pointerPressedThisFrame(engine);
  const bool selfOpening = row_.opening.by == OpeningPolicy::By::ItselfAfterLock;
  // Without a press only the refusal below reads the hit, and the ray changes nothing: no cast.
  const bool ownAddressIn = s_.dial.AdressCount == kFullDial && s_.dial.TotalAdress == row_.ownAddress;
  if (!press && !(selfOpening && ownAddressIn)) return;
  const std::optional<std::string> hit = objectUnderPointer(engine);
  if (!hit) return;
  if (press) host_.onPointerPress(*hit);

  if (press && s_.dial.AdressCount < kFullDial && !s_.dial.AutoDial &&
      !storyHoldsKeys(s_, row_.opening.keysHeldBy)) {
    if (int key = keyPressedBy(*hit); key != 0) enterGlyph(s_, key);
  }
  if (selfOpening) {
    // No centre key: the world's own address is refused as soon as it is complete (on a frame the ray
    // hits something, whoever entered it).
    if (s_.dial.AdressCount == kFullDial && s_.dial.TotalAdress == row_.ownAddress) fail();
    return;
  }
  if (!press || *hit != gate_names::kCentreKey) return;
  switch (centreKeyOutcome(s_.dial.difficulty, s_.dial.AdressCount, s_.dial.TotalAdress, row_)) {
    case CentreKeyOutcome::Accept:
      accept();
      break;
    case CentreKeyOutcome::Fail:
      fail();
      break;
    case CentreKeyOutcome::Nothing:
      break;
  }
}

void FirstStyleGate::accept() {
  if (s_.status.horizonBusy()) {
    s_.status.requestReset();
    closingStep() = 0;
    s_.status.beginClosing();
    playUnlessPlaying(s_.horizon.CloseGate);
  } else if (s_.status.GateEnclenche()) {
    s_.status.beginOpening();
    setRange(s_.dial.LightCenterKelpad, kCentreLightOn);
    playUnlessPlaying(s_.horizon.OpenGate);
  }
}

void FirstStyleGate::fail() {
  s_.status.requestReset();
  host_.stopDialEffects();
  playUnlessPlaying(s_.dial.KelpadFail);
  s_.dial.CheckGateRorate = false;
  stop(s_.dial.Startrotate);
  stop(s_.dial.GateRotate);
}

void FirstStyleGate::resetDial() {
  if (!s_.status.ResetKelpad()) return;
  s_.dial.AdressCount = 0;
  s_.horizon.Sens = false;
  s_.dial.AutoDial = false;
  ++s_.dial.dialGeneration;
  s_.dial.TotalAdress.clear();
  if (auto* loop = s_.horizon.VortexLoop.get()) {
    // The loop keeps running, out of earshot.
    loop->setMinDistance(kSilentMin);
    loop->setMaxDistance(kSilentMax);
  }
  setRange(s_.dial.LightCenterKelpad, 0.0f);
  darkenChevrons();
  s_.dial.CheckGateRorate = false;
  s_.horizon.vortex = false;
  s_.dial.Touch.fill(false);
  if (row_.keys.returnOnReset) {
    for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
      setLocalZ(s_.dial.Symbole[n], s_.dial.SymboleZ[n]);
      setLocalZ(s_.dial.SymboleOpen[n], s_.dial.SymboleZOpen[n]);
    }
  }
  s_.status.settle();
}

}  // namespace game
