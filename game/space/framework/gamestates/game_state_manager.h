#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/resources.h"
#include "game/shared/event.h"
#include "game/space/framework/world/fresh.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace game::zeltra {

// A phase of the space level (launching, flying, paused, ...); the asset itself is the state.
class GameState : public engine::Resource {
 public:
  static constexpr const char* kResourceKind = "game state";
};

// How the manager enters one state.
struct GameStateInstance {
  engine::Handle<zeltra::GameState> gameState;
  bool freezeTimeOnEntry = false;  // game time and audio stand still in this state
  float pauseBeforeEntry = 0.0f;   // seconds of game time
  bool showCursor = false;
  bool centerCursorAtStart = false;
  bool lockCursor = false;
  bool restrictEntryStates = false;  // enter only from one of allowedEntryStates
  std::vector<engine::Handle<zeltra::GameState>> allowedEntryStates;
};

using OnEnteredGameStateEventHandler = Event<GameState*>;

// The scene's one keeper of the game state: it freezes and releases game time and audio, sets the
// pointer and tells its listeners. A state may wait a pause before it is entered; while it waits, other
// requests are refused, but a state entered directly overtakes it.
class GameStateManager : public engine::ComponentOf<GameStateManager> {
 public:
  static constexpr const char* kFrozenDelayWarning =
      "A delayed game state entry was requested while game time is frozen; it waits until time moves.";

  engine::Handle<zeltra::GameState> startingGameState;
  std::vector<GameStateInstance> gameStates;
  OnEnteredGameStateEventHandler onEnteredGameState;

  static GameStateManager* Instance() { return instance_.get(); }
  GameState* CurrentGameState() const { return currentGameState.get(); }
  bool EnteringState() const { return *enteringState; }

  void onCreate() override;
  void onStart() override;
  // Leaving the scene gives the pointer, game time and audio back.
  void onDestroy() override;

  // Enters every listed entry of `state`, in list order, unless a delayed entry is waiting or the first
  // restricted entry refuses the current state. A state no entry names does nothing.
  void EnterGameState(GameState* state);
  void EnterGameState(const GameStateInstance& entry);

  void SetCursorVisible(bool visible);
  void SetCursorLock(bool locked);
  void CenterCursor();

 protected:
  engine::Handle<zeltra::GameState> currentGameState;

 private:
  engine::Routine enterAfterPause(GameStateInstance entry);
  void releaseTimeAndPointer();
  void setTimeFrozen(bool frozen);

  Fresh<bool> enteringState{false};
  Fresh<engine::RoutineId> pendingEntry{0};
  Fresh<bool> holdsInstance{false};
  inline static SceneWideInstance<GameStateManager> instance_;
};

// Raises one of its two events for every state the manager enters: compatible when the state is listed.
class GameStateEnabler : public engine::ComponentOf<GameStateEnabler> {
 public:
  std::vector<engine::Handle<GameState>> compatibleGameStates;
  Event<> onCompatibleGameStateEntered;
  Event<> onIncompatibleGameStateEntered;

  void onCreate() override;
  void onStart() override;
  void OnEnteredGameState(GameState* state);

 private:
  void listen();

  Fresh<engine::Handle<GameStateManager>> listening;
};

}  // namespace game::zeltra
