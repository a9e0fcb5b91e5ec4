/*
 * Shows a world's list of open objectives as a timed banner. The frame step waits until the banner
 * is allowed, then starts one routine, which pauses, builds the list from the shared gate state,
 * fades the banner in and hides it again. `Alreadyobjectif` in that state is the latch between the
 * two: while it is set no new routine starts, and clearing it brings the banner back. The rows
 * decide which lines, logs and waiting conditions apply.
 */
#include "game/extras/objectives_banner.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/shared/banner_animator.h"

namespace game {

namespace {
using enum World;

constexpr std::string_view kTitle = "Objectif";
// Each line carries its own line feed, so objectivesText can join them in any combination without
// separators.
constexpr std::string_view kFindModule = "Find Vexcore on Planet\n";
constexpr std::string_view kFindPlanets = "Find All Planet\n";
constexpr std::string_view kStartShip = "Start the Skarvel\n";
constexpr std::string_view kTalkToMirek = "Talk To Mirek Brannoc\n";
constexpr std::string_view kTalkToQuenby = "Talk To Varenne Quenby\n";
constexpr std::string_view kDestroyEnemies = "Destroy all enemy ship\n";

const std::array<ObjectivesRow, 9> kRows = {{
    {.className = "ObjectifWayring", .world = HomeWorld, .afterTutorial = true, .story = StoryLines::Home},
    {.className = "ObjectifWayringCave", .world = Cave},
    {.className = "ObjectifWayringDesert", .world = Desert},
    {.className = "ObjectifWayringForest", .world = Forest, .logsEachFrame = true},
    {.className = "ObjectifWayringHunt", .world = Hunt},
    {.className = "ObjectifWayringLave", .world = Lava},
    {.className = "ObjectifWayringHaldor", .world = HomeBase},
    {.className = "ObjectifWayringSnow", .world = Snow, .story = StoryLines::Snow},
    {.className = "ObjectifWayringSpace",
     .world = Space,
     .fixedText = kDestroyEnemies,
     .startLog = "Mais d'abord ici",
     .routineLog = "Je rentre ici"},
}};
}  // namespace

std::span<const ObjectivesRow> objectivesRows() {
  return kRows;
}

// A world without a row gets the first one, the home world's, together with its wait for the
// tutorial.
const ObjectivesRow& objectivesRow(World world) {
  const auto* row = std::ranges::find(kRows, world, &ObjectivesRow::world);
  return row != kRows.end() ? *row : kRows.front();
}

// A fixed text wins over everything else. Otherwise lines are added in a set order, and the result
// is empty when nothing is left to do. With the module found, one planet still "false" and no
// story lines, it is just "Find All Planet\n".
std::string objectivesText(const WorldGateState& s, const ObjectivesRow& row) {
  if (!row.fixedText.empty()) return std::string(row.fixedText);
  std::string text;
  if (s.discovery.FindWorldVexcore != flags::kFind) text = kFindModule;
  const DiscoveryPart& d = s.discovery;
  // Exact: only "false" is undiscovered.
  const std::array planets = {&d.planetEgypt, &d.planetForest, &d.planetLave, &d.planetSnow,
                              &d.planetCave,  &d.planetDesert, &d.planetHunt};
  // The home base's planetEarth is not among these, so leaving it undiscovered does not keep the
  // line.
  if (std::ranges::any_of(planets, [](const std::string* p) { return *p == flags::kLowerFalse; })) {
    text += kFindPlanets;
  }
  if (row.story == StoryLines::Home) {
    if (s.ship.AlreadySkarvelStart == flags::kFalse) text += kStartShip;
    if (s.story.StoryMirekFinish == flags::kFalse) text += kTalkToMirek;
  }
  // Needs both flags: before the first story ends and after the second one ends, the line stays
  // out.
  if (row.story == StoryLines::Snow && s.story.StoryMirekFinish == flags::kTrue &&
      s.story.StoryQuenbyFinish == flags::kFalse) {
    text += kTalkToQuenby;
  }
  return text;
}

void ObjectivesBanner::onCreate() {
  WorldGateState& s = gateState(row_->world);
  s.story.Alreadyobjectif = false;
  if (row_->afterTutorial) {
    s.panels.AlreadyTutorialShow = settings().getString(keys::kAlreadyTutorialShow, flags::kFalse);
    s.panels.CloseTutorial = settings().getString(keys::kCloseTutorial, flags::kFalse);
  }
}

void ObjectivesBanner::onFrame() {
  WorldGateState& s = gateState(row_->world);
  // Compares the value in the shared state, which onCreate filled from the settings; the settings
  // are not read again here.
  if (row_->afterTutorial && s.panels.CloseTutorial != flags::kTrue) return;
  // Stands before the latch test, so it goes on logging after the banner has been started.
  if (row_->logsEachFrame)
    log().info(fmt::format("Alreadyobjectif{}", flags::trueFalse(s.story.Alreadyobjectif)));
  if (s.story.Alreadyobjectif) return;
  if (!row_->startLog.empty()) log().info(std::string(row_->startLog));
  // Set before the routine starts, or the following frames would each start another during the
  // six-second wait.
  s.story.Alreadyobjectif = true;
  if (row_->logsEachFrame) log().info("Je suis dedans");
  startRoutine(ShowObjectif());
}

engine::Routine ObjectivesBanner::ShowObjectif() {
  WorldGateState& s = gateState(row_->world);
  if (!row_->routineLog.empty()) log().info(std::string(row_->routineLog));
  if (row_->story == StoryLines::Snow) {
    // Read afresh because objectivesText looks only at the shared state; an absent key counts as
    // not finished.
    s.story.StoryMirekFinish = settings().getString(keys::kStoryMirekFinish, flags::kFalse);
    s.story.StoryQuenbyFinish = settings().getString(keys::kStoryQuenbyFinish, flags::kFalse);
  }
  if (auto* text = s.story.ObjectifText.get()) text->setText({});
  s.story.Alreadyobjectif = true;
  co_await engine::waitSeconds(kObjectivesDelay);

  setBannerShown(s.story.Objectif, true);
  // Built when the banner shows: what was done in the six seconds counts.
  const std::string list = objectivesText(s, *row_);
  if (auto* text = s.story.ObjectifText.get()) {
    // While the module is missing the list replaces the label's text. In the other cases it is
    // added to what the label holds by now, which is nothing unless it was written to after being
    // emptied above.
    if (s.discovery.FindWorldVexcore != flags::kFind && row_->fixedText.empty()) {
      text->setText(list);
    } else {
      text->setText(text->text + list);
    }
  }
  if (auto* title = s.story.ObjectifTitle.get()) title->setText(std::string(kTitle));
  fadeBannerIn(s.story.Objectif);
  co_await engine::waitSeconds(kObjectivesShown);

  setBannerShown(s.story.Objectif, false);
}

}  // namespace game
