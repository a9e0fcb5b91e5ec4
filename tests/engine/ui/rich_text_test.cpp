/*
 * Tests the parser that splits tagged text into runs of one style each, and the label that draws
 * from those runs. Each row of the table pairs a text with the runs it must give when parsed from
 * one base style. The label test then checks that the source text is kept as given while its tags
 * vanish from the visible text.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text_label.h"

namespace engine {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kHexGreen{0.0f, 1.0f, 0.0f, 1.0f};

TextStyle base() {
  return TextStyle{kBlack, false, false, 14.0f};
}
// Its defaults match base(), so an expected run spells out just what its tags change.
TextStyle with(Color color, bool bold = false, bool italic = false, float size = 14.0f) {
  return TextStyle{color, bold, italic, size};
}

struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};
// Listed by the text it parses.
void PrintTo(const RichCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoStyledRuns) {
  EXPECT_EQ(parseRichText(GetParam().text, base()), GetParam().runs) << GetParam().text;
}

// Nested tags add to the style around them, and closing one restores the style outside it. A tag
// with no partner, an unknown name or an unreadable value stays in the text as typed. In the
// crossed row the bold close arrives while italic is the innermost open tag, so both bold tags
// stay as text and the italic pair still works. Neighbouring runs of equal style are joined, as in
// "ab".
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"  plain,  spaced  ", {{"  plain,  spaced  ", base()}}}, RichCase{"", {}},
        RichCase{"a <b>bold</b> word", {{"a ", base()}, {"bold", with(kBlack, true)}, {" word", base()}}},
        RichCase{"<color=red>R<b>RB<i>RBI<size=30>big</size></i></b></color>.",
                 {{"R", with(kRed)},
                  {"RB", with(kRed, true)},
                  {"RBI", with(kRed, true, true)},
                  {"big", with(kRed, true, true, 30.0f)},
                  {".", base()}}},
        RichCase{"<color=#00FF00>go</color>", {{"go", with(kHexGreen)}}},
        RichCase{"<color=#00ff0080>half</color>", {{"half", with(Color{0.0f, 1.0f, 0.0f, 128.0f / 255.0f})}}},
        RichCase{"<b>open only", {{"<b>open only", base()}}},
        RichCase{"close only</i>", {{"close only</i>", base()}}},
        RichCase{"<u>under</u> <color=nope>x</color> <size=big>y</size>",
                 {{"<u>under</u> <color=nope>x</color> <size=big>y</size>", base()}}},
        RichCase{"1 < 2 > 0 <b>x</b>", {{"1 < 2 > 0 ", base()}, {"x", with(kBlack, true)}}},
        RichCase{"<b><i>crossed</b></i>", {{"<b>", base()}, {"crossed</b>", with(kBlack, false, true)}}},
        RichCase{"<b>a</b><b>b</b>", {{"ab", with(kBlack, true)}}}));

TEST(TextLabelTest, KeepsItsTextExactlyAndDrawsTagsOnlyWithRichTextOn) {
  TextLabel label;
  label.setText("  Hi\n\n <b>you</b> ");
  label.color = kRed;
  label.fontSize = 20;
  EXPECT_EQ(label.text, "  Hi\n\n <b>you</b> ");
  EXPECT_EQ(visibleText(label.runs()), "  Hi\n\n you ");
  // Run 0 is the plain text before the bold word. Run 1 adds bold to the colour and size set on
  // the label.
  EXPECT_EQ(label.runs()[1].style, with(kRed, true, false, 20.0f));
  label.richText = false;
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_EQ(label.runs()[0].text, label.text);
}

}  // namespace
}  // namespace engine
