#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"

namespace game {

inline constexpr float kObjectivesDelay = 6.0f;  // seconds after the scene's first frame
inline constexpr float kObjectivesShown = 3.0f;  // seconds on screen

// The story lines a world's banner adds after its own two.
enum class StoryLines {
  None,
  Home,  // the gate ship not started yet, the first story not finished
  Snow,  // between the end of the first story and the end of the second
};

// One world's objectives banner: everything its class does differently from the others.
struct ObjectivesRow {
  std::string_view className;
  World world;
  // Waits for the tutorial to have been closed (the home world's).
  bool afterTutorial = false;
  StoryLines story = StoryLines::None;
  bool logsEachFrame = false;  // the forest's
  // A banner whose one line never changes, appended to whatever the text holds (the space level's).
  std::string_view fixedText{};
  // Logged when the banner's routine is started, and by the routine's first step, where not empty.
  std::string_view startLog{};
  std::string_view routineLog{};
};

std::span<const ObjectivesRow> objectivesRows();
const ObjectivesRow& objectivesRow(World world);

// What is left to do on a world, one line each, each ending with a line feed.
std::string objectivesText(const WorldGateState& s, const ObjectivesRow& row);

// The banner that slides in once, 6 s after a world's scene has started, and stays 3 s: the title
// "Objectif" over what is still to do. A world's pickup may clear `Alreadyobjectif` to show it again.
// One algorithm; the classes below bind it to a row.
class ObjectivesBanner : public engine::Component {
 public:
  explicit ObjectivesBanner(const ObjectivesRow& row) : row_(&row) {}

  const ObjectivesRow& row() const { return *row_; }

  void onCreate() override;
  void onFrame() override;
  engine::Routine ShowObjectif();

 private:
  const ObjectivesRow* row_;
};

template <class Derived, World W>
class ObjectivesBannerOf : public engine::ComponentOf<Derived, ObjectivesBanner> {
 public:
  ObjectivesBannerOf() : engine::ComponentOf<Derived, ObjectivesBanner>(objectivesRow(W)) {}
};
class ObjectifWayring : public ObjectivesBannerOf<ObjectifWayring, World::HomeWorld> {};
class ObjectifWayringCave : public ObjectivesBannerOf<ObjectifWayringCave, World::Cave> {};
class ObjectifWayringDesert : public ObjectivesBannerOf<ObjectifWayringDesert, World::Desert> {};
class ObjectifWayringForest : public ObjectivesBannerOf<ObjectifWayringForest, World::Forest> {};
class ObjectifWayringHunt : public ObjectivesBannerOf<ObjectifWayringHunt, World::Hunt> {};
class ObjectifWayringLave : public ObjectivesBannerOf<ObjectifWayringLave, World::Lava> {};
class ObjectifWayringHaldor : public ObjectivesBannerOf<ObjectifWayringHaldor, World::HomeBase> {};
class ObjectifWayringSnow : public ObjectivesBannerOf<ObjectifWayringSnow, World::Snow> {};
// The space level's: "Destroy all enemy ship", though nothing checks that they are.
class ObjectifWayringSpace : public ObjectivesBannerOf<ObjectifWayringSpace, World::Space> {
 public:
  void onStart() override {}
};

}  // namespace game
