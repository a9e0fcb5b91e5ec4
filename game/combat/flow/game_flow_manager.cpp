#include "game/combat/flow/game_flow_manager.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/flow/display_message.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/player/player_character_controller.h"
#include "game/shared/audio_utility.h"

namespace game {

void GameFlowManager::onStart() {
  auto* player = scene().findComponent<PlayerCharacterController>();
  DebugUtility::HandleErrorIfNullFindObject(player, *this);
  m_Player = engine::Handle<PlayerCharacterController>(player);
  auto* objectives = scene().findComponent<ObjectiveManager>();
  DebugUtility::HandleErrorIfNullFindObject(objectives, *this);
  m_ObjectiveManager = engine::Handle<ObjectiveManager>(objectives);
  AudioUtility::SetMasterVolume(scene(), 1.0f);
}

void GameFlowManager::onFrame() {
  if (gameIsEnding) {
    // Clamped: during a win's wait before the fade the raw ratio is below 0, which would push the
    // master volume above 1 just as the victory sound plays.
    const float ratio =
        std::clamp(1.0f - (m_TimeLoadEndGameScene - time().now()) / endSceneLoadDelay, 0.0f, 1.0f);
    if (FadeGroup* fade = endGameFadeCanvasGroup.get()) fade->alpha = ratio;
    AudioUtility::SetMasterVolume(scene(), 1.0f - ratio);
    if (time().now() >= m_TimeLoadEndGameScene) {
      engine().loadScene(m_SceneToLoad);
      gameIsEnding = false;
    }
    return;
  }
  if (const ObjectiveManager* objectives = m_ObjectiveManager.get();
      objectives != nullptr && objectives->AreAllObjectivesCompleted()) {
    EndGame(true);
  }
  // Checked in the same frame as the win: a death then overrides the scene and the time of the win.
  if (const PlayerCharacterController* player = m_Player.get(); player != nullptr && player->isDead)
    EndGame(false);
}

void GameFlowManager::EndGame(bool win) {
  if (auto* input = engine().system<engine::Input>()) {
    input->setPointerLocked(false);
    input->setPointerVisible(true);
  }
  gameIsEnding = true;
  if (FadeGroup* fade = endGameFadeCanvasGroup.get()) fade->object().setActive(true);
  if (!win) {
    m_SceneToLoad = loseSceneName;
    m_TimeLoadEndGameScene = time().now() + endSceneLoadDelay;
    return;
  }
  m_SceneToLoad = winSceneName;
  m_TimeLoadEndGameScene = time().now() + endSceneLoadDelay + delayBeforeFadeToBlack;
  auto& source = object().addComponent<engine::SoundSource>();
  source.setClip(victorySound);
  source.playOnLoad = false;
  source.setOutputGroup(AudioUtility::GetAudioGroup(scene(), AudioUtility::AudioGroups::HUDVictory));
  source.playDelayed(delayBeforeWinMessage);
  // The copy comes last among its siblings, so it draws over the rest of the interface; its message waits
  // as long as the victory sound does.
  if (const engine::SceneObject* message = WinGameMessagePrefab.get()) {
    engine::SceneObject& copy = scene().instantiate(*message);
    if (auto* display = copy.getComponent<DisplayMessage>())
      display->delayBeforeShowing = delayBeforeWinMessage;
  }
}

}  // namespace game
