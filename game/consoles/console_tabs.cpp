// The three tabs: which panel and which pair of titles is in view, and the typed titles.
#include <string>

#include "game/consoles/console_helpers.h"
#include "game/consoles/second_style_console.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
constexpr float kTitleShownX = -92.2f;
constexpr float kTitleAwayX = -4092.2f;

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

void SecondStyleConsole::CommandVelmorButton(int tab) {
  world_->style.TessanCommandButtonSelected = tab;
  placeTitleLabels(tab);
  playUnlessPlaying(c_->PressConsole2);
  if (!f_.inprogress[tab]) startTitle(tab);
}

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
  const TitleScript& script = row_->rules->titles[static_cast<std::size_t>(tab - 1)];
  const std::string title(script.title);
  const std::size_t length = title.size();
  const TextRef plain = c_->TextVelmor[tab];
  const TextRef ancient = c_->TextVelmorAncien[tab];
  console::setText(plain, "");
  console::setText(ancient, title);
  co_await engine::waitSeconds(script.firstWait);
  // Each character stands in one of the two labels, in its own column: both stay the title's length.
  for (std::size_t k = 1; k <= length; ++k) {
    console::setText(plain, title.substr(0, k) + std::string(length - k, ' '));
    console::setText(ancient, std::string(k, ' ') + title.substr(k));
    co_await engine::waitSeconds(k == length ? script.lastCharWait : script.charWait);
  }
  if (script.hold > 0.0f) co_await engine::waitSeconds(script.hold);
  f_.inprogress[tab] = false;
}

}  // namespace game
