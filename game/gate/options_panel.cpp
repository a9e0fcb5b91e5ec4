/*
 * Works the panels, the player's position and the cameras of whichever world's state is passed in.
 * Panels are never switched off here: they are hidden by moving them far below and shown by moving
 * them back. The flags and page numbers in the state record what the next call has to do, so they
 * must change together with the positions.
 */
#include "game/gate/options_panel.h"

#include "engine/camera/camera.h"
#include "engine/settings/settings_store.h"
#include "game/core/stored_keys.h"
#include "game/shared/scene_helpers.h"

namespace game::options {

namespace {
constexpr engine::Vec3 kPanelAway{0.0f, -2000.0f, 0.0f};
constexpr engine::Vec3 kPanelShown{0.0f, 31.0f, 0.0f};
constexpr engine::Vec3 kPageShown{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kTutorialShown{0.0f, -31.0f, 0.0f};
}  // namespace

void showOptions(WorldGateState& s) {
  if (!s.panels.OptionShow) {
    setLocal(s.panels.Options, kPanelAway);
    setLocal(s.panels.OrvelOption, kPanelAway);
    setLocal(s.panels.TessanOption, kPanelAway);
    s.panels.OptionShow = true;
    s.panels.PanelOptionNumber = 1;
    return;
  }
  // The page of the installed style shows; with any other style value nothing moves.
  auto open = [&s](engine::Vec3 orvelPage, engine::Vec3 tessanPage) {
    setLocal(s.panels.Options, kPanelShown);
    setLocal(s.panels.OrvelOption, orvelPage);
    setLocal(s.panels.TessanOption, tessanPage);
    setLocal(s.panels.Tutorial, kPanelAway);
    s.panels.PanelOptionNumber = 1;
  };
  // The style text decides which page comes into view, and the other page is sent away in the same
  // call, so the two never show together.
  if (s.style.GateInPlace == flags::kGateOrvel) open(kPageShown, kPanelAway);
  if (s.style.GateInPlace == flags::kGateTessan) {
    open(kPanelAway, kPageShown);
    s.style.TessanCommandButtonSelected = 1;
  }
  // Cleared even when the style matched neither page, so the next call takes the hiding branch.
  s.panels.OptionShow = false;
}

void showTutorial(WorldGateState& s, engine::SettingsStore& store) {
  // Opens only from page 1 and while both stored flags are still false. Any other call falls
  // through to the closing below, which also puts the options panel away.
  if (s.panels.TutorialShow && s.panels.PanelOptionNumberTuto == 1 &&
      s.panels.AlreadyTutorialShow == flags::kFalse && s.panels.CloseTutorial == flags::kFalse) {
    setLocal(s.panels.Options, kPanelShown);
    setLocal(s.panels.Tutorial, kTutorialShown);
    s.panels.TutorialShow = false;
    s.panels.AlreadyTutorialShow = flags::kTrue;
    s.panels.CloseTutorial = flags::kTrue;
    // Stored as well as set in the state, so that a later run that reads these keys knows the
    // tutorial was shown.
    store.setString(keys::kAlreadyTutorialShow, flags::kTrue);
    store.setString(keys::kCloseTutorial, flags::kTrue);
    return;
  }
  setLocal(s.panels.Options, kPanelAway);
  setLocal(s.panels.Tutorial, kPanelAway);
  s.panels.TutorialShow = false;
  s.panels.PanelOptionNumberTuto = 1;
}

void resetPosition(WorldGateState& s, engine::Vec3 position, std::optional<engine::Vec3> euler) {
  if (auto* player = s.world.Player.get()) {
    player->setLocalPosition(position);
    if (euler) player->setEulerAngles(*euler);
  }
}

void changeOptionPlus1(WorldGateState& s) {
  // Pages stop at the ends and do not wrap: on page 2 this does nothing.
  if (s.panels.PanelOptionNumber == 1) s.panels.PanelOptionNumber = 2;
}
void changeOptionMoins1(WorldGateState& s) {
  if (s.panels.PanelOptionNumber == 2) s.panels.PanelOptionNumber = 1;
}
void changeOptionPlus1Tuto(WorldGateState& s) {
  if (s.panels.PanelOptionNumberTuto == 1) s.panels.PanelOptionNumberTuto = 2;
}
void changeOptionMoins1Tuto(WorldGateState& s) {
  if (s.panels.PanelOptionNumberTuto == 2) s.panels.PanelOptionNumberTuto = 1;
}

void switchCamera(WorldGateState& s) {
  engine::Camera* first = s.world.FirstCamera.get();
  engine::Camera* second = s.world.SecondCamera.get();
  // Without a second view there is nothing to switch to: the main one stays on.
  if (second == nullptr) return;
  // Read before either camera changes, because the second takes over the first one's old state. If
  // the first was on, it goes off and the second comes on; the next call reverses that.
  const bool firstOn = first != nullptr && first->enabled();
  if (first != nullptr) first->setEnabled(!firstOn);
  if (second != nullptr) second->setEnabled(firstOn);
}

}  // namespace game::options
