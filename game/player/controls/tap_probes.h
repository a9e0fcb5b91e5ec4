#pragma once

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/text_label.h"

namespace game {

// Tap-gesture probe read in the frame step: single taps, double taps within resetTimer, and holds, shown
// on a label. Each press starts its own reset, so an earlier press's reset can clear a later count; and
// nothing ever clears DoubleTap, so after the first double tap the label stays on it and holds are no
// longer reported.
class TapDetector : public engine::ComponentOf<TapDetector> {
 public:
  static constexpr const char* kSingleTapText = "SingleTap";
  static constexpr const char* kDoubleTapText = "DoubleTap";
  static constexpr const char* kHoldingText = "IsHoldingDown";

  int tapTimes = 0;
  float resetTimer = 0.3f;  // seconds
  bool IsHoldingDown = false;
  engine::Handle<engine::TextLabel> Text;
  bool SingleTap = false;
  bool DoubleTap = false;

  void onFrame() override;
  engine::Routine ResetTapTimes();

 private:
  void show(const char* text);
};

// The same probe read in the physics step, reporting to the log. The press belongs to its frame, so
// every physics step of that frame sees it: a press can be missed or counted more than once.
class NewBehaviourScript : public engine::ComponentOf<NewBehaviourScript> {
 public:
  int tapTimes = 0;
  float resetTimer = 0.3f;  // seconds
  bool IsHoldingKey = false;

  void onPhysicsStep() override;
  engine::Routine resetTapTimes();
};

}  // namespace game
