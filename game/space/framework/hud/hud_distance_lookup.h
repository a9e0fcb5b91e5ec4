#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/space/framework/world/scene_wide_instance.h"

namespace game::zeltra {

// Distance labels made once ("150 M", "1.2 KM"), so that target boxes need not format a text per box per
// frame. The tables are class-wide: every lookup created rebuilds them from its own settings (a second
// one in a scene too, before its object goes), and they outlive the scene.
class HUDDistanceLookup : public engine::ComponentOf<HUDDistanceLookup> {
 public:
  static constexpr const char* kDefaultOutOfRangeLabel = "OutOfRange";

  int maxRangeInMetres = 10000;
  std::string outOfRangeLabel = kDefaultOutOfRangeLabel;
  float kilometreResolution = 0.1f;  // kilometres per label
  int thresholdKM = 200;             // metres; below it the labels count metres

  static HUDDistanceLookup* Instance() { return instance.get(); }

  void onCreate() override;
  // Uses the class-wide tables only: out-of-range text past them (and for a negative distance).
  static std::string Lookup(float distanceInMetres);

  inline static std::string s_OutOfRangeLabel = kDefaultOutOfRangeLabel;
  inline static float s_KilometreResolution = 0.1f;
  inline static int s_NumEntriesPerKilometre = 0;
  inline static int s_ThresholdKM = 200;
  inline static std::vector<std::string> s_DistanceLookupKilometres;
  inline static std::vector<std::string> s_DistanceLookupMetres;

 private:
  inline static SceneWideInstance<HUDDistanceLookup> instance;
};

}  // namespace game::zeltra
