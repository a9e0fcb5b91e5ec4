/*
 * Turns the player's entry into an open gate into a trip to another scene behind a video, with a
 * table row for what differs between worlds. The start step saves the UI position, draws a clip
 * and registers the video and button handlers. Entry moves the UI away, chooses the destination
 * and raises esplay in the world's gate state. While esplay is up, the frame step holds the player
 * still and counts time; when travelOver reports the end, leave() puts the UI back and loads
 * NewWorldName.
 */
#include "game/travel/travel_trigger.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/core/stored_keys.h"
#include "game/gate/gate_states.h"
#include "game/shared/scene_helpers.h"

namespace game {

namespace {
using enum World;

// TriggerCave is the reference member; every other row lists only where it differs in its fields.
const std::array<TravelTriggerRow, 8> kRows = {{
    {.className = "TriggerCave",
     .world = Cave,
     .panel = &TriggerCave::panel,
     .arrivalCode = codes::kCave,
     .logsCoucou = true,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Forest, Lava, Snow, Desert, Hunt}},
    {.className = "TriggerDesert",
     .world = Desert,
     .panel = &TriggerDesert::panel,
     .arrivalCode = codes::kDesert,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Forest, Lava, Snow, Cave, Hunt}},
    {.className = "TriggerForest",
     .world = Forest,
     .panel = &TriggerForest::panel,
     .arrivalCode = codes::kForest,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Lava, Snow, Cave, Desert, Hunt}},
    {.className = "TriggerHunt",
     .world = Hunt,
     .panel = &TriggerHunt::panel,
     .arrivalCode = codes::kHunt,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Forest, Lava, Snow, Cave, Desert}},
    {.className = "TriggerLave",
     .world = Lava,
     .panel = &TriggerLave::panel,
     .arrivalCode = codes::kLava,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Forest, Snow, Cave, Desert, Hunt}},
    {.className = "TriggerSnow",
     .world = Snow,
     .panel = &TriggerSnow::panel,
     .arrivalCode = codes::kSnow,
     .rows = {.homeBase = true},
     .randomList = {HomeWorld, Forest, Lava, Cave, Desert, Hunt}},
    // The home base draws from the cave's list and never takes its own address.
    {.className = "TriggerHaldor",
     .world = HomeBase,
     .panel = &TriggerHaldor::panel,
     .arrivalCode = codes::kHomeBase,
     .logsCoucou = true,
     .needsOpenIris = true,
     .rows = {},
     .randomList = {HomeWorld, Forest, Lava, Snow, Desert, Hunt}},
    {.className = "TriggerEgypte",
     .world = HomeWorld,
     .panel = &TriggerEgypte::panel,
     .arrivalCode = {},
     .ownCreationStep = true,
     .rows = {.space = true, .homeBase = true},
     .videoFirst = true,
     .stopsMusic3And5 = true,
     .logsAddress = true,
     .marksInvortex = true,
     .randomList = {Forest, Lava, Snow, Cave, Desert, Hunt}},
}};

void play(const SoundRef& s) {
  if (auto* p = s.get()) p->play();
}
void stopIfPlaying(const SoundRef& s) {
  if (playing(s)) stop(s);
}
}  // namespace

std::span<const TravelTriggerRow> travelTriggerRows() {
  return kRows;
}

WorldGateState& TravelTrigger::gate() const {
  return gateState(row_->world);
}

// The world must have a row in kRows; Space has none, so it must not be passed.
const TravelTriggerRow& travelTriggerRow(World world) {
  return *std::find_if(kRows.begin(), kRows.end(),
                       [world](const TravelTriggerRow& r) { return r.world == world; });
}

std::string_view randomDestination(const TravelTriggerRow& row, int pick) {
  // Picks count from 1, as the draws do, and are clamped before indexing: 0 becomes 1, which in
  // the cave's list is HomeWorld.
  return worldInfo(row.randomList[static_cast<std::size_t>(std::clamp(pick, 1, kTravelClips) - 1)]).scene;
}

void TravelTrigger::onCreate() {
  // Only the TriggerEgypte row works here; the others do the same reset in onStart. Its empty
  // arrivalCode also keeps onStart from overwriting the LastPlanet read below.
  if (!row_->ownCreationStep) return;
  WorldGateState& s = gate();
  skipvideo = 0;
  s.world.esplay = false;
  LastPlanet = settings().getString(keys::kLastPlanet, codes::kHomeWorld);
  // HorizonCollider reads this "true" and keeps the home world's collider on even while the gate
  // is shut.
  if (LastPlanet == codes::kLeftSpace) s.world.Invortex = flags::kLowerTrue;
}

