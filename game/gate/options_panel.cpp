#include "game/gate/options_panel.h"

#include <span>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/text_label.h"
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
  std::string DiscoveryPart::*flag;
  std::string_view key;
  std::string_view fallback;
  std::string_view scene;
};
const PlanetFlag kPlanetFlags[] = {
    {&DiscoveryPart::planetEgypt, keys::kPlanetEgypt, flags::kLowerTrue, scenes::kHomeWorld},
    {&DiscoveryPart::planetForest, keys::kPlanetForest, flags::kLowerTrue, scenes::kForest},
    {&DiscoveryPart::planetLave, keys::kPlanetLave, flags::kLowerFalse, scenes::kLava},
    {&DiscoveryPart::planetSnow, keys::kPlanetSnow, flags::kLowerFalse, scenes::kSnow},
    {&DiscoveryPart::planetCave, keys::kPlanetCave, flags::kLowerFalse, scenes::kCave},
    {&DiscoveryPart::planetDesert, keys::kPlanetDesert, flags::kLowerFalse, scenes::kDesert},
    {&DiscoveryPart::planetHunt, keys::kPlanetHunt, flags::kLowerFalse, scenes::kHunt},
    {&DiscoveryPart::planetEarth, keys::kPlanetEarth, flags::kLowerFalse, scenes::kHomeBase},
};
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
  if (s.style.GateInPlace == flags::kGateOrvel) open(kPageShown, kPanelAway);
  if (s.style.GateInPlace == flags::kGateTessan) {
    open(kPanelAway, kPageShown);
    s.style.TessanCommandButtonSelected = 1;
  }
  s.panels.OptionShow = false;
}

void showTutorial(WorldGateState& s, engine::SettingsStore& store) {
  if (s.panels.TutorialShow && s.panels.PanelOptionNumberTuto == 1 &&
      s.panels.AlreadyTutorialShow == flags::kFalse && s.panels.CloseTutorial == flags::kFalse) {
    setLocal(s.panels.Options, kPanelShown);
    setLocal(s.panels.Tutorial, kTutorialShown);
    s.panels.TutorialShow = false;
    s.panels.AlreadyTutorialShow = flags::kTrue;
    s.panels.CloseTutorial = flags::kTrue;
    store.setString(keys::kAlreadyTutorialShow, flags::kTrue);
    store.setString(keys::kCloseTutorial, flags::kTrue);
    return;
  }
  setLocal(s.panels.Options, kPanelAway);
  setLocal(s.panels.Tutorial, kPanelAway);
  s.panels.TutorialShow = false;
  s.panels.PanelOptionNumberTuto = 1;
}

void discoverPlanet(WorldGateState& s, engine::SettingsStore& store, std::string_view sceneName, bool withEarth) {
  // The Earth row is the table's last.
  const std::span<const PlanetFlag> rows(kPlanetFlags, withEarth ? std::size(kPlanetFlags) : std::size(kPlanetFlags) - 1);
  for (const PlanetFlag& p : rows) s.discovery.*p.flag = store.getString(p.key, p.fallback);
  for (const PlanetFlag& p : rows) {
    if (s.discovery.*p.flag == flags::kLowerFalse && sceneName == p.scene)
      s.discovery.*p.flag = flags::kLowerTrue;
  }
  for (const PlanetFlag& p : rows) store.setString(p.key, s.discovery.*p.flag);
}

void hideDisplay(WorldGateState& s, bool withEarth) {
  if (s.discovery.planetEgypt != flags::kLowerFalse) {
    if (auto* o = s.discovery.SymboleEgypt.get()) o->setActive(true);
  }
  if (s.discovery.planetForest != flags::kLowerFalse) {
    if (auto* o = s.discovery.SymboleForest.get()) o->setActive(true);
  }
  if (withEarth)
    setText(s.discovery.UnkonwPlanetEarth,
            s.discovery.planetEarth == flags::kLowerFalse ? kUnknownPlanet : kEarthPlanet);
  struct Entry {
    const ObjectRef& symbol;
    const std::string& flag;
    const TextRef& label;
    float knownY;
  };
  const Entry entries[] = {
      {s.discovery.SymboleLave, s.discovery.planetLave, s.discovery.UnkonwSymboleLave, 86.0f},
      {s.discovery.SymboleSnow, s.discovery.planetSnow, s.discovery.UnkonwSymboleSnow, -58.0f},
      {s.discovery.SymboleCave, s.discovery.planetCave, s.discovery.UnkonwSymboleCave, -217.0f},
      {s.discovery.SymboleDesert, s.discovery.planetDesert, s.discovery.UnkonwSymboleDesert, -386.0f},
      {s.discovery.SymboleHunt, s.discovery.planetHunt, s.discovery.UnkonwSymboleHunt, -226.0f},
      {s.discovery.SymboleEarth, s.discovery.planetEarth, s.discovery.UnkonwSymboleEarth, -370.0f},
  };
  for (const Entry& e : std::span<const Entry>(entries, withEarth ? std::size(entries) : std::size(entries) - 1)) {
    const bool unknown = e.flag == flags::kLowerFalse;
    setLocalY(e.symbol, unknown ? kEntryAway : e.knownY);
    setText(e.label, unknown ? kUnknownAddress : std::string_view());
  }
}

void resetPosition(WorldGateState& s, engine::Vec3 position, engine::Vec3 euler) {
  if (auto* player = s.world.Player.get()) {
    player->setLocalPosition(position);
    player->setEulerAngles(euler);
  }
}

void resetPosition(WorldGateState& s, engine::Vec3 position) {
  setLocal(s.world.Player, position);
}

void changeOptionPlus1(WorldGateState& s) {
  if (s.panels.PanelOptionNumber == 1) s.panels.PanelOptionNumber = 2;
}
void changeOptionPlus1(WorldGateState& s, engine::Log& log) {
  log.info("PanelOptionNumber : " + std::to_string(s.panels.PanelOptionNumber));
  changeOptionPlus1(s);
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
  const bool firstOn = first != nullptr && first->enabled();
  if (first != nullptr) first->setEnabled(!firstOn);
  if (second != nullptr) second->setEnabled(firstOn);
}

}  // namespace game::options
