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

  const bool storyHolds = world_.storyGatesKeys && s_.Story1Step != 0;
  if (press && s_.AdressCount <= 6 && !s_.AutoDial && !storyHolds) {
    if (int key = keyPressedBy(*hit); key != 0) enterGlyph(s_, key);
  }
  if (!press || *hit != kCentreKey) return;
  switch (centreKeyOutcome(s_.difficulty, s_.AdressCount, s_.TotalAdress, world_)) {
    case CentreKeyOutcome::Accept: accept(); break;
    case CentreKeyOutcome::Fail: fail(); break;
    case CentreKeyOutcome::Nothing: break;
  }
}

void FirstStyleGate::accept() {
  if (s_.openGate || s_.GateOpen) {
    // openGate stays set here: the reset later in this frame clears it.
    s_.ResetKelpad = true;
    closingStep() = 0;
    s_.GateOpen = false;
    s_.ClosingGate = true;
    playUnlessPlaying(s_.CloseGate);
  } else if (s_.GateEnclenche) {
    s_.openGate = true;
    setRange(s_.LightCenterKelpad, kCentreLightOn);
    playUnlessPlaying(s_.OpenGate);
  }
}

void FirstStyleGate::fail() {
  s_.ResetKelpad = true;
  playUnlessPlaying(s_.KelpadFail);
  s_.CheckGateRorate = false;
  stop(s_.Startrotate);
  stop(s_.GateRotate);
}

void FirstStyleGate::resetDial() {
  if (!s_.ResetKelpad) return;
  s_.AdressCount = 0;
  s_.Sens = false;
  s_.AutoDial = false;
  s_.TotalAdress.clear();
  if (auto* loop = s_.VortexLoop.get()) {
    // The loop keeps running, out of earshot.
    loop->setMinDistance(kSilentMin);
    loop->setMaxDistance(kSilentMax);
  }
  setRange(s_.LightCenterKelpad, 0.0f);
  darkenChevrons();
  s_.openGate = false;
  s_.GateOpen = false;
  s_.GateEnclenche = false;
  s_.CheckGateRorate = false;
  s_.vortex = false;
  s_.Touch.fill(false);
  for (std::size_t n = 1; n <= kGlyphKeys; ++n) {
    setLocalZ(s_.Symbole[n], s_.SymboleZ[n]);
    setLocalZ(s_.SymboleOpen[n], s_.SymboleZOpen[n]);
  }
  s_.ResetKelpad = false;
}

}  // namespace game
