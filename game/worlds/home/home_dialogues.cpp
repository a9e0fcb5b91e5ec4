// The story character's dialogues on the home world: one routine types any of them from its row.
#include "game/worlds/home/home_dialogues.h"

#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/shared/scene_helpers.h"
#include "game/story/objective_banner.h"
#include "game/worlds/home/manage_wayring.h"
#include "game/worlds/home/mission_start.h"

namespace game {

namespace {
constexpr std::string_view kStoryCharacter = "MirekEOK";
constexpr float kMarkerAway = -2000.0f;
}  // namespace

// Plays one row of homeDialogues() from opening to closing. The number must be 1 to 7, since entry
// 0 is an empty filler that keeps numbers and indexes equal.
engine::Routine ManageWayring::ShowDialogue(int number) {
  const HomeDialogue& d = homeDialogues()[static_cast<std::size_t>(number)];
  WorldGateState& s = state();
  // Clearing the dialogue's own flag before the first wait keeps further presses from starting it
  // again while it types.
  s.story.DialogueInProgress[static_cast<std::size_t>(number)] = false;
  switch (d.opening) {
    case HomeDialogue::Opening::ClearLabel:
      setLabel(s.story.NewMirekDialogue, "");
      break;
    case HomeDialogue::Opening::KeepLabel:
      break;
    case HomeDialogue::Opening::ThreeLineBreaks:
      setLabel(s.story.NewMirekDialogue, "\n\n\n");
      break;
    case HomeDialogue::Opening::AppendI:
      appendPiece(s.story.NewMirekDialogue, "I");
      break;
  }
  co_await engine::waitSeconds(d.openingWait);
  // Each piece goes onto whatever the label holds by then (the label is found again every frame).
  const TypedRun runs[] = {{d.text}, {d.lastPiece, true, d.lastPieceWait}};
  // The text goes on one character at a time, then the last piece goes on whole with its own wait.
  for (const TypedRun& run : runs) {
    for (std::size_t i = 0; i < run.pieceCount(); ++i) {
      appendPiece(s.story.NewMirekDialogue, run.piece(i));
      co_await engine::waitSeconds(run.wait);
    }
  }
  switch (d.closing) {
    case HomeDialogue::Closing::NextPending:
      s.story.DialogueInProgress[static_cast<std::size_t>(d.next)] = true;
      // After dialogue 2, flag 3 is set and 1, 4, 5, 6 and 7 are cleared; flag 2 went at the
      // opening, so 3 is the only one of the seven left pending.
      for (int flag : d.cleared) s.story.DialogueInProgress[static_cast<std::size_t>(flag)] = false;
      break;
    case HomeDialogue::Closing::MissionStart:
      // The player gets 4 s to read the last line before the mission begins; the banner that
      // missionStart() puts up is then hidden after 2 s.
      co_await engine::waitSeconds(kMissionStartDelay);
      missionStart();
      co_await engine::waitSeconds(kBannerTime);
      hideObjective(s.story);
      break;
    case HomeDialogue::Closing::StoryEnd:
      storyEnd();
      break;
  }
}

// Ends the talk and begins the fight. No dialogue from 1 to 7 stays pending, so pressing the
// character during the mission starts nothing. The panel moves by the negative of the distance
// startDialogue() used.
void ManageWayring::missionStart() {
  WorldGateState& s = state();
  for (int n = 1; n <= 7; ++n) s.story.DialogueInProgress[static_cast<std::size_t>(n)] = false;
  moveDialoguePanel(s.story.NewDialogue, -kDialoguePanelMove);
  startWaveMission(s);
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerAway);
  showObjective(s.story, "Kill All Ennemies");
}

// The finish is written both to the shared state, for this visit, and to the settings, so that it
// outlasts the scene.
void ManageWayring::storyEnd() {
  WorldGateState& s = state();
  s.story.StoryMirekFinish = flags::kTrue;
  settings().setString(keys::kStoryMirekFinish, flags::kTrue);
  s.story.DialogueInProgress[8] = false;
  for (int n = 1; n <= 5; ++n) s.story.DialogueInProgress[static_cast<std::size_t>(n)] = false;
  moveDialoguePanel(s.story.NewDialogue, -kDialoguePanelMove);
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerAway);
}

void ManageWayring::startDialogue(int number, bool showPanel) {
  if (showPanel) moveDialoguePanel(state().story.NewDialogue, kDialoguePanelMove);
  startRoutine(ShowDialogue(number));
}

// Continues a talk from the panel's button. It begins at 2 because dialogue 1 is started by
// pressing the character. Dialogue 6 brings the panel back, since the mission start after dialogue
// 5 moved it away.
void ManageWayring::ChangeDialogueButton() {
  // Each flag is read afresh: a dialogue clears its own in its first step and sets no other until it is
  // typed, so one press starts at most one.
  const auto& pending = state().story.DialogueInProgress;
  for (int n = 2; n <= 7; ++n) {
    if (pending[static_cast<std::size_t>(n)]) startDialogue(n, n == 6);
  }
}

void ManageWayring::onPointerPress(std::string_view hitName) {
  if (hitName != kStoryCharacter) return;
  const auto& pending = state().story.DialogueInProgress;
  // Dialogues 1 and 6 each begin a talk and so bring the panel in; for the others it is already in
  // place, and moving it again would shift it too far.
  for (int n = 1; n <= 7; ++n) {
    if (pending[static_cast<std::size_t>(n)]) startDialogue(n, n == 1 || n == 6);
  }
}

}  // namespace game
