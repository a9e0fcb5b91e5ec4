// The story character's dialogues on the home world: one routine types any of them from its row.
#include "game/worlds/home/home_dialogues.h"

#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/shared/scene_helpers.h"
#include "game/story/mission_start.h"
#include "game/story/objective_banner.h"
#include "game/worlds/home/manage_wayring.h"

namespace game {

namespace {
constexpr std::string_view kStoryCharacter = "MirekEOK";
constexpr float kPanelMove = 2000.0f;
constexpr float kMarkerAway = -2000.0f;

void movePanel(WorldGateState& s, float dx) {
  if (auto* panel = s.story.NewDialogue.get()) setLocalX(s.story.NewDialogue, panel->localPosition().x + dx);
}
std::string labelText(const WorldGateState& s) {
  auto* label = s.story.NewMirekDialogue.get();
  return label != nullptr ? label->text : std::string();
}
void setLabel(WorldGateState& s, std::string text) {
  if (auto* label = s.story.NewMirekDialogue.get()) label->setText(std::move(text));
}
}  // namespace

engine::Routine ManageWayring::ShowDialogue(int number) {
  const HomeDialogue& d = homeDialogues()[static_cast<std::size_t>(number)];
  WorldGateState& s = state();
  s.story.DialogueInProgress[static_cast<std::size_t>(number)] = false;
  switch (d.opening) {
    case HomeDialogue::Opening::ClearLabel: setLabel(s, ""); break;
    case HomeDialogue::Opening::KeepLabel: break;
    case HomeDialogue::Opening::ThreeLineBreaks: setLabel(s, "\n\n\n"); break;
    case HomeDialogue::Opening::AppendI: setLabel(s, labelText(s) + "I"); break;
  }
  co_await engine::waitSeconds(d.openingWait);
  // Each piece goes onto whatever the label holds by then.
  for (char piece : d.text) {
    setLabel(s, labelText(s) + piece);
    co_await engine::waitSeconds(kTypingPause);
  }
  if (!d.lastPiece.empty()) {
    setLabel(s, labelText(s) + std::string(d.lastPiece));
    co_await engine::waitSeconds(d.lastPieceWait);
  }
  switch (d.closing) {
    case HomeDialogue::Closing::NextPending:
      s.story.DialogueInProgress[static_cast<std::size_t>(d.next)] = true;
      for (int flag : d.cleared) s.story.DialogueInProgress[static_cast<std::size_t>(flag)] = false;
      break;
    case HomeDialogue::Closing::MissionStart:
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

void ManageWayring::missionStart() {
  WorldGateState& s = state();
  for (int n = 1; n <= 7; ++n) s.story.DialogueInProgress[static_cast<std::size_t>(n)] = false;
  movePanel(s, -kPanelMove);
  startWaveMission(s);
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerAway);
  showObjective(s.story, "Kill All Ennemies");
}

void ManageWayring::storyEnd() {
  WorldGateState& s = state();
  s.story.StoryMirekFinish = flags::kTrue;
  settings().setString(keys::kStoryMirekFinish, flags::kTrue);
  s.story.DialogueInProgress[8] = false;
  for (int n = 1; n <= 5; ++n) s.story.DialogueInProgress[static_cast<std::size_t>(n)] = false;
  movePanel(s, -kPanelMove);
  setLocalX(s.story.VerticalIconExclamationMark3D, kMarkerAway);
}

void ManageWayring::startDialogue(int number, bool showPanel) {
  if (showPanel) movePanel(state(), kPanelMove);
  startRoutine(ShowDialogue(number));
}

void ManageWayring::ChangeDialogueButton() {
  // Each flag is read afresh: a dialogue clears its own in its first step and sets no other until it is
  // typed, so one press starts at most one.
  const auto& pending = state().story.DialogueInProgress;
  for (int n = 2; n <= 7; ++n) {
    if (pending[static_cast<std::size_t>(n)]) startDialogue(n, n == 6);
  }
}

void ManageWayring::onPointerHit(std::string_view hitName, bool pressed) {
  if (hitName != kStoryCharacter || !pressed) return;
  const auto& pending = state().story.DialogueInProgress;
  for (int n = 1; n <= 7; ++n) {
    if (pending[static_cast<std::size_t>(n)]) startDialogue(n, n == 1 || n == 6);
  }
}

}  // namespace game
