#pragma once

#include <limits>
#include <string>

#include "engine/scene/component.h"

namespace game {

// Where the delayed messages are placed.
class DisplayMessageManager : public engine::ComponentOf<DisplayMessageManager> {
 public:
  engine::Handle<engine::SceneObject> DisplayMessageRect;
};

// A message shown once, as a toast, the delay after its start step; the win message is one.
class DisplayMessage : public engine::ComponentOf<DisplayMessage> {
 public:
  std::string message;
  engine::Handle<engine::SceneObject> messagePrefab;  // a template, with a NotificationToast for the text
  float delayBeforeShowing = 0.0f;

  void onStart() override;
  void onFrame() override;
  bool wasDisplayed() const { return m_WasDisplayed; }

 private:
  float m_InitTime = -std::numeric_limits<float>::infinity();
  bool m_WasDisplayed = false;
  engine::Handle<DisplayMessageManager> m_DisplayMessageManager;
};

}  // namespace game
