#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/consoles/console_row.h"
#include "game/consoles/console_state.h"
#include "game/gate/world_gate_state.h"
#include "game/shared/kept_lookups.h"

namespace game {

class FirstStyleManager;

// What one console object holds for its own life: the activation's flags, the burst's, and which typed
// titles run. All start false with each console object.
struct ConsoleFlags {
  bool GateProcessEngage = false;  // an activation is engaged, until its spin-out ends
  bool GateStep1 = false;
  bool GateStep2 = false;  // the ring turns on to its stop, where the address is tested
  bool GateRotate = false;
  bool ResetGate = false;
  bool GateAfterReset = false;                      // the spin-out runs: glyph and planet buttons wait
  bool VortexOpen = false;                          // the opening sequence runs
  bool VortexSortie = false;                        // the burst runs
  bool VortexEntre = false;                         // the burst has reached full length
  std::array<bool, kConsoleTabs + 1> inprogress{};  // inprogress, inprogress2, inprogress3 at [1..3]
};

// The second-style gate console of one world: the panel with its three tabs (36 glyph buttons, the
// planet list, the style selection), the activation that lights the dialled symbols while the gate model
// turns, and the horizon's material sequences. One algorithm on a row; each world's named class picks
// its row and state. It shares the address, the horizon's status, the style and the panels with its
// world's first-style gate through the world's gate state, and calls that world's manager for the
// options toggle and the position reset.
class SecondStyleConsole : public engine::Component {
 public:
  SecondStyleConsole(ConsoleState& state, const ConsoleRow& row, WorldGateState& world)
      : c_(&state), row_(&row), world_(&world) {}

  ConsoleState& consoleState() const { return *c_; }
  WorldGateState& worldState() const { return *world_; }
  const ConsoleRow& row() const { return *row_; }
  const ConsoleFlags& flags() const { return f_; }

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // Press handlers.
  void Glyph(int n);  // Glyph1 .. Glyph36
  void ResetDial();
  void autodial(World world);         // AutodialEgypt .. AutodialEarth
  void CommandVelmorButton(int tab);  // CommandVelmorButton1 .. 3
  void ShowOptions();
  void ResetPosition();

  void DiscoverPlanet();
  void HideDisplay();

  // Routine starters: a new run, bound to this console, not yet started.
  engine::Routine ShowText(int tab);  // ShowText, ShowText2, ShowText3
  engine::Routine GateActivation();

 private:
  FirstStyleManager* worldManager() const;
  void bindAll();
  void placeTitleLabels(int tab);
  void startTitle(int tab);

  void loadGlyphSprites();
  // The per-frame step's refresh and its blocks, in frame order.
  void refresh();
  // The refresh's lookups by name, and the fields they set carried from one state to another.
  void findFrameObjects();
  void carryFrameObjects(const ConsoleState& from, ConsoleState& to) const;
  void openingBlock();
  void rippleBlock();
  void closingBlock();
  void burstBlock();
  void tabBlock();
  void activationBlock();
  void afterResetBlock();
  void stopAtRest();
  void turnStep(float degrees);
  bool resetSinceStart(unsigned startedAt) const;
  void airEffects(bool on);
  void bindGlyphsOnce();

  ConsoleState* c_;
  const ConsoleRow* row_;
  WorldGateState* world_;
  ConsoleFlags f_;
  unsigned resets_ = 0;     // dial resets this console object has made
  ObjectRef standInModel_;  // the scene's second-style model, while no style switch hands one over
  // What the refresh loads by path every frame, as this console last loaded it.
  struct HeldLoads {
    std::array<SpriteRef, kConsoleGlyphs + 1> GlyphLit{}, GlyphUnlit{};
    MaterialRef White, Normal;
    std::array<MaterialRef, kOpeningMaterials + 1> OpeningVelmor{};
    std::array<MaterialRef, kRippleMaterials + 1> HorizonVelmor{};
    std::array<MaterialRef, kClosingMaterials + 1> ClosingVelmor{};
  } held_;
  // What the refresh's lookups found, for as long as the scene's lookups would find the same.
  KeptLookups<ConsoleState> frameObjectsFound_;
  std::array<bool, kConsoleGlyphs + 1> glyphBound_{};  // the home base's buttons that carry their handler
};

}  // namespace game
