#include "game/gate/options_panel.h"

#include <span>

#include "engine/core/log.h"
#include "engine/settings/settings_store.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/shared/scene_helpers.h"

namespace game::options {

namespace {
constexpr engine::Vec3 kPanelAway{0.0f, -2000.0f, 0.0f};
constexpr engine::Vec3 kPanelShown{0.0f, 31.0f, 0.0f};
constexpr engine::Vec3 kPageShown{0.0f, 0.0f, 0.0f};
constexpr engine::Vec3 kTutorialShown{0.0f, -31.0f, 0.0f};
constexpr float kEntryAway = -2000.0f;
constexpr std::string_view kUnknownAddress = "Unknow Adress";
constexpr std::string_view kUnknownPlanet = "Unknow Planet";
constexpr std::string_view kEarthPlanet = "Earth Planet";

void setText(const TextRef& label, std::string_view text) {
  if (auto* l = label.get()) l->setText(std::string(text));
}

struct PlanetFlag {
  std::string WorldGateState::*flag;
  std::string_view key;
  std::string_view fallback;
  std::string_view scene;
};
const PlanetFlag kPlanetFlags[] = {
    {&WorldGateState::planetEgypt, keys::kPlanetEgypt, flags::kLowerTrue, scenes::kHomeWorld},
    {&WorldGateState::planetForest, keys::kPlanetForest, flags::kLowerTrue, scenes::kForest},
    {&WorldGateState::planetLave, keys::kPlanetLave, flags::kLowerFalse, scenes::kLava},
    {&WorldGateState::planetSnow, keys::kPlanetSnow, flags::kLowerFalse, scenes::kSnow},
    {&WorldGateState::planetCave, keys::kPlanetCave, flags::kLowerFalse, scenes::kCave},
    {&WorldGateState::planetDesert, keys::kPlanetDesert, flags::kLowerFalse, scenes::kDesert},
    {&WorldGateState::planetHunt, keys::kPlanetHunt, flags::kLowerFalse, scenes::kHunt},
    {&WorldGateState::planetEarth, keys::kPlanetEarth, flags::kLowerFalse, scenes::kHomeBase},
};
}  // namespace

void showOptions(WorldGateState& s) {
  if (!s.OptionShow) {
    setLocal(s.Options, kPanelAway);
    setLocal(s.OrvelOption, kPanelAway);
    setLocal(s.TessanOption, kPanelAway);
    s.OptionShow = true;
    s.PanelOptionNumber = 1;
    return;
  }
  // The page of the installed style shows; with any other style value nothing moves.
  auto open = [&s](engine::Vec3 orvelPage, engine::Vec3 tessanPage) {
    setLocal(s.Options, kPanelShown);
    setLocal(s.OrvelOption, orvelPage);
    setLocal(s.TessanOption, tessanPage);
    setLocal(s.Tutorial, kPanelAway);
    s.PanelOptionNumber = 1;
  };
  if (s.GateInPlace == flags::kGateOrvel) open(kPageShown, kPanelAway);
  if (s.GateInPlace == flags::kGateTessan) {
    open(kPanelAway, kPageShown);
    s.TessanCommandButtonSelected = 1;
  }
  s.OptionShow = false;
}

void showTutorial(WorldGateState& s, engine::SettingsStore& store) {
  if (s.TutorialShow && s.PanelOptionNumberTuto == 1 && s.AlreadyTutorialShow == flags::kFalse &&
      s.CloseTutorial == flags::kFalse) {
    setLocal(s.Options, kPanelShown);
    setLocal(s.Tutorial, kTutorialShown);
    s.TutorialShow = false;
    s.AlreadyTutorialShow = flags::kTrue;
    s.CloseTutorial = flags::kTrue;
    store.setString(keys::kAlreadyTutorialShow, flags::kTrue);
    store.setString(keys::kCloseTutorial, flags::kTrue);
    return;
  }
  setLocal(s.Options, kPanelAway);
  setLocal(s.Tutorial, kPanelAway);
  s.TutorialShow = false;
  s.PanelOptionNumberTuto = 1;
}

void discoverPlanet(WorldGateState& s, engine::SettingsStore& store, std::string_view sceneName, bool withEarth) {
  // The Earth row is the table's last.
  const std::span<const PlanetFlag> rows(kPlanetFlags, withEarth ? std::size(kPlanetFlags) : std::size(kPlanetFlags) - 1);
  for (const PlanetFlag& p : rows) s.*p.flag = store.getString(p.key, p.fallback);
  for (const PlanetFlag& p : rows) {
    if (s.*p.flag == flags::kLowerFalse && sceneName == p.scene) s.*p.flag = flags::kLowerTrue;
  }
  for (const PlanetFlag& p : rows) store.setString(p.key, s.*p.flag);
}

void hideDisplay(WorldGateState& s, bool withEarth) {
  if (s.planetEgypt != flags::kLowerFalse) {
    if (auto* o = s.SymboleEgypt.get()) o->setActive(true);
  }
  if (s.planetForest != flags::kLowerFalse) {
    if (auto* o = s.SymboleForest.get()) o->setActive(true);
  }
  if (withEarth) setText(s.UnkonwPlanetEarth, s.planetEarth == flags::kLowerFalse ? kUnknownPlanet : kEarthPlanet);
  struct Entry {
    const ObjectRef& symbol;
    const std::string& flag;
    const TextRef& label;
    float knownY;
  };
  const Entry entries[] = {
      {s.SymboleLave, s.planetLave, s.UnkonwSymboleLave, 86.0f},
      {s.SymboleSnow, s.planetSnow, s.UnkonwSymboleSnow, -58.0f},
      {s.SymboleCave, s.planetCave, s.UnkonwSymboleCave, -217.0f},
      {s.SymboleDesert, s.planetDesert, s.UnkonwSymboleDesert, -386.0f},
      {s.SymboleHunt, s.planetHunt, s.UnkonwSymboleHunt, -226.0f},
      {s.SymboleEarth, s.planetEarth, s.UnkonwSymboleEarth, -370.0f},
  };
  for (const Entry& e : std::span<const Entry>(entries, withEarth ? std::size(entries) : std::size(entries) - 1)) {
    const bool unknown = e.flag == flags::kLowerFalse;
    setLocalY(e.symbol, unknown ? kEntryAway : e.knownY);
    setText(e.label, unknown ? kUnknownAddress : std::string_view());
  }
}

void resetPosition(WorldGateState& s, engine::Vec3 position, engine::Vec3 euler) {
  if (auto* player = s.Player.get()) {
    player->setLocalPosition(position);
    player->setEulerAngles(euler);
  }
}

void resetPosition(WorldGateState& s, engine::Vec3 position) { setLocal(s.Player, position); }

void changeOptionPlus1(WorldGateState& s) {
  if (s.PanelOptionNumber == 1) s.PanelOptionNumber = 2;
}
void changeOptionPlus1(WorldGateState& s, engine::Log& log) {
  log.info("PanelOptionNumber : " + std::to_string(s.PanelOptionNumber));
  changeOptionPlus1(s);
}
void changeOptionMoins1(WorldGateState& s) {
  if (s.PanelOptionNumber == 2) s.PanelOptionNumber = 1;
}
void changeOptionPlus1Tuto(WorldGateState& s) {
  if (s.PanelOptionNumberTuto == 1) s.PanelOptionNumberTuto = 2;
}
void changeOptionMoins1Tuto(WorldGateState& s) {
  if (s.PanelOptionNumberTuto == 2) s.PanelOptionNumberTuto = 1;
}

void switchCamera(WorldGateState& s) {
  engine::Camera* first = s.FirstCamera.get();
  engine::Camera* second = s.SecondCamera.get();
  const bool firstOn = first != nullptr && first->enabled();
  if (first != nullptr) first->setEnabled(!firstOn);
  if (second != nullptr) second->setEnabled(firstOn);
}

}  // namespace game::options
