/*
 * Opens and closes the pause menu and connects its controls to the settings they edit. onStart
 * finds the player's input handler, health and frame counter, shows their current values in the
 * slider and toggles, and only then attaches the change handlers. From there each control writes
 * straight through to its target. onFrame turns button presses into calls to
 * SetPauseMenuActivation, the one place where menu visibility, time scale and volume change
 * together. The pointer is also freed or captured by onFrame itself.
 */
#include "game/combat/hud/in_game_menu.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/common/game_constants.h"
#include "game/combat/common/health.h"
#include "game/combat/hud/hud_menus.h"
#include "game/combat/hud/screen_feedback.h"
#include "game/combat/player/player_input_handler.h"
#include "game/shared/audio_utility.h"

namespace game {

namespace {

constexpr engine::Key kPauseMenuKey = engine::Key::Tab;

}  // namespace

// Shared by all menus and independent of their lifetime, so a menu started later shows the choice
// made in an earlier one.
ShadowQuality InGameMenuManager::shadowQuality = ShadowQuality::All;

void InGameMenuManager::onStart() {
  // The desktop has no pause button of its own; Tab stands in for it unless the platform named one.
  if (engine::Input* input = engine().system<engine::Input>();
      input != nullptr && !input->hasButton(GameConstants::k_ButtonNamePauseMenu)) {
    input->defineButton(GameConstants::k_ButtonNamePauseMenu, {kPauseMenuKey});
  }
  auto* handler = scene().findComponent<PlayerInputHandler>();
  DebugUtility::HandleErrorIfNullFindObject(handler, *this);
  m_PlayerInputsHandler = engine::Handle<PlayerInputHandler>(handler);
  // Health is looked up on the object that carries the input handler, so without a handler the
  // invincibility toggle has nothing to read or change.
  if (handler != nullptr) {
    Health* health = handler->object().getComponent<Health>();
    DebugUtility::HandleErrorIfNullGetComponent(health, *this, handler->object());
    m_PlayerHealth = engine::Handle<Health>(health);
  }
  auto* counter = scene().findComponent<FramerateCounter>();
  DebugUtility::HandleErrorIfNullFindObject(counter, *this);
  m_FramerateCounter = engine::Handle<FramerateCounter>(counter);

  if (engine::SceneObject* root = menuRoot.get()) root->setActive(false);
  if (engine::Slider* slider = lookSensitivitySlider.get()) {
    // Set before the listener is added, so filling in the starting value cannot come back as a
    // change by the user. The toggles below follow the same order.
    if (handler != nullptr) slider->setValue(handler->lookSensitivity);
    // The slider may outlive the menu, so its handler checks that the menu is still there.
    slider->onValueChanged.add([self = engine::Handle<InGameMenuManager>(this)](float v) {
      if (InGameMenuManager* menu = self.get()) menu->OnMouseSensitivityChanged(v);
    });
  }
  if (HudToggle* toggle = shadowsToggle.get()) {
    toggle->setIsOn(shadowQuality != ShadowQuality::Disable);
    toggle->onValueChanged.subscribe(*this, [this](bool on) { OnShadowsChanged(on); });
  }
  if (HudToggle* toggle = invincibilityToggle.get()) {
    if (const Health* health = m_PlayerHealth.get()) toggle->setIsOn(health->invincible);
    toggle->onValueChanged.subscribe(*this, [this](bool on) { OnInvincibilityChanged(on); });
  }
  if (HudToggle* toggle = framerateToggle.get()) {
    if (const FramerateCounter* c = m_FramerateCounter.get()) {
      const engine::TextLabel* label = c->uiText.get();
      // Reads the active flag of the label's object, the same flag OnFramerateCounterChanged
      // writes, so toggle and label start out in agreement.
      toggle->setIsOn(label != nullptr && label->object().activeSelf());
    }
    toggle->onValueChanged.subscribe(*this, [this](bool on) { OnFramerateCounterChanged(on); });
  }
}

void InGameMenuManager::onFrame() {
  const engine::Input* input = engine().system<engine::Input>();
  if (input == nullptr) return;
  engine::SceneObject* root = menuRoot.get();
  // Taken once, before any input is handled, so the tests below all judge the state the frame
  // began with.
  const bool menuOn = root != nullptr && root->activeSelf();
  if (!menuOn && input->worldPointerDown(0)) setPointerFree(engine(), false);
  if (input->keyDown(engine::Key::Escape)) setPointerFree(engine(), true);
  // The pause button works both ways, while cancel counts only with the menu open and so can only
  // close it.
  if (input->buttonDown(GameConstants::k_ButtonNamePauseMenu) ||
      (menuOn && input->buttonDown(GameConstants::k_ButtonNameCancel))) {
    // An open control sheet takes the press for itself: the first press hides the sheet and leaves
    // the menu as it was, the next one reaches the menu.
    if (engine::SceneObject* sheet = controlImage.get(); sheet != nullptr && sheet->activeSelf()) {
      sheet->setActive(false);
      return;
    }
    SetPauseMenuActivation(!menuOn);
  }
  // Gives keyboard or stick navigation a starting point: a push up or down with nothing selected
  // picks the sensitivity slider. An existing selection is left alone.
  if (input->axisRaw(GameConstants::k_AxisNameVertical) != 0.0f) {
    MenuSelection* selection = MenuSelection::of(scene());
    if (selection != nullptr && selection->selected() == nullptr) {
      selection->clear();
      if (engine::Slider* slider = lookSensitivitySlider.get()) selection->select(&slider->object());
    }
  }
}

// Sets every value outright instead of toggling, so repeating a call with the same argument ends
// in the same state. Closing writes 1 to time scale and master volume; it does not bring back
// values from before the menu opened.
void InGameMenuManager::SetPauseMenuActivation(bool active) {
  if (engine::SceneObject* root = menuRoot.get()) root->setActive(active);
  if (active) {
    setPointerFree(engine(), true);
    engine().setTimeScale(0.0f);
    AudioUtility::SetMasterVolume(scene(), volumeWhenMenuOpen);
    // Starts the menu with nothing selected, which lets the next vertical input in onFrame choose
    // the slider.
    if (MenuSelection* selection = MenuSelection::of(scene())) selection->clear();
  } else {
    setPointerFree(engine(), false);
    engine().setTimeScale(1.0f);
    AudioUtility::SetMasterVolume(scene(), 1.0f);
  }
}

void InGameMenuManager::OnMouseSensitivityChanged(float newValue) {
  if (PlayerInputHandler* handler = m_PlayerInputsHandler.get()) handler->lookSensitivity = newValue;
}

void InGameMenuManager::OnShadowsChanged(bool newValue) {
  shadowQuality = newValue ? ShadowQuality::All : ShadowQuality::Disable;
}

void InGameMenuManager::OnInvincibilityChanged(bool newValue) {
  if (Health* health = m_PlayerHealth.get()) health->invincible = newValue;
}

// Switches the label's object and not the counter component, which is what onStart reads back for
// the toggle.
void InGameMenuManager::OnFramerateCounterChanged(bool newValue) {
  if (const FramerateCounter* counter = m_FramerateCounter.get()) {
    if (engine::TextLabel* label = counter->uiText.get()) label->object().setActive(newValue);
  }
}

void InGameMenuManager::OnShowControlButtonClicked(bool show) {
  if (engine::SceneObject* sheet = controlImage.get()) sheet->setActive(show);
}

}  // namespace game
