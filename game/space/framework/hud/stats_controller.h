#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "game/space/framework/hud/stats_instance.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

class Module;
class ModuleStatsController;
class ModuleType;
class Vehicle;
class VehicleClass;
class VehicleStatsController;

// A stats panel of the loadout menu: the selected item's name, description and stat rows. Rows are
// reused: a row left inactive is taken before a new one is made from the template.
class StatsController : public engine::ComponentOf<StatsController> {
 public:
  engine::Handle<engine::SceneObject> statsObject;
  engine::Handle<TamrikText> labelText;
  engine::Handle<TamrikText> descriptionText;
  engine::Handle<StatsInstance> statsInstanceTemplate;  // on the root of an object template
  std::vector<engine::Handle<StatsInstance>> statsInstances;
  engine::Handle<engine::SceneObject> statsInstanceParent;

  TamrikText* LabelText() const { return labelText.get(); }
  TamrikText* DescriptionText() const { return descriptionText.get(); }

  virtual void SetActivated(bool activated);
  // Without a template, and with every row in use, none.
  virtual StatsInstance* GetStatsInstance();
  virtual void ClearStatsInstances();
};

// Supplies the rows of the vehicles it knows; the base knows none.
class VehicleStatsOverrideController : public engine::ComponentOf<VehicleStatsOverrideController> {
 public:
  engine::Handle<VehicleClass> vehicleClass;
  engine::Handle<VehicleStatsController> statsController;

  virtual void OnVehiclesListUpdated(const std::vector<engine::Handle<Vehicle>>& /*vehicles*/) {}
  // True when it has filled the panel.
  virtual bool ShowStats(Vehicle& /*vehicle*/) { return false; }
};

// Supplies the rows of the modules it knows; the base knows none.
class ModuleStatsOverrideController : public engine::ComponentOf<ModuleStatsOverrideController> {
 public:
  engine::Handle<ModuleType> moduleType;
  engine::Handle<ModuleStatsController> statsController;

  virtual void OnModulesListUpdated(const std::vector<engine::Handle<Module>>& /*modules*/) {}
  // True when it has filled the panel.
  virtual bool ShowStats(Module& /*module*/) { return false; }
};

// The panel of the ship on offer; an override that knows the ship fills it, otherwise its label and
// description are shown.
class VehicleStatsController : public engine::ComponentOf<VehicleStatsController, StatsController> {
 public:
  std::vector<engine::Handle<VehicleStatsOverrideController>> vehicleStatsOverrideControllers;

  void onCreate() override;
  void VehiclesList(std::vector<engine::Handle<Vehicle>> vehicles);
  void ShowStats(Vehicle* vehicle);

 private:
  std::vector<engine::Handle<Vehicle>> vehiclesList;
};

// The panel of the module on offer, likewise.
class ModuleStatsController : public engine::ComponentOf<ModuleStatsController, StatsController> {
 public:
  std::vector<engine::Handle<ModuleStatsOverrideController>> moduleStatsOverrideControllers;

  void onCreate() override;
  void ModulesList(std::vector<engine::Handle<Module>> modules);
  void ShowStats(Module* module);

 private:
  std::vector<engine::Handle<Module>> modulesList;
};

}  // namespace game::zeltra
