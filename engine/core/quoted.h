#pragma once

#include <string>
#include <string_view>

namespace engine {

// The text in double quotes on one line, for messages and printouts that name something a user gave:
// backslash and quote escaped, \n \r \t by name and every other control byte as \xNN, so that no raw
// control byte reaches a terminal and an empty or blank name still shows.
std::string quoted(std::string_view text);

// The first control byte (below 0x20, or DEL) other than a tab, or npos.
std::size_t findControlByte(std::string_view text);

}  // namespace engine
