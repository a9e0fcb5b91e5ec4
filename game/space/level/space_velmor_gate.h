#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/world_table.h"
#include "game/gate/gate_states.h"
#include "game/space/framework/world/level_instance.h"

namespace engine {
class SceneLoad;
}
namespace game::zeltra {
class Trackable;
}

namespace game {

// What every component of the space gate's family keeps of its own: the scene it preloads in the
// background (the home world) and that load. The framework's components keep the same.
using SpaceGateInstance = zeltra::LevelInstance;

// The space level's gate manager: the ring gate floating in space with its 36 glyph meshes, opened by
// any seven different glyphs and closing itself after three minutes; the level's events (the
// reinforcements, the restart after the player's death, the automatic dial) and the cloak buttons run
// through it. Its state is the space level's gate state, `gateState(World::Space)` with
// `spaceLevelExtras()`. The level's companions repeat its creation and start steps (`createGate`,
// `startGate`) where they have none of their own, and the framework's gimbals and health rechargers
// through the level's seam (`installSpaceLevelSeam`).
class SpaceVelmorGate : public engine::ComponentOf<SpaceVelmorGate> {
 public:
  static constexpr int kGlyphs = SpaceLevelExtras::kGlyphs;
  static constexpr float kBlueLightOn = 0.35f;  // the horizon's light while it is open, and at every start

  // The creation and start steps, run on `self` (whose routines the preload becomes) with its own
  // instance fields.
  static void createGate(engine::Component& self);
  static void startGate(engine::Component& self, SpaceGateInstance& own);
  // The background preload with its activation held back: it runs until the scene changes.
  static engine::Routine LoadSceneAsyncProcess(engine::Component& self, SpaceGateInstance& own,
                                               std::string sceneName);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  // The automatic-dial button, and its dial of one glyph a second.
  void FuncAutoDial();
  // Whether a press of the button now does what it says: starts a dial that can open the gate, or
  // closes the gate its own dial opened. A press while the closing runs still starts a dial, but the
  // closing clears what it counts and the gate never opens.
  static bool AutoDialAnswers();
  engine::Routine ApplyAutoDial();
  // The two reinforcement ships, 5 s after the first capital ship is gone.
  engine::Routine StartNewPyrmoth();
  // The level again, 5 s after the player's ship is destroyed.
  engine::Routine ViewDeath();
  // The cloak buttons: a request to cloak (with energy left) and one to decloak (while cloaked).
  void MakeInvisible();
  void DisableInvisible();
  void test();

  const std::string& _SceneName() const { return own._sceneName; }

  SpaceGateInstance own;
  std::vector<MaterialRef> material;            // [0] is the lit glyph's look
  std::array<RendererRef, kGlyphs + 1> rend{};  // rend1 .. rend36 at [1] .. [36]
  float deltaopen = 0.0f;                       // seconds the horizon has been open

 private:
  // The per-frame step's phases, in the order it runs them.
  void refreshShips();
  void checkDeath();
  void checkReinforcements();
  void refreshGate();
  void glyphInput();
  void seventhGlyph();
  void burst();
  void openingSequence();
  void openHorizon();
  void closingSequence();
  // What the self-close and the end of a closing both leave: the dial cleared, the glyphs unlit.
  void clearDial();
  void setGateRadar(bool on);
  void showOnAutoDialButton(const SpriteRef& picture);

  engine::Handle<zeltra::Trackable> gateRadar;  // the gate's radar entry, taken again every frame
};

}  // namespace game
