#pragma once

#include <span>

#include "game/gate/gate_row.h"
#include "game/gate/world_gate_state.h"

namespace engine {
class Scene;
}

namespace game {

class FirstStyleManager;

// The per-frame step of a first-style gate manager: sixteen phases, always all of them, in this order,
// on the manager's state with its row. Every first-style world runs this same code; its row says where
// its gate differs. The phases are split by concern over several files (refresh, input, ring,
// sequences).
class FirstStyleGate {
 public:
  static constexpr float kOpeningPeriod = 0.05f;
  static constexpr float kHorizonPeriod = 0.1f;
  static constexpr float kClosingPeriod = 0.1f;
  static constexpr float kBurstHiddenY = kBurstRestY;

  explicit FirstStyleGate(FirstStyleManager& manager);

  void runFrame();

  // What phase 3 finds again every frame in every world, before the row's own frame lookups.
  static std::span<const GateLookup> everyFrameLookups();

  // Pieces of the set-up steps.
  void loadHorizonMaterials();
  static void findKeys(const engine::Scene& scene, WorldGateState& s, bool withPads);
  void findChevrons();
  // The end of a start step: the flags of a fresh dial cleared and, where the row has a depth table,
  // every key at rest at its depth with its lit twin 100 units behind.
  void readyConsole();

  // Phases, in frame order.
  void firstRefreshes();    // 1
  void walkOutCheck();      // 2 (after 3 where the row says so)
  void lookups();           // 3
  void burst();             // 4
  void openingSequence();   // 5
  void openHorizon();       // 6
  void closingSequence();   // 7, then the closing of a gate open too long, where the row has one
  void pointerInput();      // 8
  void ringSpin();          // 9
  void resetDial();         // 10
  void pressFeedback();     // 11
  void ringSoundStop();     // 12
  void seventhChevron();    // 13
  void optionsSlide();      // 14
  void consoleProximity();  // 15
  void seatProximity();     // 16

  // A centre-key press (or a refused address), once the rules have decided.
  void accept();
  void fail();

 private:
  // Phase 3's lookups by name into the state (only those it cannot keep, where asked), and the fields
  // they set, carried from one state to another.
  void findFrameObjects(bool onlyUnkept);
  void carryFrameObjects(const WorldGateState& from, WorldGateState& to) const;

  engine::Scene& scene() const;
  float frameTime() const;
  // The sequences' timing rule: add the frame time; at the period, one step and the accumulator to 0.
  bool tick(float period);
  void autoClose();
  void lightPair(int pair);
  void darkenChevrons();
  int& openingStep();
  int& openStep();
  int& closingStep();

  FirstStyleManager& host_;
  WorldGateState& s_;
  const GateRow& row_;
};

}  // namespace game
