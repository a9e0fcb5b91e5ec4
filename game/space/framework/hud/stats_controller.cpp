/*
 * Fills the stats panels for a selected vehicle or module. Each concrete controller gathers its
 * overrides at creation, passes them every new item list, and on ShowStats lets them try in order
 * before falling back to the item's own label and description. The templates in the unnamed
 * namespace hold that logic for both kinds, so the two controllers differ only in their types.
 * Rows come from a pool: ClearStatsInstances switches them off and GetStatsInstance hands them out
 * again.
 */
#include "game/space/framework/hud/stats_controller.h"

#include "engine/scene/scene.h"
#include "game/space/framework/modules/module.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {

namespace {

// Every override of the kind in the controller's hierarchy, told who owns it.
template <class Override, class Owner>
std::vector<engine::Handle<Override>> collectOverrides(Owner& owner) {
  std::vector<engine::Handle<Override>> found;
  for (Override* o : owner.object().template getComponentsInChildren<Override>()) {
    o->statsController = engine::Handle<Owner>(&owner);
    found.emplace_back(o);
  }
  return found;
}

// Every override hears of the new list, in list order.
template <class Override, class Item>
void tellOverrides(const std::vector<engine::Handle<Override>>& overrides,
                   void (Override::*updated)(const std::vector<engine::Handle<Item>>&),
                   const std::vector<engine::Handle<Item>>& items) {
  for (const auto& o : overrides) {
    // A handle whose override has gone is skipped, and the rest still hear of the list.
    if (Override* over = o.get()) (over->*updated)(items);
  }
}

// The first override that fills the panel ends the search; without one, the item's own words.
template <class Item, class Override>
void showThrough(StatsController& panel, const std::vector<engine::Handle<Override>>& overrides, Item* item) {
  // Runs before the null test, so showing no item still empties the rows; the label and
  // description keep their old words.
  panel.ClearStatsInstances();
  if (item == nullptr) return;
  for (const auto& o : overrides) {
    // Nothing clears the rows between two tries, so an override that returns false should not have
    // taken any.
    if (Override* over = o.get(); over != nullptr && over->ShowStats(*item)) return;
  }
  if (TamrikText* text = panel.LabelText()) text->setText(item->Label());
  if (TamrikText* text = panel.DescriptionText()) text->setText(item->Description());
}

}  // namespace

void StatsController::SetActivated(bool activated) {
  if (engine::SceneObject* panel = statsObject.get()) panel->setActive(activated);
}

StatsInstance* StatsController::GetStatsInstance() {
  for (const auto& row : statsInstances) {
    StatsInstance* instance = row.get();
    // An active row counts as taken. Switching the found row on at once keeps the next call from
    // handing out the same one.
    if (instance == nullptr || instance->object().activeSelf()) continue;
    instance->object().setActive(true);
    return instance;
  }
  const StatsInstance* source = statsInstanceTemplate.get();
  if (source == nullptr) return nullptr;
  engine::SceneObject& made = scene().instantiate(source->object(), statsInstanceParent.get());
  made.setActive(true);
  StatsInstance* instance = made.getComponent<StatsInstance>();
  // The new row joins the pool. With three rows pooled, an item that needs five makes two more,
  // and a later item that needs four makes none.
  statsInstances.emplace_back(instance);
  return instance;
}

void StatsController::ClearStatsInstances() {
  for (const auto& row : statsInstances) {
    if (StatsInstance* instance = row.get()) instance->object().setActive(false);
  }
}

void VehicleStatsController::onCreate() {
  // Gathered once and replacing whatever the field held; an override added to the hierarchy later
  // is not picked up.
  vehicleStatsOverrideControllers = collectOverrides<VehicleStatsOverrideController>(*this);
}

void VehicleStatsController::VehiclesList(std::vector<engine::Handle<Vehicle>> vehicles) {
  // Stored first, because the overrides are given a reference to the member and not to the
  // argument, which is empty after the move.
  vehiclesList = std::move(vehicles);
  tellOverrides(vehicleStatsOverrideControllers, &VehicleStatsOverrideController::OnVehiclesListUpdated,
                vehiclesList);
}

void VehicleStatsController::ShowStats(Vehicle* vehicle) {
  showThrough(*this, vehicleStatsOverrideControllers, vehicle);
}

void ModuleStatsController::onCreate() {
  moduleStatsOverrideControllers = collectOverrides<ModuleStatsOverrideController>(*this);
}

void ModuleStatsController::ModulesList(std::vector<engine::Handle<Module>> modules) {
  modulesList = std::move(modules);
  tellOverrides(moduleStatsOverrideControllers, &ModuleStatsOverrideController::OnModulesListUpdated,
                modulesList);
}

void ModuleStatsController::ShowStats(Module* module) {
  showThrough(*this, moduleStatsOverrideControllers, module);
}

}  // namespace game::zeltra
