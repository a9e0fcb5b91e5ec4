/*
 * Makes text fit to show on one line and finds control bytes in it, both by the same test of what
 * a control byte is.
 */
#include "engine/core/quoted.h"

#include <fmt/format.h>

namespace engine {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;

bool isControl(char c) {
  // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass as below 0x20;
  // unsigned, it counts as printable and is kept as it is.
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintable || byte == kDelete;
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (isControl(c)) {
          // Two digits at least, so byte 0x01 gives \x01 and escape gives \x1b.
          out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::size_t findControlByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\t' && isControl(text[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace engine
