/*
 * Judges a dialled address from its arguments alone and changes no state, so acting on the result
 * is left to the caller. The tests run in a fixed order, length, own address, then the
 * difficulty's rule, and the first that applies decides.
 */
#include "game/gate/centre_key.h"

#include <algorithm>

#include "game/core/stored_keys.h"

namespace game {

namespace {
constexpr std::string_view kPointOfOrigin = "20";
}  // namespace

CentreKeyOutcome centreKeyOutcome(std::string_view level, int adressCount, std::string_view totalAdress,
                                  const GateRow& row) {
  if (adressCount != kFullDial) return CentreKeyOutcome::Fail;
  // Tested before the difficulty rules because an own address can end in 20, as 2630216282320
  // does, and Medium would then accept it.
  if (totalAdress == row.ownAddress) {
    const bool refused = level == difficulty::kEasy ||
                         row.opening.ownAddressInMediumAndHard == OpeningPolicy::OwnAddress::Fails;
    return refused ? CentreKeyOutcome::Fail : CentreKeyOutcome::Nothing;
  }
  const bool endsInOrigin = totalAdress.ends_with(kPointOfOrigin);
  if (level == difficulty::kEasy) return CentreKeyOutcome::Accept;
  if (level == difficulty::kMedium) return endsInOrigin ? CentreKeyOutcome::Accept : CentreKeyOutcome::Fail;
  if (level == difficulty::kHard) {
    const bool listed =
        std::find(row.hardList.begin(), row.hardList.end(), totalAdress) != row.hardList.end();
    return endsInOrigin && listed ? CentreKeyOutcome::Accept : CentreKeyOutcome::Fail;
  }
  return CentreKeyOutcome::Nothing;
}

}  // namespace game
