#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/core/world_table.h"
#include "game/gate/world_gate_state.h"
#include "game/travel/travel_addresses.h"
#include "game/travel/travel_video.h"

namespace game {

// How far "UI" moves on each axis while the video plays.
inline constexpr float kUiAway = -2000.0f;

// The skip button of one trigger class, class-wide like its world's gate state.
struct TravelPanel {
  ObjectRef ImagePanelButton;
  ButtonRef PanelButton;
};

// One world's travel trigger: everything its class does differently from the others.
struct TravelTriggerRow {
  std::string_view className;
  World world;
  TravelPanel& (*panel)();
  // Stored in "LastPlanet" at the start step (with "Invortex" "true"), and "0" when a random draw
  // lands on the home world. Empty: the trigger stores neither (the home world's).
  std::string_view arrivalCode;
  // Its own creation step: clears the crossing and treats a stored "LastPlanet" "1" (back from the
  // space level) as an arrival through the gate.
  bool ownCreationStep = false;
  bool logsCoucou = false;
  bool needsOpenIris = false;
  AddressRows rows;
  // The crossing moves "UI" and starts the video before it notes the player and plays the sounds.
  bool videoFirst = false;
  bool stopsMusic3And5 = false;
  bool logsAddress = false;
  // The crossing sets the class-wide "Invortex" string to "true".
  bool marksInvortex = false;
  std::array<World, 6> randomList;
};

// Every trigger's row, the reference member (cave) first.
std::span<const TravelTriggerRow> travelTriggerRows();
const TravelTriggerRow& travelTriggerRow(World world);
// Entry `pick` (1 to 6) of a trigger's random list.
std::string_view randomDestination(const TravelTriggerRow& row, int pick);

// The horizon trigger of a first-style gate world: holds the player still while a travel clip plays,
// then loads the world the dialed address names. One algorithm; the classes below bind it to a row.
class TravelTrigger : public engine::Component {
 public:
  explicit TravelTrigger(const TravelTriggerRow& row) : row_(&row) {}

  const TravelTriggerRow& row() const { return *row_; }
  WorldGateState& gate() const;

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onFrame() override;

  void SkipVideoOnButton();
  void OnMovieFinished(engine::VideoPlayer& /*player*/) {}

  // Set in the scene.
  engine::Handle<engine::VideoPlayer> Video;
  TravelClipSet clips;

  float timer = 0.0f;
  double lenghtvideo = 0.0;
  int NewTravel = 0;
  int NewWorld = 0;
  std::string NewWorldName;
  float px = 0.0f, py = 0.0f, pz = 0.0f;
  ObjectRef UI;
  float UIOriginx = 0.0f, UIOriginy = 0.0f, UIOriginz = 0.0f;
  std::string LastPlanet;
  int skipvideo = 0;

 private:
  void moveUiAway();
  void notePlayerAndSounds(WorldGateState& s);
  void pickDestination(const WorldGateState& s);
  void drawRandomDestination();
  void leave();

  const TravelTriggerRow* row_;
};

// The named trigger classes, one per world; each only picks its row and owns its class-wide panel.
template <class Derived, World W>
class TravelTriggerOf : public engine::ComponentOf<Derived, TravelTrigger> {
 public:
  TravelTriggerOf() : engine::ComponentOf<Derived, TravelTrigger>(travelTriggerRow(W)) {}
  static TravelPanel& panel() {
    static TravelPanel classWide;
    return classWide;
  }
};
class TriggerCave : public TravelTriggerOf<TriggerCave, World::Cave> {};
class TriggerDesert : public TravelTriggerOf<TriggerDesert, World::Desert> {};
class TriggerForest : public TravelTriggerOf<TriggerForest, World::Forest> {};
class TriggerHunt : public TravelTriggerOf<TriggerHunt, World::Hunt> {};
class TriggerLave : public TravelTriggerOf<TriggerLave, World::Lava> {};
class TriggerSnow : public TravelTriggerOf<TriggerSnow, World::Snow> {};
class TriggerHaldor : public TravelTriggerOf<TriggerHaldor, World::HomeBase> {};
class TriggerEgypte : public TravelTriggerOf<TriggerEgypte, World::HomeWorld> {};

// A leftover second trigger of the home world that only logs what enters it.
class TriggerEgypte2 : public engine::ComponentOf<TriggerEgypte2> {
 public:
  void onStart() override { TimerDialing = 0.0f; }
  void onTriggerEnter(engine::Collider& other) override;
  void SkipVideoOnButton() {}
  void OnMovieFinished(engine::VideoPlayer& /*player*/) {}

  float TimerDialing = 0.0f;
};

}  // namespace game
