/*
 * Table tests for two text helpers: one turns bytes into a quoted, printable single line, the
 * other finds where the first control byte stands. The second test prints its failing inputs
 * through the first helper, so a stray control byte stays readable in the log.
 */
#include "engine/core/quoted.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

using namespace std::string_view_literals;

TEST(QuotedTest, KeepsEveryByteOnOneLineAndVisible) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", R"("")"},
      {" ", R"(" ")"},
      {"Mouse X", R"("Mouse X")"},
      {R"(say "hi" \o/)", R"("say \"hi\" \\o/")"},
      {"two\nlines\r\tend", R"("two\nlines\r\tend")"},
      {"\x1b[31mred\x7f", R"("\x1b[31mred\x7f")"},
      {"nul\0inside"sv, R"("nul\x00inside")"},
      // Bytes past ASCII are text (UTF-8), not control.
      {"gr\xc3\xbcn", "\"gr\xc3\xbcn\""},
  };
  for (const auto& [text, shown] : rows) EXPECT_EQ(quoted(text), shown) << shown;
}

TEST(QuotedTest, FindsTheFirstControlByteButNotATab) {
  // Positions count bytes: eight bytes stand before the \x01 in "frames 5\x01", so the answer is
  // 8. The sv suffix keeps the NUL in the view, where a plain literal would end at it.
  const std::pair<std::string_view, std::size_t> rows[] = {
      {"", std::string_view::npos},
      {"set\tKey value", std::string_view::npos},
      {"gr\xc3\xbcn", std::string_view::npos},
      {"a\rb", 1},
      {"frames 5\x01", 8},
      {"\x7f", 0},
      {"ok\0"sv, 2},
  };
  for (const auto& [text, at] : rows) EXPECT_EQ(findControlByte(text), at) << quoted(text);
}

}  // namespace
}  // namespace engine
