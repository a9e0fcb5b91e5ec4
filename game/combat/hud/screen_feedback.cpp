/*
 * Averages the frame rate over each polling period, then restarts from zero, dropping any time
 * beyond the period.
 */
#include "game/combat/hud/screen_feedback.h"

#include <string>

#include "engine/core/time.h"
#include "game/combat/hud/hud_widgets.h"

namespace game {

void FramerateCounter::onFrame() {
  m_AccumulatedDeltaTime += time().deltaTime;
  m_AccumulatedFrameCount += 1;
  if (m_AccumulatedDeltaTime >= pollingTime) {
    // 31 frames in 0.5 s show as 62.
    const int fps = roundHalfToEven(static_cast<float>(m_AccumulatedFrameCount) / m_AccumulatedDeltaTime);
    if (engine::TextLabel* label = uiText.get()) label->setText(std::to_string(fps));
    m_AccumulatedDeltaTime = 0.0f;
    m_AccumulatedFrameCount = 0;
  }
}

}  // namespace game
