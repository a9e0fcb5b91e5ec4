#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace game {

// The desktop's pause menu of the gate worlds, opened and closed by Escape: while it is open the game's
// time stands still and the menu offers Resume, the sound's volume, the look's speed and Quit. The
// volume and the look's speed are stored, so they hold in every world and from one launch to the next;
// the look's speed is that of the scene's mobile player, the scene's own until a player changes it.
//
// The game's per-frame motions (the ring's turn, a degree a frame) are not timed, so they go on while
// it is paused, as they would on a device with its time scale at 0.
class DesktopPauseMenu : public engine::ComponentOf<DesktopPauseMenu> {
 public:
  static constexpr engine::Vec3 kAway{0.0f, -2000.0f, 0.0f};  // where the closed menu waits
  static constexpr int kMaxVolumePercent = 100;
  static constexpr int kMinLookSpeed = 5;  // hundredths of a degree a pixel
  static constexpr int kMaxLookSpeed = 100;

  engine::Handle<engine::SceneObject> menuRoot;
  engine::Handle<engine::Slider> volumeSlider;
  engine::Handle<engine::Slider> lookSlider;
  engine::Handle<engine::TextLabel> volumeText;
  engine::Handle<engine::TextLabel> lookText;
  engine::Handle<engine::Button> resumeButton;
  engine::Handle<engine::Button> quitButton;

  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  bool isOpen() const { return open_; }
  void Open();
  void Close();

 private:
  void applyVolume(int percent);
  void applyLookSpeed(int hundredths);

  bool open_ = false;
  engine::Vec3 home_{0.0f};
};

}  // namespace game
