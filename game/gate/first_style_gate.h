#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "game/gate/first_style_world.h"
#include "game/gate/world_gate_state.h"

namespace game {

// Where a world's manager differs from the shared first-style step, by name.
class FirstStyleHooks {
 public:
  virtual ~FirstStyleHooks() = default;
  // Phase 8, right after the pointer ray hit something: the story character of the world.
  virtual void onPointerHit(std::string_view /*hitName*/, bool /*pressed*/) {}
  // Phase 3: the address book.
  virtual void refreshAddressBook() {}
  // Phase 1: the breath effect of the manager's own object (set in the scene), and its clock.
  virtual engine::Handle<engine::ParticleSystem> breathEffect() { return {}; }
  virtual float* breathTimer() { return nullptr; }  // null: the class-wide TimerSouffle
  // The chevrons: pairs of lamp objects whose material lights (the default), or lamps lit by range.
  virtual bool chevronsAreLights() const { return false; }
  // Phase 2: the arrival flag as a bool of the manager's own (null: the class-wide "true"/"false" text).
  virtual bool* arrivalFlag() { return nullptr; }
  // Phase 7, each closing frame, after the counter has stepped and before its material is chosen.
  virtual void onClosingStep(int /*step*/) {}
};

// The per-frame step of a first-style gate manager: sixteen phases, always all of them, in this order.
// It works on one world's gate state with that world's data, so every first-style world runs the same
// code. The phases are split by concern over several files (refresh, input, ring, sequences).
class FirstStyleGate {
 public:
  static constexpr float kOpeningPeriod = 0.05f;
  static constexpr float kHorizonPeriod = 0.1f;
  static constexpr float kClosingPeriod = 0.1f;
  static constexpr float kBurstHiddenY = -103.51f;

  FirstStyleGate(engine::Component& host, WorldGateState& state, const FirstStyleWorld& world, FirstStyleHooks& hooks);

  void runFrame();

  // Loads the numbered horizon materials and the idle one into the state (phase 3 does it every frame).
  void loadHorizonMaterials();
  // Finds the 38 keys with their lit twins (and, with pads, the press pads too).
  void findKeys(bool withPads);
  // Finds the fourteen chevron lamps, in pairs by glyph.
  void findChevrons();
  // The end of a start step: flags of a fresh dial cleared, every key at rest at its table depth with its
  // lit twin 100 units behind. `allPressedFlags` clears the pressed flags of all 38 keys, not only the
  // first seven; `keysRequired` makes a missing key or lit twin stop the step (checked use).
  void readyConsole(bool allPressedFlags = false, bool keysRequired = false);

  // Phases, in frame order.
  void firstRefreshes();      // 1
  void walkOutCheck();        // 2
  void lookups();             // 3
  void burst();               // 4
  void openingSequence();     // 5
  void openHorizon();         // 6
  void closingSequence();     // 7
  void pointerInput();        // 8
  void ringSpin();            // 9
  void resetDial();           // 10
  void pressFeedback();       // 11
  void ringSoundStop();       // 12
  void seventhChevron();      // 13
  void optionsSlide();        // 14
  void consoleProximity();    // 15
  void seatProximity();       // 16

  // The centre-key press, after the rules have decided.
  void accept();
  void fail();

 private:
  engine::Scene& scene() const;
  float frameTime() const;
  // The sequences' timing rule: add the frame time; at the period, one step and the accumulator to 0.
  bool tick(float period);
  void lightPair(int pair);
  void darkenChevrons();
  int& openingStep();
  int& openStep();
  int& closingStep();

  engine::Component& host_;
  WorldGateState& s_;
  const FirstStyleWorld& world_;
  FirstStyleHooks& hooks_;
};

}  // namespace game
