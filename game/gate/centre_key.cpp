#include "game/gate/centre_key.h"

#include <algorithm>

#include "game/core/stored_keys.h"

namespace game {

namespace {
constexpr int kFullDial = 7;
constexpr std::string_view kPointOfOrigin = "20";
}  // namespace

CentreKeyOutcome centreKeyOutcome(std::string_view level, int adressCount, std::string_view totalAdress,
                                  const FirstStyleWorld& world) {
  if (adressCount != kFullDial || totalAdress == world.ownAddress) return CentreKeyOutcome::Fail;
  const bool endsInOrigin = totalAdress.ends_with(kPointOfOrigin);
  if (level == difficulty::kEasy) return CentreKeyOutcome::Accept;
  if (level == difficulty::kMedium) return endsInOrigin ? CentreKeyOutcome::Accept : CentreKeyOutcome::Fail;
  if (level == difficulty::kHard) {
    const bool listed = std::find(world.hardList.begin(), world.hardList.end(), totalAdress) != world.hardList.end();
    return endsInOrigin && listed ? CentreKeyOutcome::Accept : CentreKeyOutcome::Fail;
  }
  return CentreKeyOutcome::Nothing;
}

}  // namespace game
