// The three tabs: which panel and which pair of titles is in view, and the typed titles.
#include <string>

#include "game/consoles/console_helpers.h"
#include "game/consoles/second_style_console.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kTitleShownX = -92.2f;
constexpr float kTitleAwayX = -4092.2f;

// The member pointer lets one constant table serve every console's own state.
struct TabPanel {
  ObjectRef ConsoleState::*panel;
  engine::Vec3 shown;
  engine::Vec3 away;
};
constexpr std::array<TabPanel, kConsoleTabs + 1> kTabPanels = {{
    {nullptr, {}, {}},
    {&ConsoleState::ScroolViewCommand1, {-17.2f, -22.0f, 0.0f}, {-17.2f, -2000.0f, 0.0f}},
    {&ConsoleState::ScroolViewCommand2, {-17.2f, -22.0f, 0.0f}, {-17.2f, -2000.0f, 0.0f}},
    {&ConsoleState::PanelSelectGateVelmor, {-2.0f, -25.0f, 0.0f}, {-2.0f, -2000.0f, 0.0f}},
}};

// Changes x alone and keeps the label's y and z; an empty reference is skipped.
void placeLabel(const TextRef& label, float x) {
  if (auto* l = label.get()) {
    engine::SceneObject& o = l->object();
    o.setLocalPosition({x, o.localPosition().y, o.localPosition().z});
  }
}
}  // namespace

void SecondStyleConsole::placeTitleLabels(int tab) {
  for (int t = 1; t <= kConsoleTabs; ++t)
    placeLabel(c_->TextVelmor[t], t == tab ? kTitleShownX : kTitleAwayX);
  for (int t = 1; t <= kConsoleTabs; ++t)
    placeLabel(c_->TextVelmorAncien[t], t == tab ? kTitleShownX : kTitleAwayX);
}

void SecondStyleConsole::startTitle(int tab) {
  // Marked before the first step runs, so nothing started from within it can start a second one.
  f_.inprogress[tab] = true;
  startRoutine(ShowText(tab));
}

// Moves the titles at once, but the panels only follow when tabBlock next runs. A title still
// typing is not restarted, and the title of the tab being left types on out of view.
void SecondStyleConsole::CommandVelmorButton(int tab) {
  world_->style.TessanCommandButtonSelected = tab;
  placeTitleLabels(tab);
  playUnlessPlaying(c_->PressConsole2);
  if (!f_.inprogress[tab]) startTitle(tab);
}

// Because this runs every frame, the selected tab's title starts over as soon as its routine ends.
// Other tabs' titles finish and then stay idle.
void SecondStyleConsole::tabBlock() {
  for (int t = 1; t <= kConsoleTabs; ++t) {
    const TabPanel& p = kTabPanels[t];
    if (world_->style.TessanCommandButtonSelected == t) {
      setLocal(c_->*p.panel, p.shown);
      if (!f_.inprogress[t]) startTitle(t);
    } else {
      setLocal(c_->*p.panel, p.away);
    }
  }
}

engine::Routine SecondStyleConsole::ShowText(int tab) {
  // Tabs count from 1 and titles from 0, so tab 1 plays titles[0].
  const TitleScript& script = row_->rules->titles[static_cast<std::size_t>(tab - 1)];
  const std::string title(script.title);
  const std::size_t length = title.size();
  const TextRef plain = c_->TextVelmor[tab];
  const TextRef ancient = c_->TextVelmorAncien[tab];
  console::setText(plain, "");
  console::setText(ancient, title);
  co_await engine::waitSeconds(script.firstWait);
  const bool tabled = !script.plainSteps.empty();
  const std::size_t steps = tabled ? script.plainSteps.size() : length;
  // Each character stands in its own column: the plain line keeps the title's length.
  for (std::size_t k = 1; k <= steps; ++k) {
    const std::size_t shown = tabled ? script.plainSteps[k - 1] : k;
    // The count shown must not exceed the length, or the unsigned subtraction wraps. With 6 of 21
    // characters the line is "Select" and 15 spaces.
    console::setText(plain, title.substr(0, shown) + std::string(length - shown, ' '));
    if (tabled) {
      // Skipping spaces starts the ancient rest on a letter: in "Select a planet to dial", a cut
      // at 6 moves to 7, giving 7 spaces and "a planet to dial".
      std::size_t from = script.ancientSteps[k - 1];
      while (from < length && title[from] == ' ') ++from;
      const std::size_t shortBy =
          script.ancientShortFrom > 0 && k >= static_cast<std::size_t>(script.ancientShortFrom) ? 1 : 0;
      console::setText(ancient, std::string(from - shortBy, ' ') + title.substr(from));
    } else {
      console::setText(ancient, std::string(k, ' ') + title.substr(k));
    }
    co_await engine::waitSeconds(k == steps ? script.lastCharWait : script.charWait);
  }
  // Writes the whole title because a step table may end short of it. A zero hold skips this, so
  // the last step must then already show everything.
  if (script.hold > 0.0f) {
    console::setText(plain, title);
    co_await engine::waitSeconds(script.hold);
  }
  // Cleared only after the last wait, which lets tabBlock or a button press start the title again.
  f_.inprogress[tab] = false;
}

}  // namespace game
