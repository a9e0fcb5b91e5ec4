/*
 * Loads the stored volume and look speed, applies them at once, then ties each to a slider that
 * stores and reapplies what the player sets. onStart has to run before Open or Close, since it
 * records the menu's shown position and both place the root from it. Escape and the resume button
 * share those two methods, so the root's place, the open flag and the time scale change together.
 * Settings are kept as whole numbers and divided by 100 only when applied.
 */
#include "game/player/controls/desktop_pause_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/core/stored_keys.h"
#include "game/player/controls/rigidbody_first_person_controller.h"

namespace game {

namespace {
// Lies outside the look speed's range of 5 to 100, so it can't be mistaken for a value the slider
// stored.
constexpr int kNotStored = -1;
constexpr float kPercent = 100.0f;
}  // namespace

void DesktopPauseMenu::onStart() {
  if (auto* root = menuRoot.get()) {
    home_ = root->localPosition();
    root->setLocalPosition(home_ + kAway);
  }
  engine::SettingsStore& store = engine().settings();
  const int volume =
      std::clamp<int>(store.getInt(keys::kDesktopVolume, kMaxVolumePercent), 0, kMaxVolumePercent);
  applyVolume(volume);
  int look = store.getInt(keys::kDesktopLookSpeed, kNotStored);
  if (look == kNotStored) {
    // With nothing stored, the scene's own horizontal sensitivity is the start: 0.25 gives 25,
    // while 2.0 gives 200, which the clamp below cuts to 100.
    const auto* player = scene().findComponent<RigidbodyFirstPersonController>();
    look = player != nullptr ? static_cast<int>(std::lround(player->mouseLook.XSensitivity * kPercent))
                             : kMinLookSpeed;
  }
  look = std::clamp(look, kMinLookSpeed, kMaxLookSpeed);
  applyLookSpeed(look);

  // The sliders show the values (their fills follow), then store and apply what the player sets.
  auto follow = [this](engine::Slider* slider, int min, int max, int value, std::string_view key,
                       void (DesktopPauseMenu::*apply)(int)) {
    if (slider == nullptr) return;
    slider->setRange(static_cast<float>(min), static_cast<float>(max));
    slider->setWholeNumbers(true);
    slider->setValue(static_cast<float>(value));
    // Added after setValue, so showing the starting value stores nothing and an unset look speed
    // stays unset. The key is held as a view, so its text must outlive the handler.
    slider->onValueChanged.add([this, key, apply](float set) {
      const int whole = static_cast<int>(std::lround(set));
      engine().settings().setInt(key, whole);
      (this->*apply)(whole);
    });
  };
  follow(volumeSlider.get(), 0, kMaxVolumePercent, volume, keys::kDesktopVolume,
         &DesktopPauseMenu::applyVolume);
  follow(lookSlider.get(), kMinLookSpeed, kMaxLookSpeed, look, keys::kDesktopLookSpeed,
         &DesktopPauseMenu::applyLookSpeed);
  if (auto* resume = resumeButton.get()) resume->addClickHandler([this] { Close(); });
  if (auto* quit = quitButton.get()) quit->addClickHandler([this] { engine().requestQuit(); });
}

void DesktopPauseMenu::onFrame() {
  const engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr || !input->keyDown(engine::Key::Escape)) return;
  if (open_) {
    Close();
  } else {
    Open();
  }
}

void DesktopPauseMenu::onDestroy() {
  // A scene that ends while paused does not leave the next one standing still.
  if (open_) engine().setTimeScale(1.0f);
}

void DesktopPauseMenu::Open() {
  open_ = true;
  if (auto* root = menuRoot.get()) root->setLocalPosition(home_);
  engine().setTimeScale(0.0f);
}

void DesktopPauseMenu::Close() {
  open_ = false;
  if (auto* root = menuRoot.get()) root->setLocalPosition(home_ + kAway);
  engine().setTimeScale(1.0f);
}

void DesktopPauseMenu::applyVolume(int percent) {
  if (auto* audio = engine().system<engine::AudioSystem>())
    audio->setMasterVolume(static_cast<float>(percent) / kPercent);
  if (auto* text = volumeText.get()) text->text = fmt::format("Volume {}%", percent);
}

// Sets both axes of the controllers in the scene at the time of the call: 25 gives 0.25 on each.
// One added later keeps its own sensitivity until the next call.
void DesktopPauseMenu::applyLookSpeed(int hundredths) {
  const float degrees = static_cast<float>(hundredths) / kPercent;
  for (RigidbodyFirstPersonController* player : scene().findComponents<RigidbodyFirstPersonController>()) {
    player->mouseLook.XSensitivity = degrees;
    player->mouseLook.YSensitivity = degrees;
  }
  if (auto* text = lookText.get()) text->text = fmt::format("Look speed {:.2f} degrees a pixel", degrees);
}

}  // namespace game
