#include "game/space/framework/gamestates/game_state_manager.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "game/space/framework/world/approximately.h"

namespace game::zeltra {

namespace {

bool listed(const std::vector<engine::Handle<GameState>>& states, const GameState* state) {
  return std::any_of(states.begin(), states.end(), [state](const auto& s) { return s.get() == state; });
}

}  // namespace

void GameStateManager::onCreate() {
  *holdsInstance = instance_.claim(*this);
}

void GameStateManager::onStart() {
  EnterGameState(startingGameState.get());
}

void GameStateManager::onDestroy() {
  // A manager that lost the claim never touched the pointer or the clock, and must not undo the state
  // of the one that holds it.
  if (*holdsInstance) releaseTimeAndPointer();
}

void GameStateManager::EnterGameState(GameState* state) {
  if (*enteringState || state == nullptr) return;
  // By index and by copy: a listener of an entered state may change the list.
  for (std::size_t i = 0; i < gameStates.size(); ++i) {
    const GameStateInstance entry = gameStates[i];
    if (entry.gameState.get() != state) continue;
    if (entry.restrictEntryStates && !listed(entry.allowedEntryStates, currentGameState.get())) return;
    if (approximately(entry.pauseBeforeEntry, 0.0f)) {
      EnterGameState(entry);
      continue;
    }
    if (time().timeScale == 0.0f) log().warning(kFrozenDelayWarning);
    *pendingEntry = startRoutine(enterAfterPause(entry));
  }
}

engine::Routine GameStateManager::enterAfterPause(GameStateInstance entry) {
  *enteringState = true;
  co_await engine::waitSeconds(entry.pauseBeforeEntry);
  *enteringState = false;
  *pendingEntry = 0;
  EnterGameState(entry);
}

void GameStateManager::EnterGameState(const GameStateInstance& entry) {
  if (*pendingEntry != 0) {
    stopRoutine(*pendingEntry);
    *pendingEntry = 0;
    *enteringState = false;
  }
  currentGameState = entry.gameState;
  setTimeFrozen(entry.freezeTimeOnEntry);
  SetCursorVisible(entry.showCursor);
  if (entry.centerCursorAtStart) CenterCursor();
  SetCursorLock(entry.lockCursor);
  onEnteredGameState.raise(entry.gameState.get());
}

void GameStateManager::SetCursorVisible(bool visible) {
  if (engine::Input* input = engine().system<engine::Input>()) input->setPointerVisible(visible);
}

void GameStateManager::SetCursorLock(bool locked) {
  if (engine::Input* input = engine().system<engine::Input>()) input->setPointerLocked(locked);
}

void GameStateManager::CenterCursor() {
  // A locked pointer is taken to the middle of the screen; the previous lock comes back after.
  engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr) return;
  const bool wasLocked = input->pointerLocked();
  input->setPointerLocked(true);
  input->setPointerLocked(wasLocked);
}

void GameStateManager::releaseTimeAndPointer() {
  SetCursorVisible(true);
  SetCursorLock(false);
  setTimeFrozen(false);
}

void GameStateManager::setTimeFrozen(bool frozen) {
  engine().setTimeScale(frozen ? 0.0f : 1.0f);
  if (engine::AudioSystem* audio = engine().system<engine::AudioSystem>()) audio->setPaused(frozen);
}

// Listening from the creation step hears the starting state when the manager was created first; the
// start step catches a manager created later.
void GameStateEnabler::onCreate() {
  listen();
}

void GameStateEnabler::onStart() {
  listen();
}

void GameStateEnabler::listen() {
  GameStateManager* manager = GameStateManager::Instance();
  if (manager == nullptr || manager == listening->get()) return;
  *listening = engine::Handle<GameStateManager>(manager);
  manager->onEnteredGameState.subscribe(*this, [this](GameState* state) { OnEnteredGameState(state); });
}

void GameStateEnabler::OnEnteredGameState(GameState* state) {
  if (listed(compatibleGameStates, state)) {
    onCompatibleGameStateEntered.raise();
  } else {
    onIncompatibleGameStateEntered.raise();
  }
}

}  // namespace game::zeltra
