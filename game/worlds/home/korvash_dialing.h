#pragma once

#include <array>

#include "engine/scene/component.h"

namespace game {

// A trigger zone by the home world's console where enemy soldiers dial the gate: while an object
// tagged "Enemy" is inside, the zone counts a tick a second and enters a glyph on every second tick, as
// a press would, continuing whatever dial is under way as long as its count matches. On its first tick
// it opens the gate at once if nothing is dialled; the glyphs then find their counts wrong and do
// nothing. It runs the home world's gate creation step as its own.
class KorvashDialing : public engine::ComponentOf<KorvashDialing> {
 public:
  struct GlyphStep {
    int tick;
    int dialledBefore;  // the dial's count the step needs
    int glyph;
  };
  // The forest world's address after its first glyph, 36; 20 is the point of origin.
  static constexpr std::array<GlyphStep, 6> kGlyphSteps = {
      {{3, 1, 17}, {5, 2, 11}, {7, 3, 27}, {9, 4, 31}, {11, 5, 22}, {13, 6, 20}}};
  static constexpr int kOpeningTick = 1;

  float TimerDialing = 0.0f;  // seconds gathered towards the next tick
  bool EnnemyEnter = false;   // the first enemy to leave clears it, whoever is still inside
  int counter = 0;            // ticks so far; never reset, so the zone dials once a load

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  void openAtOnce();
};

}  // namespace game
