#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/ui/group_alpha.h"

namespace game {

class ObjectiveManager;
class PlayerCharacterController;

// A UI group faded as one; 0 is invisible, 1 opaque (the window draws it so).
class FadeGroup : public engine::ComponentOf<FadeGroup, engine::GroupAlpha> {};

// Won when every blocking objective is done, lost when the player dies; either way the screen fades
// to black and the end scene loads. A win waits for its sound and message before the fade starts.
class GameFlowManager : public engine::ComponentOf<GameFlowManager> {
 public:
  float endSceneLoadDelay = 3.0f;  // seconds of the fade to black
  engine::Handle<FadeGroup> endGameFadeCanvasGroup;
  std::string winSceneName = "WinScene";
  float delayBeforeFadeToBlack = 4.0f;  // extra seconds on a win
  float delayBeforeWinMessage = 2.0f;
  engine::Handle<engine::AudioClip> victorySound;
  engine::Handle<engine::SceneObject> WinGameMessagePrefab;
  std::string loseSceneName = "LoseScene";
  bool gameIsEnding = false;

  void onStart() override;
  void onFrame() override;
  void EndGame(bool win);

  const std::string& sceneToLoad() const { return m_SceneToLoad; }

 private:
  engine::Handle<PlayerCharacterController> m_Player;
  engine::Handle<ObjectiveManager> m_ObjectiveManager;
  float m_TimeLoadEndGameScene = 0.0f;
  std::string m_SceneToLoad;
};

}  // namespace game
