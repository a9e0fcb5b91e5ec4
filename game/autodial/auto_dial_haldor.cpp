#include "game/autodial/auto_dial_haldor.h"

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {

// Marks key `glyph` as pressed and appends it to the address; the keys themselves stay where they are.
void press(WorldGateState& s, const std::string& glyph) {
  const int key = std::stoi(glyph);
  if (key >= 1 && key <= kGlyphKeys) s.dial.Touch[static_cast<std::size_t>(key)] = true;
  s.dial.TotalAdress += glyph;
}

void holdRing(WorldGateState& s) {
  s.dial.stoplock = true;
  stop(s.dial.Startrotate);
  stop(s.dial.GateRotate);
}

// A lock sound is not played over itself, nor once the ring has locked on the seventh chevron.
void lockSound(const WorldGateState& s, const SoundRef& sound) {
  if (!s.status.GateEnclenche()) playUnlessPlaying(sound);
}

}  // namespace

void AutoDialHaldor::startDial(Destination destination, unsigned generation) {
  std::array<std::string, kFullDial> glyphs;
  const PlanetGlyphs& numbers = kPlanetGlyphs[static_cast<std::size_t>(destination)];
  for (std::size_t k = 0; k < glyphs.size(); ++k) glyphs[k] = std::to_string(numbers[k]);
  startRoutine(CallPlanet(std::move(glyphs), generation));
}

float AutoDialHaldor::spinSeconds() {
  return engine().random().range(kShortestSpin, kLongestSpin);
}

engine::Routine AutoDialHaldor::CallPlanet(std::array<std::string, kFullDial> glyphs, unsigned generation) {
  WorldGateState& s = gate();
  HomeBaseExtras& x = homeBaseExtras();

  // The first chevron: the music and the alarm start, the ring starts turning on the manager's next frame.
  if (!playing(x.Music4)) {
    stop(s.world.Music1);
    stop(s.world.Music2);
    stop(s.world.Music3);
    if (auto* music = x.Music4.get()) music->play();
  }
  playUnlessPlaying(x.Alarm);
  s.dial.checktouch = true;
  ++s.dial.AdressCount;
  for (std::size_t k = 1; k < x.AirGate.size(); ++k) {
    if (auto* blast = x.AirGate[k].get()) blast->play();
  }
  co_await engine::waitSeconds(spinSeconds());
  if (stale(generation)) co_return;

  holdRing(s);
  press(s, glyphs[0]);
  co_await engine::waitSeconds(kPressToLock);
  if (stale(generation)) co_return;

  lockSound(s, x.ChevronLocked[1]);
  lockSound(s, s.dial.lockchevron);
  for (const ObjectRef& lamp : s.dial.Chevron[0]) setMaterial(lamp, s.dial.NewRed);
  co_await engine::waitSeconds(kLockToSpin);

  // A reset since the click ends the sequence at its next step, whatever step that is: a glyph pressed
  // after it would start the next dial with a key already in.
  for (std::size_t k = 1; k < glyphs.size(); ++k) {
    s.dial.stoplock = false;
    // The dial has been let go of: the sequence stops here, leaving the alarm, the music and the air
    // blasts as they are.
    if (!s.dial.AutoDial || stale(generation)) co_return;
    ++s.dial.AdressCount;
    if (auto* start = s.dial.Startrotate.get()) {
      start->play();
      if (auto* rotate = s.dial.GateRotate.get()) rotate->playDelayed(start->clipLength() - kRotateLead);
    }
    co_await engine::waitSeconds(spinSeconds());
    if (stale(generation)) co_return;

    const bool last = k + 1 == glyphs.size();
    if (last) {
      // The rotation sounds run on and no lock sound plays: the manager locks the seventh chevron.
      s.dial.stoplock = true;
    } else {
      holdRing(s);
    }
    press(s, glyphs[k]);
    s.dial.checktouch = true;
    if (last) break;
    lockSound(s, x.ChevronLocked[k + 1]);
    co_await engine::waitSeconds(kPressToLock);
    if (stale(generation)) co_return;
    lockSound(s, s.dial.lockchevron);
    co_await engine::waitSeconds(kLockToSpin);
  }
  co_await engine::waitSeconds(kLockToSpin);
  if (stale(generation)) co_return;
  s.dial.stoplock = false;
  if (playing(x.Alarm)) stop(x.Alarm);
}

}  // namespace game
