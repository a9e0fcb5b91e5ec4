#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text_label.h"

namespace game {

// The template's frame counter: frames over each polling period as a bare number, "60".
class FramerateCounter : public engine::ComponentOf<FramerateCounter> {
 public:
  float pollingTime = 0.5f;
  engine::Handle<engine::TextLabel> uiText;

  void onFrame() override;

 private:
  float m_AccumulatedDeltaTime = 0.0f;
  int m_AccumulatedFrameCount = 0;
};

}  // namespace game
