// Phases 8 and 10: glyph keys, the centre key with its rules, and the reset of the dial.
#include <charconv>

#include "engine/engine.h"
#include "game/gate/centre_key.h"
#include "game/gate/first_style_gate.h"
#include "game/gate/glyph_entry.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr std::string_view kCentreKey = "Center";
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
}  // namespace

void FirstStyleGate::pointerInput() {
  engine::Engine& engine = host_.engine();
  const std::optional<std::string> hit = objectUnderPointer(engine);
  if (!hit) return;
  const bool press = pointerPressedThisFrame(engine);
  hooks_.onPointerHit(*hit, press);

  const bool storyHolds = world_.storyGatesKeys && s_.story.Story1Step != 0;
  if (press && s_.dial.AdressCount <= 6 && !s_.dial.AutoDial && !storyHolds) {
    if (int key = keyPressedBy(*hit); key != 0) enterGlyph(s_, key);
  }
  if (!press || *hit != kCentreKey) return;
  switch (centreKeyOutcome(s_.dial.difficulty, s_.dial.AdressCount, s_.dial.TotalAdress, world_)) {
    case CentreKeyOutcome::Accept: accept(); break;
    case CentreKeyOutcome::Fail: fail(); break;
    case CentreKeyOutcome::Nothing: break;
  }
}

void FirstStyleGate::accept() {
  if (s_.status.openGate() || s_.status.GateOpen()) {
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
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    setLocalZ(s_.dial.Symbole[n], s_.dial.SymboleZ[n]);
    setLocalZ(s_.dial.SymboleOpen[n], s_.dial.SymboleZOpen[n]);
  }
  s_.status.settle();
}

}  // namespace game
