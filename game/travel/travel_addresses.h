#pragma once

#include <optional>
#include <string_view>

namespace game {

// Which address rows a travel trigger holds beyond the seven planet worlds'.
struct AddressRows {
  bool space = false;     // the all-zero addresses (only the home world's trigger)
  bool homeBase = false;  // the home base's, and then only while "planetEarth" is "true"
};

// The lava world's second-style address as automatic dialing and the second-style consoles enter it;
// accepted beside the world table's own form.
inline constexpr std::string_view kLavaConsoleAddress = "10-5-25-16-34-9-35";

// The destination scene of a dialed address in either form, compared exactly after one trailing "-" is
// taken off, or nothing when no row
// matches (the trigger then draws a world of its random list).
std::optional<std::string_view> addressedScene(std::string_view totalAdress, AddressRows rows,
                                               std::string_view planetEarth);

}  // namespace game
