#include "game/space/framework/hud/hud_distance_lookup.h"

#include <fmt/format.h>

#include <cmath>

#include "game/shared/spawn_helpers.h"

namespace game::zeltra {

namespace {

constexpr int kMetresPerKilometre = 1000;
constexpr float kFinestResolution = 0.001f;
constexpr float kCoarsestResolution = 1.0f;

// Scenes store a resolution that a whole number of steps fills a kilometre with; one that does not (or
// none) is brought there, so that the tables never divide by nothing.
float wholeStepsResolution(float resolution) {
  if (!(resolution >= kFinestResolution)) resolution = kFinestResolution;
  if (resolution > kCoarsestResolution) resolution = kCoarsestResolution;
  return 1.0f / static_cast<float>(roundHalfEven(1.0f / resolution));
}

const std::string& entry(const std::vector<std::string>& table, double index) {
  if (!(index >= 0.0) || index >= static_cast<double>(table.size()))
    return HUDDistanceLookup::s_OutOfRangeLabel;
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

void HUDDistanceLookup::onCreate() {
  instance.claim(*this);
  s_DistanceLookupKilometres.clear();
  s_DistanceLookupMetres.clear();
  kilometreResolution = wholeStepsResolution(kilometreResolution);
  s_NumEntriesPerKilometre = roundHalfEven(1.0f / kilometreResolution);
  if (maxRangeInMetres >= kMetresPerKilometre) {
    for (int k = 0; k < maxRangeInMetres / kMetresPerKilometre; ++k) {
      for (int j = 0; j < s_NumEntriesPerKilometre; ++j) {
        const float kilometres = kilometreResolution * static_cast<float>(j) + static_cast<float>(k);
        s_DistanceLookupKilometres.push_back(fmt::format("{:.1f} KM", kilometres));
      }
    }
  }
  for (int m = 0; m < thresholdKM; ++m) s_DistanceLookupMetres.push_back(fmt::format("{} M", m));
  s_KilometreResolution = kilometreResolution;
  s_OutOfRangeLabel = outOfRangeLabel;
  s_ThresholdKM = thresholdKM;
}

std::string HUDDistanceLookup::Lookup(float distanceInMetres) {
  if (distanceInMetres < static_cast<float>(s_ThresholdKM)) {
    return entry(s_DistanceLookupMetres, std::trunc(distanceInMetres));
  }
  // In single precision, as the distances come: 300 m is 0.3 km / 0.1 = 3 steps, not 2.9999.
  const float kilometres = distanceInMetres / static_cast<float>(kMetresPerKilometre);
  const float whole = std::trunc(kilometres);
  const float steps = std::trunc((kilometres - whole) / s_KilometreResolution);
  return entry(s_DistanceLookupKilometres,
               static_cast<double>(steps) + static_cast<double>(whole) * s_NumEntriesPerKilometre);
}

}  // namespace game::zeltra
