/*
 * Turns a click on a planet button into glyph presses spaced over time. A click goes through
 * dial(), which checks the gate state and marks it as dialling before startDial() launches the
 * routine. That state can change during the routine's waits, so the routine checks the generation
 * and AutoDial again after resuming.
 */
#include "game/autodial/auto_dial.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/stored_keys.h"
#include "game/gate/glyph_entry.h"

namespace game {

void PlanetDialer::onStart() {
  // Handler d goes on button d, so this order must match kPlanetButtons; swapping two would make a
  // button dial another world.
  list_.bind<PlanetDialer>(scene(), engine::Handle<PlanetDialer>(this),
                           {&PlanetDialer::DialSand, &PlanetDialer::DialForest, &PlanetDialer::DialLave,
                            &PlanetDialer::DialSnow, &PlanetDialer::DialCave, &PlanetDialer::DialDesert,
                            &PlanetDialer::DialHunt, &PlanetDialer::DialEarth});
}

void PlanetDialer::onFrame() {
  list_.refresh(gate());
}

void PlanetDialer::dial(Destination destination) {
  beforeGuard(destination);
  WorldGateState& s = gate();
  if (!mayStartDial(s)) return;
  // Set before the routine starts, because the first glyph comes only 2 s later and a second click
  // in that time must be refused.
  s.dial.AutoDial = true;
  startDial(destination, s.dial.dialGeneration);
}

void AutoDial::beforeGuard(Destination destination) {
  if (!tracing(destination)) return;
  const WorldGateState& s = gate();
  log().info(fmt::format("Je clic iciAdressCount{}openGate{}GateOpen{}GateEnclenche{}", s.dial.AdressCount,
                         flags::trueFalse(s.status.openGate()), flags::trueFalse(s.status.GateOpen()),
                         flags::trueFalse(s.status.GateEnclenche())));
  if (mayStartDial(s)) log().info("Je clic ici");
}

void AutoDial::startDial(Destination destination, unsigned generation) {
  startRoutine(PlanetRoutine(destination, generation));
}

engine::Routine AutoDial::PlanetRoutine(Destination destination, unsigned generation) {
  WorldGateState& s = gate();
  const PlanetGlyphs& glyphs = kPlanetGlyphs[static_cast<std::size_t>(destination)];
  const bool traced = tracing(destination);
  co_await engine::waitSeconds(kGlyphInterval);
  bool cancelled = false;
  // Stops one short of the end: six of the seven glyphs, pressed from 2 s to 12 s after the click.
  for (std::size_t k = 0; k + 1 < glyphs.size(); ++k) {
    if (traced && k == 0) log().info(fmt::format("Je suis laaa :{}", flags::trueFalse(s.dial.AutoDial)));
    // A reset since the click: the console belongs to whoever dials next, so leave it alone.
    if (stale(generation)) co_return;
    if (!s.dial.AutoDial) {
      cancelled = true;
      break;
    }
    if (traced && k < 2)
      log().info(fmt::format("Je suis laaa{} :{}", glyphs[k], flags::trueFalse(s.dial.AutoDial)));
    pressGlyph(s, glyphs[k]);
    co_await engine::waitSeconds(kGlyphInterval);
  }
  if (stale(generation)) co_return;
  if (!cancelled && s.dial.AutoDial && s.dial.difficulty == difficulty::kEasy) {
    pressGlyph(s, glyphs.back());
    co_await engine::waitSeconds(kGlyphInterval);
    if (stale(generation)) co_return;
  }
  // On Easy AutoDial is left set here, so mayStartDial() goes on refusing clicks until other code
  // clears it.
  if (s.dial.difficulty != difficulty::kEasy) s.dial.AutoDial = false;
}

}  // namespace game
