/*
 * Checks how dialogue text is cut into pieces and how those pieces reach a label on screen. The
 * first test looks at runs alone, with no engine. The second loads a small scene, then sends
 * pieces and a panel move through references, first bound ones and then missing ones.
 */
#include "game/story/typed_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_label.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

std::vector<std::string> piecesOf(const TypedRun& run) {
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < run.pieceCount(); ++i) pieces.emplace_back(run.piece(i));
  return pieces;
}

TEST(TypedDialogue, RunsSplitIntoTheirPieces) {
  struct Row {
    const char* name;
    TypedRun run;
    std::vector<std::string> pieces;
  };
  // Without the flag a run gives one piece per character, the space included; with it the whole
  // text is one piece. Empty text gives no piece either way.
  const Row rows[] = {
      {"characters", {"Hi !"}, {"H", "i", " ", "!"}},  {"one piece", {"AH", true}, {"AH"}},
      {"paragraph break", paragraphBreak(), {"\n\n"}}, {"nothing", {"", true}, {}},
      {"nothing typed a character a piece", {""}, {}},
  };
  for (const Row& row : rows) EXPECT_EQ(piecesOf(row.run), row.pieces) << row.name;
  EXPECT_FLOAT_EQ(paragraphBreak(2.0f).wait, 2.0f);
  EXPECT_FLOAT_EQ(TypedRun{"x"}.wait, kTypingPause);
}

class TypedDialogueLabel : public engine::testing::EngineFixture {};

TEST_F(TypedDialogueLabel, PiecesGoOntoWhatTheLabelShowsAndAMissingLabelIsSkipped) {
  engine::Scene& scene = load("Labels", [](engine::Scene& s) {
    s.createObject("Label").addComponent<engine::TextLabel>();
    s.createObject("Panel").setLocalPosition({-2000.0f, 5.0f, 1.0f});
  });
  const TextRef label(scene.findAny("Label")->getComponent<engine::TextLabel>());
  setLabel(label, "Hello");
  appendPiece(label, ",");
  // The next piece must join the label's current text, not a remembered copy, or " you" would be
  // lost.
  scene.findAny("Label")->getComponent<engine::TextLabel>()->text += " you";  // someone else wrote meanwhile
  appendPiece(label, kParagraphBreak);
  EXPECT_EQ(labelText(label), "Hello, you\n\n");

  const TextRef none = TextRef::missing("label");
  appendPiece(none, "x");
  setLabel(none, "y");
  EXPECT_EQ(labelText(none), "");

  const ObjectRef panel = scene.find("Panel");
  moveDialoguePanel(panel, kDialoguePanelMove);
  // Only x changes, from -2000 to 0.
  EXPECT_EQ(scene.findAny("Panel")->localPosition(), engine::Vec3(0.0f, 5.0f, 1.0f));
  // Nothing is expected afterwards: returning normally is the check.
  moveDialoguePanel(ObjectRef::missing("panel"), kDialoguePanelMove);
}

}  // namespace
}  // namespace game