void TravelTrigger::onStart() {
  WorldGateState& s = gate();
  if (!row_->ownCreationStep) {
    skipvideo = 0;
    s.world.esplay = false;
  }
  if (!row_->arrivalCode.empty()) {
    LastPlanet = std::string(row_->arrivalCode);
    // Stored because the home world's onCreate reads this key to learn where the player came from.
    settings().setString(keys::kLastPlanet, LastPlanet);
    settings().setString(keys::kInvortex, flags::kLowerTrue);
  }

  // The scene supplies "UI", "PanelButton" and the video player; a missing one is reported once and
  // the trip goes on without it.
  auto report = [this](std::string_view what) {
    log().errorOnce(fmt::format("{} on \"{}\": no {}", row_->className, object().name(), what));
  };
  UI = objectNamed(scene(), "UI");
  if (auto* ui = UI.get()) {
    UIOriginx = ui->localPosition().x;
    UIOriginy = ui->localPosition().y;
    UIOriginz = ui->localPosition().z;
  } else {
    report("object \"UI\"");
  }

  // The handlers hold a handle and not a plain pointer, so a click or video end that comes after
  // this trigger is gone finds nothing and is ignored.
  const engine::Handle<TravelTrigger> self(this);
  // The upper bound is exclusive, so the + 1 lets the last clip be drawn.
  NewTravel = engine().random().rangeExclusive(1, kTravelClips + 1);
  if (auto* video = Video.get()) {
    video->addEndListener([self](engine::VideoPlayer& player) {
      if (TravelTrigger* t = self.get()) t->OnMovieFinished(player);
    });
    video->setClip(clips.number(NewTravel));
    // Read after setClip, since the length belongs to the clip just chosen; onFrame hands it to
    // travelOver.
    lenghtvideo = video->length();
  } else {
    report("video player");
  }
  // Gives NewWorldName a scene before any entry; pickDestination may replace it.
  drawRandomDestination();

  TravelPanel& panel = row_->panel();
  panel.ImagePanelButton = objectNamed(scene(), "PanelButton");
  panel.PanelButton = componentNamed<engine::Button>(scene(), "PanelButton");
  if (auto* button = panel.PanelButton.get()) {
    button->addClickHandler([self] {
      if (TravelTrigger* t = self.get()) t->SkipVideoOnButton();
    });
  } else {
    report("button \"PanelButton\"");
  }
}

void TravelTrigger::SkipVideoOnButton() {
  // Clicks count only during a trip, so an earlier one can't skip the video in advance.
  if (gate().world.esplay) ++skipvideo;
}

void TravelTrigger::drawRandomDestination() {
  NewWorld = engine().random().rangeExclusive(1, kTravelClips + 1);
  NewWorldName = std::string(randomDestination(*row_, NewWorld));
}

void TravelTrigger::moveUiAway() {
  // Offsets the position saved in onStart, not the current one, so a repeated call doesn't push
  // the UI further out.
  setLocal(UI, {UIOriginx + kUiAway, UIOriginy + kUiAway, UIOriginz + kUiAway});
  if (auto* video = Video.get()) video->play();
}

void TravelTrigger::notePlayerAndSounds(WorldGateState& s) {
  if (auto* player = s.world.Player.get()) {
    // Local coordinates, because onFrame writes them back with setLocal.
    px = player->localPosition().x;
    py = player->localPosition().y;
    pz = player->localPosition().z;
  }
  play(s.world.BruitTraversee);
  stop(s.horizon.VortexLoop);
  stopIfPlaying(s.world.Music1);
  stopIfPlaying(s.world.Music2);
  if (row_->stopsMusic3And5) {
    stopIfPlaying(s.world.Music3);
    stopIfPlaying(s.world.Music5);
  }
}

void TravelTrigger::pickDestination(const WorldGateState& s) {
  // A dialled address wins over the random draw: "10-5-25-16-34-9-35-" loses its last dash and
  // matches the lava row.
  if (auto scene = addressedScene(s.dial.TotalAdress, row_->rows, s.discovery.planetEarth)) {
    NewWorldName = std::string(*scene);
    return;
  }
  drawRandomDestination();
  // A random draw of the home world replaces the arrival code that onStart stored, so the home
  // world's onCreate reads kHomeWorld. A dialled home world address returns above and leaves the
  // arrival code in place.
  if (!row_->arrivalCode.empty() && NewWorldName == scenes::kHomeWorld) {
    LastPlanet = std::string(codes::kHomeWorld);
    settings().setString(keys::kLastPlanet, LastPlanet);
  }
}

void TravelTrigger::onTriggerEnter(engine::Collider& other) {
  WorldGateState& s = gate();
  if (row_->logsCoucou) log().info("coucou");
  if (!s.status.GateOpen() || !other.object().hasTag("Player")) return;
  if (row_->needsOpenIris && irisState().IrisStatus != flags::kIrisOpen) return;
  if (row_->logsCoucou) log().info("coucou2");

  if (row_->videoFirst) {
    moveUiAway();
    notePlayerAndSounds(s);
  } else {
    notePlayerAndSounds(s);
    moveUiAway();
  }
  pickDestination(s);
  if (row_->logsAddress) {
    log().info(fmt::format("TotalAdress : {}", s.dial.TotalAdress));
    log().info(fmt::format("NewWorldName : {}", NewWorldName));
  }
  if (row_->marksInvortex) s.world.Invortex = flags::kLowerTrue;
  s.status.requestReset();
  // Raised after the player's position and NewWorldName are set, because from here on onFrame uses
  // that position and may call leave().
  s.world.esplay = true;
}

void TravelTrigger::onFrame() {
  WorldGateState& s = gate();
  if (s.world.esplay) {
    // Written again each frame, so movement from elsewhere doesn't carry the player off during the
    // video.
    setLocal(s.world.Player, {px, py, pz});
    timer += time().deltaTime;
  }
  if (travelOver(lenghtvideo, timer, skipvideo)) leave();
}

void TravelTrigger::leave() {
  timer = 0.0f;
  // With esplay down, a further onFrame before the new scene takes over neither holds the player
  // nor adds time.
  gate().world.esplay = false;
  setLocal(UI, {UIOriginx, UIOriginy, UIOriginz});
  settings().setString(keys::kFromSkarvel, flags::kFalse);
  engine().loadScene(NewWorldName);
}

// Only logs and changes no gate state: an object tagged "WhatIsEnnemy" gives two lines, any other
// object one.
void TriggerEgypte2::onTriggerEnter(engine::Collider& other) {
  log().info("Coucou");
  if (other.object().hasTag("WhatIsEnnemy")) log().info("Coucou");
}

}  // namespace game
