/*
 * Runs one world's power-module pickup. At start it reads this world's stored flag and the count
 * shared by all worlds, looks up the HUD objects and sets the module's height. Each frame then
 * handles a tap, writes flag and count back to the settings and redraws the icons from the count.
 * The working values live in the per-world gate and pickup states, not in the component. A row
 * without a zone skips the tap and the unlock message but still shows the count.
 */
#include "game/extras/module_pickup.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/core/picture_paths.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/gate/pointer_ray.h"
#include "game/shared/banner_animator.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
using enum World;

constexpr std::string_view kUnlockText = "Velmor Gate Unlock";

const std::array<ModulePickupRow, 8> kRows = {{
    {.className = "VexcoreDetectCave",
     .world = Cave,
     .zone = "Vexcoreone",
     .presentY = 5.0f,
     .takenY = -125.0f},
    {.className = "VexcoreDetectDesert",
     .world = Desert,
     .zone = "Vexcoreone",
     .presentY = 12.0f,
     .takenY = -112.0f},
    {.className = "VexcoreDetectEgypt",
     .world = HomeWorld,
     .zone = "Vexcoreone",
     .presentY = 225.0f,
     .takenY = -1225.0f,
     .reshowsObjectives = true},
    {.className = "VexcoreDetectForest",
     .world = Forest,
     .zone = "Vexcoreone",
     .presentY = 7.0f,
     .takenY = -127.0f},
    {.className = "VexcoreDetectHunt",
     .world = Hunt,
     .zone = "Vexcoreone",
     .presentY = 80.0f,
     .takenY = -180.0f},
    {.className = "VexcoreDetectLave",
     .world = Lava,
     .zone = "VexcoreLave",
     .presentY = 23.0f,
     .takenY = -123.0f},
    {.className = "VexcoreDetectSnow",
     .world = Snow,
     .zone = "Vexcoreone",
     .presentY = 14.0f,
     .takenY = -114.0f},
    // The home base shows the count only: no module, no message.
    {.className = "VexcoreDetectHaldor", .world = HomeBase, .zone = {}},
}};

void show(const ObjectRef& o, const SpriteRef& sprite) {
  if (auto* p = o.get()) {
    if (auto* image = p->getComponent<engine::Image>()) image->sprite = sprite;
  }
}
}  // namespace

std::span<const ModulePickupRow> modulePickupRows() {
  return kRows;
}

// A world that has no row, such as Space, gets the first one, the cave's, so reordering the table
// changes that fallback.
const ModulePickupRow& modulePickupRow(World world) {
  const auto* row = std::ranges::find(kRows, world, &ModulePickupRow::world);
  return row != kRows.end() ? *row : kRows.front();
}

void ModulePickup::onStart() {
  DiscoveryPart& d = gateState(row_->world).discovery;
  ModulePickupState& p = pickup();
  const std::string_view key = worldInfo(row_->world).moduleKey;
  // An absent key reads as kNotFind, so in a new game the module is waiting.
  d.FindWorldVexcore = settings().getString(key, flags::kNotFind);
  if (!row_->zone.empty()) d.Success2Vexcore = settings().getString(keys::kSuccess2Vexcore, flags::kNo);
  p.FindVexcore = settings().getInt(keys::kFindVexcore, 0);
  if (!row_->zone.empty()) p.Vexcoreone = objectNamed(scene(), row_->zone);
  p.Vexcore1 = objectNamed(scene(), "Vexcore1");
  p.Vexcore2 = objectNamed(scene(), "Vexcore2");
  engine::Resources& res = engine().resources();
  p.VexcoreOn = res.load<engine::Sprite>(pictures::kModuleFound);
  p.VexcoreOFF = res.load<engine::Sprite>(pictures::kModuleNotFound);
  p.LogoPHAREL = res.load<engine::Sprite>(pictures::kSecondStyleLogo);
  p.LogoPHARELOff = res.load<engine::Sprite>(pictures::kSecondStyleLogoLocked);
  p.ImageSelectGate2 = objectNamed(scene(), "Tessan");
  p.Canedas = objectNamed(scene(), "Cadenas");
  if (!row_->zone.empty()) {
    // Only the exact value kNotFind shows the module; with any other string the zone goes to its
    // taken height. In the cave that is 5 against -125.
    setLocalY(p.Vexcoreone, d.FindWorldVexcore == flags::kNotFind ? row_->presentY : row_->takenY);
  }
}

void ModulePickup::takeOnTap() {
  WorldGateState& s = gateState(row_->world);
  if (!pointerPressedThisFrame(engine())) return;
  const std::optional<std::string> hit = objectUnderPointer(engine());
  // The mark may stand anywhere in the name, so an object called "group_12" would count as a hit
  // too.
  if (!hit || hit->find(kModuleMark) == std::string::npos) return;
  // Only the first take counts: a module already taken here adds nothing to the count.
  if (s.discovery.FindWorldVexcore == flags::kFind) return;
  ModulePickupState& p = pickup();
  // Flag and count must change together, because the flag blocks any later take here. In the cave
  // with one module held, a tap makes the count 2 and drops the zone to -125, and showCount
  // unlocks the second style in the same frame.
  s.discovery.FindWorldVexcore = flags::kFind;
  p.FindVexcore += 1;
  setLocalY(p.Vexcoreone, row_->takenY);
  // Lets ObjectivesBanner::onFrame start its banner once more.
  if (row_->reshowsObjectives) s.story.Alreadyobjectif = false;
}

void ModulePickup::showCount() {
  WorldGateState& s = gateState(row_->world);
  ModulePickupState& p = pickup();
  if (p.FindVexcore == 0 || p.FindVexcore == 1) {
    show(p.Vexcore1, p.FindVexcore == 0 ? p.VexcoreOFF : p.VexcoreOn);
    show(p.Vexcore2, p.VexcoreOFF);
    show(p.ImageSelectGate2, p.LogoPHARELOff);
    setLocalY(p.Canedas, kPadlockOver);
  }
  // This runs every frame with the same count, so the flag, set and stored at once, is what keeps
  // the message from repeating. The unlock below tests for two or more instead, since seven worlds
  // hold a module and the count can pass two.
  if (!row_->zone.empty() && p.FindVexcore == kModulesToUnlock && s.discovery.Success2Vexcore == flags::kNo) {
    s.discovery.Success2Vexcore = flags::kYes;
    settings().setString(keys::kSuccess2Vexcore, flags::kYes);
    if (auto* text = s.story.SuccessText.get()) text->setText(std::string(kUnlockText));
    setBannerShown(s.story.SuccessTextAnimation, true);
    fadeBannerIn(s.story.SuccessTextAnimation);
  }
  if (p.FindVexcore >= kModulesToUnlock) {
    show(p.Vexcore1, p.VexcoreOn);
    show(p.Vexcore2, p.VexcoreOn);
    show(p.ImageSelectGate2, p.LogoPHAREL);
    setLocalY(p.Canedas, kPadlockAway);
  }
}

// The tap comes first so that a new count is stored and drawn in the frame it was made.
void ModulePickup::onFrame() {
  if (!row_->zone.empty()) takeOnTap();
  settings().setString(worldInfo(row_->world).moduleKey, gateState(row_->world).discovery.FindWorldVexcore);
  settings().setInt(keys::kFindVexcore, pickup().FindVexcore);
  showCount();
}

}  // namespace game
