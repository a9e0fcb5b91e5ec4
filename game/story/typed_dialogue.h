#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"
#include "game/gate/world_gate_state.h"

// The typed dialogues of the story characters: a text appears in one label piece by piece, each piece
// appended to what the label already shows and followed by a short wait, on a panel that comes into
// view and leaves it by a move along x. Each dialogue's routine walks its runs of text with these.
namespace game {

inline constexpr float kTypingPause = 0.05f;          // seconds after a piece, unless a run says otherwise
inline constexpr float kDialoguePanelMove = 2000.0f;  // along x: into view (+) or out of it (-)
inline constexpr std::string_view kParagraphBreak = "\n\n";

// A stretch of a dialogue's text, typed one character a piece or as a single piece (a paragraph
// break, a laugh, a closing line); `wait` follows each of its pieces.
struct TypedRun {
  std::string_view text{};
  bool onePiece = false;
  float wait = kTypingPause;

  constexpr std::size_t pieceCount() const {
    if (text.empty()) return 0;
    return onePiece ? 1 : text.size();
  }
  constexpr std::string_view piece(std::size_t i) const { return onePiece ? text : text.substr(i, 1); }
};

// The paragraph break between two texts: one piece of two line breaks.
constexpr TypedRun paragraphBreak(float wait = kTypingPause) {
  return {kParagraphBreak, true, wait};
}

std::string labelText(const TextRef& label);
void setLabel(const TextRef& label, std::string text);
// The label's text becomes what it shows now followed by `piece`.
void appendPiece(const TextRef& label, std::string_view piece);
void moveDialoguePanel(const ObjectRef& panel, float dx);

// One step of a dialogue: something done, then a text typed piece by piece, then a wait before the next
// step (none at 0).
template <class Owner>
struct DialogueStep {
  void (*act)(Owner&) = nullptr;
  std::span<const TypedRun> typed{};
  float wait = 0.0f;
};

// Plays `steps` on `owner`, typing into `*label`: a field of a class-wide state, read at each piece, so
// each piece goes onto whatever the label found that frame holds by then.
template <class Owner>
engine::Routine playDialogueSteps(Owner* owner, const TextRef* label,
                                  std::span<const DialogueStep<Owner>> steps) {
  for (const DialogueStep<Owner>& step : steps) {
    if (step.act != nullptr) step.act(*owner);
    for (const TypedRun& run : step.typed) {
      for (std::size_t i = 0; i < run.pieceCount(); ++i) {
        appendPiece(*label, run.piece(i));
        co_await engine::waitSeconds(run.wait);
      }
    }
    if (step.wait > 0.0f) co_await engine::waitSeconds(step.wait);
  }
}

// The routines of a story character's seven dialogues by their numbered names, each `Owner`'s
// ShowDialogue(n) of its number: a new routine the caller starts on the owner.
template <class Owner>
class NumberedDialogues {
 public:
  engine::Routine ShowDialogue1() { return owner().ShowDialogue(1); }
  engine::Routine ShowDialogue2() { return owner().ShowDialogue(2); }
  engine::Routine ShowDialogue3() { return owner().ShowDialogue(3); }
  engine::Routine ShowDialogue4() { return owner().ShowDialogue(4); }
  engine::Routine ShowDialogue5() { return owner().ShowDialogue(5); }
  engine::Routine ShowDialogue6() { return owner().ShowDialogue(6); }
  engine::Routine ShowDialogue7() { return owner().ShowDialogue(7); }

 private:
  Owner& owner() { return static_cast<Owner&>(*this); }
};

}  // namespace game
